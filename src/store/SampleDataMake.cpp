/*
 * Turns the current scene into the text of builder calls and saves that text as a file.
 * SampleDataStatements reads the global scene records and returns one string per call, using the
 * small formatters for texts and numbers. Time-based data is written just for the points that
 * keyPoint accepts, and player data just for the slots that shownPlayer accepts. SampleDataMake
 * settles the file name and any overwriting first, and then builds and saves the text.
 */
#include "store/SampleDataMake.h"

#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/TextHelpers.h"

#include <QFileInfo>

namespace kv {

namespace {

QString text(const QString& s) { return u'"' + SqlSafeText(s) + u'"'; }
QString integer(long long v) { return QString::number(v); }
QString metres(double v) { return FormatFixed(v, QStringLiteral("###0.00")); }
QString degrees(double v) { return FormatFixed(v, QStringLiteral("###0.0")); }

// The prefix brings the opening parenthesis and this adds the closing one: "Call X(" with 1 and 2
// gives "Call X(1,2)". The prefix is read as Latin-1, so it must hold no Japanese text.
QString statement(const char* prefix, const QStringList& arguments)
{
    return QString::fromLatin1(prefix) + arguments.join(u',') + u')';
}

bool keyPoint(int p) { return gTimePoints[p].dt002 == 1; }

// Null for a slot past the end of the roster or one whose dt018 is not above 0. The bound is
// tested first so that roster[slot] is not read beyond it; there is no lower test, and the callers
// here start at 1. The pointer refers into the roster itself, not to a copy.
const PlayerHeaderRec* shownPlayer(const SceneArray<PlayerHeaderRec>& roster, int slot)
{
    if (slot > roster.UpperBound())
        return nullptr;
    const PlayerHeaderRec& r = roster[slot];
    return r.dt018 > 0 ? &r : nullptr;
}

// Inclusive: the loops run from 0 to 100, so 101 points are looked at.
constexpr int kLastPoint = 100;

}  // namespace

QString SampleDataDefaultName()
{
    QString name = Trim(gSceneHeader.dt023);
    name.remove(u':');
    return PlainFileName(name + QStringLiteral("のデータ"));
}

QStringList SampleDataStatements()
{
    const SceneHeader& h = gSceneHeader;
    QStringList out;
    out << statement("Call GameSceneDataSet(",
                     {text(h.Scene_ID), text(h.dt023), text(h.dt024), DoubleToText(h.dt007), integer(h.dt010)});
    out << statement("Call GameSceneDataControlSet(", {text(h.dt032), text(h.dt033), text(h.dt050)});
    out << statement("Call GameSceneDataExpSet(",
                     {text(h.dt025), text(h.dt026), text(h.dt027), text(h.dt028), text(h.dt029)});
    out << statement("Call GameSceneDataInfSet(",
                     {text(h.dt037), text(h.dt038), text(h.dt039), text(h.dt040), text(h.dt041)});

    // Each kind of statement makes its own pass over the points, so the frame notes all come
    // before the names, and the names before the time keys. Merging the passes would change the
    // order in the file.
    for (int p = 0; p <= kLastPoint; ++p) {
        if (!keyPoint(p))
            continue;
        const FrameNoteRec& n = gFrameNotes[p];
        out << statement("Call SceneDataToTable(", {integer(p), text(n.Line(1)), text(n.Line(2)), text(n.Line(3)),
                                                    text(n.Line(4)), text(n.Line(5))});
    }
    const auto names = [&](const char* prefix, const SceneArray<PlayerHeaderRec>& roster) {
        for (int s = 1; s <= 17; ++s) {
            // The slot number itself is written, so a skipped slot leaves a gap: with slots 1 and
            // 3 shown, the numbers are 1 and 3.
            if (const PlayerHeaderRec* r = shownPlayer(roster, s))
                out << statement(prefix, {integer(s), integer(r->dt005), text(r->dt006), text(r->dt007),
                                          text(r->dt008), text(r->dt009)});
        }
    };
    names("Call Team1PlayerName(", gTeam1Header);
    names("Call Team2PlayerName(", gTeam2Header);

    for (int p = 0; p <= kLastPoint; ++p) {
        if (!keyPoint(p))
            continue;
        const TimePointRec& t = gTimePoints[p];
        out << statement("Call TimeKeyData(",
                         {integer(p), integer(t.dt006), SingleToText(t.dt010), text(t.dt007), text(t.dt008)});
    }
    for (int p = 0; p <= kLastPoint; ++p) {
        if (!keyPoint(p))
            continue;
        const BallFrameRec& b = gBallFrames[p];
        out << statement("Call BallPosData(", {integer(p), metres(b.dt003), metres(b.dt004), text(b.dt022),
                                               text(b.dt018), text(b.dt019)});
    }
    const auto positions = [&](const char* prefix, const SceneArray<PlayerHeaderRec>& roster,
                               const SceneGrid<PlayerMotionRec>& motion) {
        for (int s = 1; s <= 17; ++s) {
            if (!shownPlayer(roster, s))
                continue;
            for (int p = 0; p <= kLastPoint; ++p) {
                if (!keyPoint(p))
                    continue;
                const PlayerMotionRec& m = motion(s, p);
                // For slot 2 at point 10 with the values 12.5, 3 and 90, the arguments become
                // 2,10,12.50,3.00,90.0.
                out << statement(prefix, {integer(s), integer(p), metres(m.dt007), metres(m.dt008), degrees(m.dt011)});
            }
        }
    };
    positions("Call Team1PlayerPos(", gTeam1Header, gTeam1Motion);
    positions("Call Team2PlayerPos(", gTeam2Header, gTeam2Motion);

    for (int slot = 0; slot <= 4; ++slot) {
        for (int p = 0; p <= kLastPoint; ++p) {
            if (!keyPoint(p))
                continue;
            const SpaceRec& sp = gSpaces(slot, p);
            // Space_Disp is held per slot and point, so a slot may be written at some key points
            // and left out at others.
            if (sp.Space_Disp <= 0)
                continue;
            out << statement("Call SceneSpaceToTable(",
                             {integer(slot), integer(p), integer(sp.Space_Disp), metres(sp.Space_X1), metres(sp.Space_Y1),
                              metres(sp.Space_X2), metres(sp.Space_Y2)});
        }
    }
    // Areas and links carry no point number, so they are written once for the scene, without the
    // key point test. Of the area settings only indexes 6 to 9 are exported.
    for (int a = 6; a <= 9; ++a) {
        const AreaRec& r = gAreaSettings[a];
        if (r.dt002 <= 0)
            continue;
        out << statement("Call SceneCircleToTable(", {integer(a), integer(r.dt002), metres(r.dt003), metres(r.dt004),
                                                      metres(r.dt005), metres(r.dt006), metres(r.dt007),
                                                      metres(r.dt008)});
    }
    for (int l = 0; l <= 15; ++l) {
        const LinkLineRec& r = gLinkLines[l];
        if (r.dt002 <= 0)
            continue;
        out << statement("Call SceneLineToTable(", {integer(l), integer(r.dt002), integer(r.dt003), integer(r.dt004),
                                                    integer(r.dt005), integer(r.dt006)});
    }
    return out;
}

bool SampleDataMake()
{
    const std::optional<QString> answer = Dialogs().Input(
        QStringLiteral("ファイル名を入力してください"), QStringLiteral("データファイルの名称"), SampleDataDefaultName());
    // A cancelled dialog gives no value, which value_or turns into an empty text, so it leaves
    // here like a blank answer. Past this test the optional holds a value and *answer may be read.
    if (Trim(answer.value_or(QString())).isEmpty())
        return false;
    // The file stays in the program folder whatever was typed.
    const QString name = PlainFileName(*answer);
    // Reached when something was typed but PlainFileName left nothing of it; unlike a blank
    // answer, this gets a message.
    if (name.isEmpty()) {
        MsgBox(QStringLiteral("ファイル名に使えない文字が含まれています。"), MsgButtons::Ok, kProgramTitle);
        return false;
    }
    const QString path = gProgramRoot + u'/' + name;
    if (QFileInfo::exists(path)
        && MsgBox(path + QStringLiteral(" は既にあります。上書きしますか？"), MsgButtons::YesNo, kProgramTitle)
               != MsgResult::Yes)
        return false;

    QString body;
    for (const QString& line : SampleDataStatements())
        body += line + QStringLiteral("\r\n");
    QString error;
    if (!SafeWriteFile(path, ToCp932(body), &error)) {
        MsgBox(QStringLiteral("データを出力できませんでした。\n") + error, MsgButtons::Ok, kProgramTitle);
        return false;
    }
    MsgBox(gProgramRoot + QStringLiteral("にデータを出力しました。"), MsgButtons::Ok, kProgramTitle);
    return true;
}

}  // namespace kv
