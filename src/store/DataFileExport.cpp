/*
 * Gathers the marked key points of the current scene into records, encodes them and writes them to
 * a file, telling the user how the write ended. The records and bytes are complete before the
 * write starts.
 */
#include "store/DataFileExport.h"

#include "platform/Dialogs.h"
#include "platform/FileFailure.h"
#include "platform/SafeSave.h"
#include "platform/Text.h"
#include "scene/SceneState.h"
#include "app/NavState.h"
#include "store/DataFileTable.h"

#include <algorithm>

namespace kv {

namespace {

const QString kTitle = QStringLiteral("コルヴァンタ");

}  // namespace

// Categories 3, 5, 8 and 11 join a fixed word, gInstallationId and kind: category 5 with "X1" and
// "K" gives "FutsalX1K". Any other category takes the scene header's id and ignores kind.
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
    DataFileWriting writing;
    writing.kind = kind;
    writing.gameId = DataFileGameId(kind);
    // Key points of the range.
    int first = 0;
    int last = kLastPointBound;
    // Both ends are inclusive and clamped, so a start of -3 becomes 0. A start past the end leaves
    // writing.keys empty, and WriteTableRecords still runs.
    if (gMenuArea != QLatin1String("Senjutu")) {
        first = std::max<int>(0, gStartPoint);
        last = std::min<int>(kLastPointBound, gEndPoint);
    }
    for (int p = first; p <= last; ++p)
        if (gTimePoints[p].dt002 == 1)
            writing.keys.append(p);
    return WriteTableRecords(writing);
}

bool ExportDataFile(const QString& path, const QString& kind)
{
    // An empty path returns false without a message, unlike a failed write.
    if (path.isEmpty())
        return false;
    const QByteArray bytes = EncodeDataFile(DataFileRecords(kind));
    QString error;
    const FileFailureRoad road;
    if (!SafeWriteFile(path, bytes, &error)) {
        MsgBox(FailedStepMessage(QStringLiteral("データ出力ができませんでした。"), QStringLiteral("書き出し"), error),
               MsgButtons::Ok, kTitle);
        return false;
    }
    MsgBox(QStringLiteral("データ出力が完了しました。"), MsgButtons::Ok, kTitle);
    return true;
}

}  // namespace kv
