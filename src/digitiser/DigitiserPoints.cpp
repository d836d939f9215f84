/*
 * Turns measured points into texts, distances, angles and speeds, and moves them between the
 * working photo, the stored rows and setting files. The points live in the two teams' player
 * motion records, of which just the shown flag, x and y are touched here; the photo rows live in
 * gDigitizeTbl and gDigitizePicPath. A setting file that was read or written is remembered for the
 * run, and DeleteSettingFile accepts no other.
 */
#include "digitiser/DigitiserPoints.h"

#include "digitiser/DigitiserWork.h"
#include "platform/Dialogs.h"
#include "platform/FileFailure.h"
#include "platform/Text.h"
#include "scene/DigitizeTable.h"
#include "scene/SceneState.h"
#include "store/DigitizeFile.h"
#include "store/SceneSave.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <vector>

namespace kv {

namespace {

constexpr double kPi = 3.14159265358979;

// Setting files this run read (and so checked) or wrote.
QStringList& KnownSettingFiles()
{
    // Kept in memory only: after a restart a file has to be read or written again before it can be
    // deleted.
    static QStringList files;
    return files;
}

// Gives a path one spelling, so that a relative and an absolute name match in the list. Links are
// not resolved.
QString Known(const QString& path) { return QFileInfo(Trim(path)).absoluteFilePath(); }

void Remember(const QString& path)
{
    const QString p = Known(path);
    if (!KnownSettingFiles().contains(p))
        KnownSettingFiles() << p;
}

// The measured fields of every point and player, for putting back.
struct MeasuredCopy {
    short shown;
    float x;
    float y;
};

}  // namespace

QString PositionYoko(float X)
{
    // The side word carries the sign, so the number is turned positive: X = -5.04 gives 左：05.0.
    return X > 0 ? QStringLiteral("右：") + FormatFixed(double(X), QStringLiteral("00.0"))
                 : QStringLiteral("左：") + FormatFixed(-double(X), QStringLiteral("00.0"));
}

QString PositionTate(float Y)
{
    return Y > 0 ? QStringLiteral("上：") + FormatFixed(double(Y), QStringLiteral("00.0"))
                 : QStringLiteral("下：") + FormatFixed(-double(Y), QStringLiteral("00.0"));
}

QString StringPointData(float X, float Y) { return PositionTate(Y) + u' ' + PositionYoko(X); }

PairMeasure MeasurePair(float x1, float y1, float x2, float y2)
{
    PairMeasure m;
    const double dx = double(x1) - double(x2);
    const double dy = double(y1) - double(y2);
    m.distance = float(std::sqrt(dy * dy + dx * dx));
    // Equal x would divide by zero, so that case is set by hand below; two equal points give 270
    // with distance 0.
    if (x1 != x2) {
        const double t = std::atan(dy / dx) * 180.0 / kPi;
        // atan gives only -90 to 90, so the quadrant decides what is added. Seen from (0, 0), (3,
        // 4) gives 53.1 as it is, (-3, 4) gives -53.1 + 180 = 126.9 and (3, -4) gives -53.1 + 360
        // = 306.9. A point level on the right gets 0 + 360 = 360, not 0.
        if (y1 > y2 && x1 >= x2)
            m.angle = float(t);
        else if (x1 < x2)
            m.angle = float(t + 180.0);
        else
            m.angle = float(t + 360.0);
    } else {
        m.angle = y1 > y2 ? 90.0f : 270.0f;
    }
    return m;
}

QString MeasureText(float value) { return FormatFixed(double(value), QStringLiteral("##0.0")); }

// Group 2, pair 3 gives 3 + 8 + 1 = 12; slot 0 is never given for a valid pair.
int MeasuredSlot(int group, int pair) { return pair + 4 * group + 1; }

void SavePointData(short row)
{
    // A row outside 0 to 100 is ignored without a message. The other fields of each motion record
    // keep their values.
    if (row < 0 || row > 100)
        return;
    for (int s = 1; s <= 16; ++s) {
        for (int team = 1; team <= 2; ++team) {
            const PlayerMotionRec& from = team == 1 ? gTeam1Current[s] : gTeam2Current[s];
            PlayerMotionRec& to = team == 1 ? gTeam1Motion(s, row) : gTeam2Motion(s, row);
            to.dt023 = from.dt023;
            to.dt007 = from.dt007;
            to.dt008 = from.dt008;
        }
    }
}

void RestorePointData(short row)
{
    if (row < 0 || row > 100)
        return;
    for (int s = 0; s <= 16; ++s) {
        for (int team = 1; team <= 2; ++team) {
            const PlayerMotionRec& from = team == 1 ? gTeam1Motion(s, row) : gTeam2Motion(s, row);
            PlayerMotionRec& to = team == 1 ? gTeam1Current[s] : gTeam2Current[s];
            to.dt023 = from.dt023;
            to.dt007 = from.dt007;
            to.dt008 = from.dt008;
        }
    }
}

QStringList RowsWithoutPhoto()
{
    QStringList rows;
    for (int i = 0; i <= 100; ++i)
        if (Trim(gDigitizePicPath[size_t(i)]).isEmpty())
            rows << QString::number(i);
    return rows;
}

QStringList RowsWithPhoto()
{
    QStringList rows;
    for (int i = 0; i <= 100; ++i)
        if (!Trim(gDigitizePicPath[size_t(i)]).isEmpty())
            rows << QString::number(i);
    return rows;
}

QString SettingFileReadQuestion()
{
    return QStringLiteral("ピッチに読み込む画像と設定データのファイルを読み込みますか？");
}

QString SettingFileWriteQuestion()
{
    return QStringLiteral("ピッチに読み込む画像と設定データのファイルを出力しますか？");
}

QString SettingFileNotReadMessage() { return QStringLiteral("ファイルを読み込めませんでした。"); }

QString SettingFileNotWrittenMessage() { return QStringLiteral("ファイルを書き出せませんでした。"); }

QString SettingFileReadFailure(const std::exception& e)
{
    const auto* notRead = dynamic_cast<const DigitizeFileNotRead*>(&e);
    return notRead ? SettingFileNotReadMessage() + QStringLiteral("\r\n\r\n") + notRead->Words()
                   : SettingFileNotReadMessage();
}

QString SettingFileWriteFailure() { return FailedStepMessage(SettingFileNotWrittenMessage(), QStringLiteral("書き出し")); }

bool ReadSettingFile(const QString& path)
{
    // The reader changes nothing on a refused file; what the clearing takes
    // away is put back then.
    const auto table = gDigitizeTbl;
    const auto paths = gDigitizePicPath;
    std::vector<MeasuredCopy> measured;
    measured.reserve(2 * 18 * 101);
    for (int point = 0; point <= 100; ++point)
        for (int player = 0; player <= 17; ++player)
            for (const PlayerMotionRec* r : {&gTeam1Motion(player, point), &gTeam2Motion(player, point)})
                measured.push_back({r->dt023, r->dt007, r->dt008});

    // Runs the same three loops in the same order as the copying above, since k alone tells which
    // record a copy belongs to; a change to one nest needs the same change in the other.
    const auto putBack = [&] {
        gDigitizeTbl = table;
        gDigitizePicPath = paths;
        size_t k = 0;
        for (int point = 0; point <= 100; ++point)
            for (int player = 0; player <= 17; ++player)
                for (PlayerMotionRec* r : {&gTeam1Motion(player, point), &gTeam2Motion(player, point)}) {
                    r->dt023 = measured[k].shown;
                    r->dt007 = measured[k].x;
                    r->dt008 = measured[k].y;
                    ++k;
                }
    };

    // Must follow the copies, which would otherwise hold the cleared values.
    ClearAllDigitizeDataTbl();
    bool read = false;
    try {
        read = ReadPitchImageFile(path) == 1;
    } catch (...) {
        putBack();
        throw;
    }
    if (!read) {
        putBack();
        return false;
    }
    // The digitiser loads a row's placement (columns 17..22) and pitch-size
    // step (column 26) as 16-bit whole numbers: a file holding other values
    // there would fail later, when the row is shown, so it is refused now.
    for (int row = 0; row < kDigitizeRows; ++row) {
        const DigitizeRow& r = gDigitizeTbl[size_t(row)];
        for (int c : {17, 18, 19, 20, 21, 22, 26}) {
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too. Rounded half to even, -32768.5 still gives -32768, while 32767.5 would give
            // 32768, one too many for 16 bits.
            if (!(r[size_t(c)] >= -32768.5 && r[size_t(c)] < 32767.5)) {
                putBack();
                MsgBox(QStringLiteral("ファイルが正しくありません。"), MsgButtons::Ok, kProgramTitle);
                return false;
            }
        }
    }
    Remember(path);
    return true;
}

bool WriteSettingFile(const QString& path)
{
    const FileFailureRoad road;
    if (WritePitchImageFile(path, 1) != 1)
        return false;
    Remember(path);
    return true;
}

QString SettingFileDeleteQuestion(const QString& path)
{
    return QStringLiteral("デジタイズデータのファイルを削除しますか？\r\n") + QDir::toNativeSeparators(path);
}

bool DeleteSettingFile(const QString& path)
{
    if (MsgBox(SettingFileDeleteQuestion(path), MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    const QString p = Known(path);
    if (!KnownSettingFiles().contains(p))
        return false;
    const FileFailureRoad road;
    const QFileInfo info(p);
    // Something else put at the name (a folder, a link) is left alone. A
    // read-only file is deleted too: its name goes, and the mode of
    // whatever lies there is never changed (a link put there meanwhile
    // would carry the change elsewhere).
    if (info.isSymLink() || (info.exists() && !info.isFile())) {
        NoteFileRefused(p, FileFailure::Kind::NotAFile);
    } else if (RemoveNoted(p)) {
        // Forgotten at once: another file put at this name later has to be read or written before
        // it can be deleted.
        KnownSettingFiles().removeAll(p);
        DigitizeTableClear();
        return true;
    }
    // Reached by a refused folder or link and by a failed removal alike. The path stays
    // remembered, so another try is possible.
    MsgBox(FailedStepMessage(kDeleteFailedMessage, QStringLiteral("削除")));
    return false;
}

void ForgetSettingFiles() { KnownSettingFiles().clear(); }

HalfPlacement HalfPlacementOf(short row)
{
    HalfPlacement h;
    if (row < 0 || row > 100)
        return h;
    const auto& r = gDigitizeTbl[size_t(row)];
    // Only the destination is halved, not the source size. Half to even means that 5 gives 2 (from
    // 2.5) and 7 gives 4 (from 3.5).
    h.left = int(RoundHalfEven(r[17] / 2.0));
    h.top = int(RoundHalfEven(r[18] / 2.0));
    h.width = int(RoundHalfEven(r[19] / 2.0));
    h.height = int(RoundHalfEven(r[20] / 2.0));
    h.srcWidth = int(RoundHalfEven(r[21]));
    h.srcHeight = int(RoundHalfEven(r[22]));
    return h;
}

int CompareDotRadius(int listIndex) { return listIndex + 3; }

SpeedCheck CheckSpeedTime(const QString& text)
{
    SpeedCheck c;
    if (!IsNumeric(text)) {
        c.message = QStringLiteral("時間は数字で入力してください。");
        return c;
    }
    c.seconds = float(Val(text));
    // Both sides are float, so a typed 0.1 equals 0.1f and passes; as a double it would lie just
    // below 0.1f and be refused.
    if (c.seconds < 0.1f) {
        c.message = QStringLiteral("時間は０.１秒以上を入力してください。");
        return c;
    }
    c.ok = true;
    return c;
}

SpeedTexts SpeedOf(float distance, float seconds)
{
    SpeedTexts t;
    // No distance would divide by zero in the 100-metre time. The seconds are not tested here; an
    // accepted CheckSpeedTime gives at least 0.1.
    if (distance == 0.0f) {
        t.kmh = t.hundred = QStringLiteral("0.0");
        return t;
    }
    // 10 m in 2 s give 10 / 2 * 3.6 = 18.0 km/h and 2 / 10 * 100 = 20.0 s for 100 m.
    t.kmh = FormatFixed(double(distance) / double(seconds) * 3.6, QStringLiteral("###0.0"));
    t.hundred = FormatFixed(double(float(double(seconds) / double(distance) * 100.0)), QStringLiteral("###0.0"));
    return t;
}

}  // namespace kv
