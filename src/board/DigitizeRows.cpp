/*
 * Moves the photo mapping between the global photo state and a row of the digitise table, and
 * locates or deletes the scene's digitise file. Saving and loading rely on the same fixed columns,
 * so a column moved in one must move in the other. The pitch view lies in a single row that all
 * saves share. Deletion works on a path rebuilt from the scene id and clears the table only after
 * the file is gone.
 */
#include "board/DigitizeRows.h"

#include "board/BoardState.h"
#include "scene/DigitizeTable.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "render/PhotoState.h"
#include "scene/PitchView.h"
#include "scene/MotionState.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

namespace {

// Table cells are doubles; a half goes to the even neighbour (2.5 gives 2, 3.5 gives 4) before the
// 16-bit range check.
short Whole16(double v)
{
    return static_cast<short>(CheckInt16(RoundHalfEven(v)));
}

bool ValidRow(short row)
{
    return row >= 0 && row < kDigitizeRows;
}

}  // namespace

void DigitizeRowSave(short row)
{
    if (!ValidRow(row))
        throw AppError(9, QStringLiteral("Subscript out of range"));
    DigitizeRow& r = gDigitizeTbl[row];
    // Two blocks of eight: i = 1 fills columns 1 and 9, i = 8 fills columns 8 and 16.
    for (int i = 1; i <= 8; ++i) {
        r[i] = gPicToPitchCoef[i - 1];
        r[i + 8] = gPitchToPicCoef[i - 1];
    }
    const PicPlacement& p = gPicPlacement;
    r[17] = p.destX;
    r[18] = p.destY;
    r[19] = p.destWidth;
    r[20] = p.destHeight;
    r[21] = p.srcWidth;
    r[22] = p.srcHeight;
    r[26] = gPitchView.gPitchSizeStep;
    r[27] = p.zoom;
    for (int k = 1; k <= 4; ++k) {
        // Four columns per pair: k = 1 takes 31..34 and k = 4 takes 43..46, photo point first,
        // pitch point second.
        const int c = 31 + 4 * (k - 1);
        r[c] = gPicCalibPoints[k].x;
        r[c + 1] = gPicCalibPoints[k].y;
        r[c + 2] = gPitchCalibPoints[k].x;
        r[c + 3] = gPitchCalibPoints[k].y;
    }
    // Saving any row replaces this one stored view, so the latest save decides the pitch that
    // later loads bring back.
    DigitizeRow& view = gDigitizeTbl[kDigitizePitchViewRow];
    view[23] = gPitchLength;
    view[24] = gPitchWidth;
    view[25] = gPitchRatio;
    view[28] = gPitchView.gPitchScale;
    view[29] = gPitchView.gPitchCentreX;
    view[30] = gPitchView.gPitchCentreY;
    gDigitizePicPath[row] = gPicPath;
}

void DigitizeRowClear(short row)
{
    if (!ValidRow(row))
        throw AppError(9, QStringLiteral("Subscript out of range"));
    gDigitizeTbl[row].fill(0.0);
    gDigitizePicPath[row].clear();
}

void DigitizeRowLoadCalib(short row)
{
    if (!ValidRow(row))
        throw AppError(9, QStringLiteral("Subscript out of range"));
    const DigitizeRow& r = gDigitizeTbl[row];
    for (int i = 0; i < 8; ++i) {
        gPicToPitchCoef[i] = r[1 + i];
        gPitchToPicCoef[i] = r[9 + i];
    }
    for (int k = 1; k <= 4; ++k) {
        const int c = 31 + 4 * (k - 1);
        gPicCalibPoints[k] = PointXY{float(r[c]), float(r[c + 1])};
        gPitchCalibPoints[k] = PointXY{float(r[c + 2]), float(r[c + 3])};
    }
}

void DigitizeRowLoad(short row)
{
    // This call also checks the row number, so it must come before the row is read below.
    DigitizeRowLoadCalib(row);
    const DigitizeRow& r = gDigitizeTbl[row];
    PicPlacement& p = gPicPlacement;
    p.destX = Whole16(r[17]);
    p.destY = Whole16(r[18]);
    p.destWidth = Whole16(r[19]);
    p.destHeight = Whole16(r[20]);
    p.srcWidth = Whole16(r[21]);
    p.srcHeight = Whole16(r[22]);
    gPitchView.gPitchSizeStep = Whole16(r[26]);
    p.zoom = float(r[27]);

    const DigitizeRow& view = gDigitizeTbl[kDigitizePitchViewRow];
    // A cleared table holds zeros here; the pitch in use then stays instead of shrinking to
    // nothing.
    if (view[23] > 1.0 && view[24] > 1.0) {
        gPitchLength = float(view[23]);
        gPitchWidth = float(view[24]);
        gPitchRatio = float(view[25]);
        gPitchView.gPitchScale = float(view[28]);
        gPitchView.gPitchCentreX = float(view[29]);
        gPitchView.gPitchCentreY = float(view[30]);
    }
}

QString DigitizeFilePathOf(const QString& sceneId)
{
    const QString id = Trim(sceneId);
    if (id.isEmpty() || gDigitizeFolder.isEmpty())
        return QString();
    if (id.contains(u'/') || id.contains(u'\\') || HasControlCharacter(id) || id == u"." || id == u"..")
        return QString();
    const QString folder = QDir::cleanPath(gDigitizeFolder);
    const QString path = QDir::cleanPath(folder + u'/' + id + QStringLiteral("Digitize.csv"));
    // The file must lie directly in the digitise folder, so the parent of the finished path is
    // compared with the folder itself, both in absolute form.
    if (QFileInfo(path).dir().absolutePath() != QFileInfo(folder).absoluteFilePath())
        return QString();
    return path;
}

bool DigitizeFileDelete(const QString& path)
{
    if (MsgBox(QStringLiteral("デジタイズデータのファイルを削除しますか？"), MsgButtons::YesNo) != MsgResult::Yes)
        return false;
    const QString own = DigitizeFilePathOf(gSceneHeader.Scene_ID);
    // The given path is only compared, after the same cleaning; what gets deleted is the rebuilt
    // one.
    if (own.isEmpty() || QDir::cleanPath(Trim(path)) != own)
        return false;
    const QFileInfo info(own);
    // Links are tested first because exists() follows them: a link with a missing target would
    // count as absent and stay in the folder.
    if (info.isSymLink()) {
        // A link in the folder goes, never what it points to.
        if (!QFile::remove(own))
            return false;
    } else if (info.exists()) {
        if (!info.isFile())
            return false;
        // A read-only file is deleted too: its name goes, and the mode of
        // whatever lies there is never changed (a link put there meanwhile
        // would carry the change elsewhere).
        if (!QFile::remove(own))
            return false;
    }
    DigitizeTableClear();
    gDigitizeFilePath.clear();
    return true;
}

}  // namespace kv
