#include "store/DataFileExport.h"

#include "platform/Dialogs.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "app/TextHelpers.h"
#include "store/MotionScaling.h"

#include <algorithm>

namespace kv {

namespace {

const QString kBlank = QStringLiteral(" ");
const QString kTitle = QStringLiteral("コルヴァンタ");

QString Num(long long v) { return QString::number(v); }
QString Sng(float v) { return SingleToText(v); }
QString Dbl(double v) { return DoubleToText(v); }
QString Txt(const QString& s) { return SqlSafeText(s); }
QString Fixed3(double v) { return FormatFixed(v, QStringLiteral("###0.000")); }
QString Fixed2(double v) { return FormatFixed(v, QStringLiteral("####0.00")); }

// The 40 display switches, every blank (and every missing position) as "0".
QString DisplayFlagsField(const QString& flags)
{
    QString t = PadTo(flags, 40);
    t.replace(u' ', u'0');
    return t;
}

QString TimeCodeField(const QString& code)
{
    const QString t = Trim(code);
    return t.isEmpty() ? QStringLiteral("0") : t;
}

struct TeamView {
    const char* code;      // "1" or "2": record codes x10, x11, x20, x21, x22
    const char* word;      // "Team1" / "Team2"
    const SceneArray<PlayerHeaderRec>* roster;
    const SceneGrid<PlayerMotionRec>* motion;
};

}  // namespace

QString DataFileGameId(const QString& kind)
{
    QString word;
    switch (gGameCategory) {
    case 3: word = QStringLiteral("Beach"); break;
    case 5: word = QStringLiteral("Futsal"); break;
    case 8: word = QStringLiteral("M8mini"); break;
    case 11: word = QStringLiteral("Game"); break;
    default: return Trim(gSceneHeader.Game_ID);
    }
    return Trim(word + gInstallationId + kind);
}

QList<DataFields> DataFileRecords(const QString& kind)
{
    const SceneHeader& h = gSceneHeader;
    QList<DataFields> out;
    auto add = [&out](QString f0, QString f1, QString f2, QString f3, QString f4, QString f5, QString f6,
                      QString f7) {
        out.append(DataFields{std::move(f0), std::move(f1), std::move(f2), std::move(f3), std::move(f4),
                              std::move(f5), std::move(f6), std::move(f7)});
    };

    // Scene header.
    add("10", kDataFileProduct, kDataFileMaker, kind, kDataFileVersion, DataFileGameId(kind), Trim(h.Scene_ID),
        Num(h.dt001));
    add("11", Txt(h.dt023), Txt(h.dt024), Num(h.dt030), Num(h.dt031), Txt(h.dt032), Txt(h.dt033), kBlank);
    add("12", Num(h.dt009), Num(h.dt010), Txt(h.dt045), Txt(h.dt046), Num(gMarkerSizeClass), Txt(h.dt043),
        DisplayFlagsField(h.dt050));
    add("13", Num(h.dt003), Dbl(h.dt004), Num(h.dt005), Dbl(h.dt006), Dbl(h.dt007), Num(h.dt008), kBlank);
    add("15", Txt(h.dt025), Txt(h.dt026), Txt(h.dt027), Txt(h.dt028), Txt(h.dt029), Txt(h.dt037), Txt(h.dt038));
    add("16", Txt(h.dt039), Txt(h.dt040), Txt(h.dt041), Num(h.dt011), Num(h.dt012), Dbl(h.dt013), Dbl(h.dt014));
    add("17", Sng(h.dt015), Sng(h.dt016), Sng(h.dt017), Sng(h.dt018), Sng(h.dt019), Sng(h.dt020), kBlank);
    add("18", Num(h.dt051), Num(h.dt052), Sng(h.dt053), Sng(h.dt054), kBlank, kBlank, Txt(h.dt055));

    // Key points of the range.
    int first = 0;
    int last = kLastPointBound;
    if (gMenuArea != QLatin1String("Senjutu")) {
        first = std::max<int>(0, gStartPoint);
        last = std::min<int>(kLastPointBound, gEndPoint);
    }
    QList<int> keys;
    for (int p = first; p <= last; ++p)
        if (gTimePoints[p].dt002 == 1)
            keys.append(p);

    for (int p : keys) {
        const FrameNoteRec& n = gFrameNotes[p];
        const QString sp = Num(p);
        add("30", "SceneData", sp, Txt(n.dt002), Txt(n.dt003), Txt(n.dt004), Txt(n.dt005), Txt(n.dt006));
        add("31", "SceneData", sp, Txt(n.dt007), Txt(n.dt008), Txt(n.dt009), Txt(n.dt010), kBlank);
        add("32", "SceneData", sp, Num(n.dt011), Num(n.dt012), Txt(n.dt013), kBlank, kBlank);
    }
    for (int p : keys) {
        const TimePointRec& t = gTimePoints[p];
        add("50", "Time", Num(p), Num(t.dt002), TimeCodeField(t.dt003), Num(t.dt004), Sng(t.dt005), Num(t.dt006));
    }
    for (int p : keys) {
        const TimePointRec& t = gTimePoints[p];
        add("51", "Time", Num(p), Num(t.dt009), Sng(t.dt010), Num(t.dt011), Num(t.dt012), Num(t.dt013));
    }
    for (int p : keys) {
        const TimePointRec& t = gTimePoints[p];
        add("52", "Time", Num(p), Num(t.dt014), Txt(t.dt007), Txt(t.dt008), Txt(t.dt015), Txt(t.dt016));
    }
    for (int p : keys) {
        const TimePointRec& t = gTimePoints[p];
        add("53", "Time", Num(p), Num(t.dt017), Num(t.dt018), kBlank, kBlank, kBlank);
    }
    for (int p : keys) {
        const BallFrameRec& b = gBallFrames[p];
        add("60", "Ball", Num(p), Num(b.dt002), Fixed3(b.dt003), Fixed3(b.dt004), Sng(b.dt005), Num(b.dt015));
    }

    // Rosters and player positions; stored coordinates scaled as in the database.
    const TeamView teams[] = {{"1", "Team1", &gTeam1Header, &gTeam1Motion},
                              {"2", "Team2", &gTeam2Header, &gTeam2Motion}};
    const double sx = static_cast<double>(h.dt015) * kMotionXMultiplier;
    const double sy = static_cast<double>(h.dt016) * kMotionYMultiplier;
    const double sf = static_cast<double>(h.dt017) * kMotionFacingMultiplier;
    for (const TeamView& team : teams) {
        const QString c = QString::fromLatin1(team.code);
        const QString word = QString::fromLatin1(team.word);
        for (int n = 1; n <= 17; ++n) {
            const PlayerHeaderRec& r = (*team.roster)[n];
            add(c + "10", word, Num(n), Sng(r.dt004), Num(r.dt005), Txt(r.dt006), Txt(r.dt007), Txt(r.dt008));
        }
        for (int n = 1; n <= 17; ++n) {
            const PlayerHeaderRec& r = (*team.roster)[n];
            add(c + "11", word, Num(n), Txt(r.dt009), Txt(r.dt012), Txt(r.dt013), Txt(r.dt014), Num(r.dt018));
        }
        for (int n = 1; n <= 17; ++n) {
            for (int p : keys) {
                const PlayerMotionRec& m = (*team.motion)(n, p);
                add(c + "20", Num(n), Num(p), Num(m.dt006), Fixed3(static_cast<double>(m.dt007) * sx),
                    Fixed3(static_cast<double>(m.dt008) * sy), Sng(m.dt009), Fixed2(static_cast<double>(m.dt011) * sf));
                add(c + "21", Num(n), Num(p), Txt(m.dt019), Txt(m.dt020), Txt(m.dt021), Txt(m.dt022), Num(m.dt023));
                // A curved run also carries its curve: flag, control point (in
                // metres, not scaled) and shown flag, which the reader sets again.
                if (m.dt010 != 0)
                    add(c + "22", Num(n), Num(p), Num(m.dt010), Sng(m.dt016), Sng(m.dt017), Sng(m.dt018),
                        Num(m.dt023));
            }
        }
    }

    // Free spaces, areas, link lines.
    for (int s = 0; s <= 4; ++s) {
        for (int p : keys) {
            const SpaceRec& r = gSpaces(s, p);
            add("310", Num(s), Num(p), Num(r.Space_KeyFr), Num(r.Space_Type1), Num(r.Space_Type2), Num(r.Space_Disp),
                Sng(r.Space_X1));
            add("320", Num(s), Num(p), Sng(r.Space_Y1), Sng(r.Space_Z1), Sng(r.Space_X2), Sng(r.Space_Y2),
                Sng(r.Space_Z2));
        }
    }
    for (int a = 0; a <= 9; ++a) {
        const AreaRec& r = gAreaSettings[a];
        add("410", Num(a), Num(r.dt002), Sng(r.dt003), Sng(r.dt004), Sng(r.dt005), kBlank, kBlank);
        add("420", Num(a), Sng(r.dt006), Sng(r.dt007), Sng(r.dt008), kBlank, kBlank, kBlank);
    }
    for (int l = 0; l <= 15; ++l) {
        const LinkLineRec& r = gLinkLines[l];
        add("510", Num(l), Num(r.dt002), Num(r.dt003), Num(r.dt004), Num(r.dt005), Num(r.dt006), kBlank);
    }
    return out;
}

bool ExportDataFile(const QString& path, const QString& kind)
{
    if (path.isEmpty())
        return false;
    const QByteArray bytes = EncodeDataFile(DataFileRecords(kind));
    QString error;
    if (!SafeWriteFile(path, bytes, &error)) {
        MsgBox(QStringLiteral("データ出力ができませんでした。\n") + error, MsgButtons::Ok, kTitle);
        return false;
    }
    MsgBox(QStringLiteral("データ出力が完了しました。"), MsgButtons::Ok, kTitle);
    return true;
}

}  // namespace kv
