#include "store/DataFileImport.h"

#include "scene/DigitizeTable.h"
#include "platform/FileFailure.h"
#include "platform/AppError.h"
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/Text.h"
#include "scene/Motion.h"
#include "scene/MotionState.h"
#include "scene/SceneIds.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "scene/SectionTiming.h"
#include "app/ErrorReport.h"
#include "app/NavState.h"
#include "store/MotionScaling.h"
#include "store/DataFileTable.h"
#include "store/DatabaseFiles.h"
#include "store/SceneHeaderRows.h"
#include "store/StoreState.h"
#include "store/SceneGridRows.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"

#include <QFile>
#include <cfloat>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace kv {

namespace {

const QString kTitle = QStringLiteral("コルヴァンタ");
const QString kWrongFile = QStringLiteral("データファイルが間違っています。");

// How much of a file that is too large is read, for the header test.
constexpr qint64 kHeadBytes = 64 * 1024;

// One pass over the records. The checking pass reads every record by the
// table into scratch records and writes nothing; the applying pass reads the
// same way into the current scene, so a file the checking pass accepted
// applies without fault.
class RecordPass {
public:
    explicit RecordPass(bool apply) : m_apply(apply) {}

    void Record(const DataFileRecord& r, bool first);
    // After the last record (checking pass): what the whole file must hold.
    void CheckWhole(const QList<DataFileRecord>& records) const;

    short Team1Size() const { return m_state.team1Size; }
    short Team2Size() const { return m_state.team2Size; }

private:
    bool m_apply;
    DataFileReadState m_state;
    std::map<QString, int> m_seen;
    // The key points (records "50") and the point of every per-point record
    // with its line.
    std::set<int> m_keyPoints;
    std::vector<std::pair<int, int>> m_pointRecords;
};

void RecordPass::Record(const DataFileRecord& r, bool first)
{
    const QString& code = r.f[0];
    const auto known = DataRecordCodes().find(code);
    if (known == DataRecordCodes().end())
        throw DataFileFault{r.line, QStringLiteral("記録の種類「%1」は使えません。").arg(ShownFieldText(code))};
    if (first != (known->second == RecordOccurs::First))
        throw DataFileFault{r.line, first ? QStringLiteral("最初の記録が「10」ではありません。")
                                          : QStringLiteral("記録「10」は最初の行にだけ置けます。")};
    if (known->second == RecordOccurs::Once && ++m_seen[code] > 1)
        throw DataFileFault{r.line, QStringLiteral("記録「%1」が二度あります。").arg(code)};
    ReadTableRecord(r, m_state, m_apply);
    if (const std::optional<int> point = RecordPointOf(r)) {
        if (code == QLatin1String("50"))
            m_keyPoints.insert(*point);
        m_pointRecords.emplace_back(r.line, *point);
    }
}

void RecordPass::CheckWhole(const QList<DataFileRecord>& records) const
{
    for (const auto& [code, occurs] : DataRecordCodes())
        if (occurs == RecordOccurs::Once && m_seen.find(code) == m_seen.end())
            throw DataFileFault{0, QStringLiteral("記録「%1」がありません。").arg(code)};
    // The export writes the records of the key points only: a record of any
    // other point would be lost on the way back.
    for (const auto& [line, point] : m_pointRecords)
        if (m_keyPoints.count(point) == 0)
            throw DataFileFault{line, QStringLiteral("時点 %1 はキーポイントではありません（記録「50」がありません）。").arg(point)};
    // Every written file ends with the link lines, the last of them last: a
    // file that stops before it (between two link lines too) was cut short.
    const DataFileRecord& last = records.last();
    if (RecordLinkLineOf(last) != kDataFileLastLinkLine)
        throw DataFileFault{last.line, QStringLiteral("ファイルが途中で終わっています。")};
    // The save stores positions and facings scaled by the scene's final
    // factors; they must still fit.
    auto fits = [](float factor, double value, double multiplier) {
        const double v = static_cast<double>(factor) * value * multiplier;
        return std::isfinite(v) && std::fabs(v) <= static_cast<double>(FLT_MAX);
    };
    if (!fits(m_state.fx, m_state.maxX, kMotionXMultiplier) || !fits(m_state.fy, m_state.maxY, kMotionYMultiplier)
        || !fits(m_state.ff, m_state.maxFacing, kMotionFacingMultiplier))
        throw DataFileFault{0, QStringLiteral("選手の位置が倍率に対して大きすぎます。")};
    if (gMaxSceneNumber >= 32767)
        throw DataFileFault{0, QStringLiteral("場面番号がこれ以上つけられません。")};
}

// The current scene and its working values, kept while a file is opened so
// that a cancelled or failed opening leaves the scene as it was.
struct SceneSnapshot {
    SceneHeader header = gSceneHeader;
    SceneArray<TimePointRec> timePoints = gTimePoints;
    SceneArray<FrameNoteRec> frameNotes = gFrameNotes;
    SceneArray<BallFrameRec> ballFrames = gBallFrames;
    SceneArray<PlayerHeaderRec> team1Header = gTeam1Header;
    SceneArray<PlayerHeaderRec> team2Header = gTeam2Header;
    SceneGrid<PlayerMotionRec> team1Motion = gTeam1Motion;
    SceneGrid<PlayerMotionRec> team2Motion = gTeam2Motion;
    SceneGrid<SpaceRec> spaces = gSpaces;
    SceneArray<AreaRec> areas = gAreaSettings;
    SceneArray<LinkLineRec> links = gLinkLines;
    QString displayFlags = gDisplayFlags;
    short team1Size = gTeam1Size;
    short team2Size = gTeam2Size;
    int teamColor1 = gTeamColor1;
    int teamColor2 = gTeamColor2;
    short markerSizeClass = gMarkerSizeClass;
    double sceneSeconds = gSceneSeconds;
    short defenderLabels = gDefenderLabelCount;
    short midfielderLabels = gMidfielderLabelCount;
    short forwardLabels = gForwardLabelCount;
    std::array<DigitizeRow, kDigitizeRows> digitize = gDigitizeTbl;
    std::array<QString, kDigitizeRows> digitizePictures = gDigitizePicPath;
    QString digitizeFile = gDigitizeFilePath;
    std::array<PointXY, 5> picCalib = gPicCalibPoints;
    std::array<PointXY, 5> pitchCalib = gPitchCalibPoints;
    std::array<double, 9> picToPitch = gPicToPitchCoef;
    std::array<double, 9> pitchToPic = gPitchToPicCoef;
    short picToPitchSolved = gPicToPitchSolved;
    short pitchToPicSolved = gPitchToPicSolved;

    void Restore()
    {
        gSceneHeader = header;
        gTimePoints = timePoints;
        gFrameNotes = frameNotes;
        gBallFrames = ballFrames;
        gTeam1Header = team1Header;
        gTeam2Header = team2Header;
        gTeam1Motion = team1Motion;
        gTeam2Motion = team2Motion;
        gSpaces = spaces;
        gAreaSettings = areas;
        gLinkLines = links;
        gDisplayFlags = displayFlags;
        gTeam1Size = team1Size;
        gTeam2Size = team2Size;
        gTeamColor1 = teamColor1;
        gTeamColor2 = teamColor2;
        gMarkerSizeClass = markerSizeClass;
        gSceneSeconds = sceneSeconds;
        gDefenderLabelCount = defenderLabels;
        gMidfielderLabelCount = midfielderLabels;
        gForwardLabelCount = forwardLabels;
        gDigitizeTbl = digitize;
        gDigitizePicPath = digitizePictures;
        gDigitizeFilePath = digitizeFile;
        gPicCalibPoints = picCalib;
        gPitchCalibPoints = pitchCalib;
        gPicToPitchCoef = picToPitch;
        gPitchToPicCoef = pitchToPic;
        gPicToPitchSolved = picToPitchSolved;
        gPitchToPicSolved = pitchToPicSolved;
    }
};

// Stores the imported scene as a new scene of the user database: the header
// row and every detail row in one transaction. A failure leaves the database
// as it was and has told the user, naming a file of the database that
// something which is no file has taken the place of.
bool SaveImportedScene()
{
    const FileFailureRoad road;
    try {
        SceneDatabase::Transaction tx(gUserDb);
        InsertNewSceneHeader();
        if (!WriteSceneRows())
            return false;  // said so already; the header row goes with the rollback
        if (StoredNotLasting(QStringLiteral("b0230-"), [&] { tx.Commit(); }))
            MsgBox(SaveFailedMessage());
        return true;
    } catch (const std::exception& e) {
        NoteValueFailure(e);
        ReportError(QStringLiteral("b0230-"), e);
        MsgBox(SaveFailedMessage());
        return false;
    }
}

enum class FileRead { Whole, TooLarge, CannotOpen, ReadFailed };

// The bytes of a data file, read whole when it is within the cap. A larger
// file is not read whole: only its head, enough for the header test. A read
// that fails is no end of the file: nothing read is handed on, and *error
// says what the system said.
FileRead ReadFileBytes(const QString& path, QByteArray* bytes, int* error)
{
    bytes->clear();
    // Only a regular file, and never a wait: a named pipe or a device
    // chosen in the file dialog cannot be opened as a data file.
    QFile file;
    if (OpenRegularFile(file, path, error) != RegularOpen::Opened)
        return FileRead::CannotOpen;
    // The size a file gives may be wrong (a file that grows): never more
    // than the cap and one byte is read.
    const bool large = file.size() > kDataFileByteCap;
    std::optional<QByteArray> read = ReadOpenedFile(file, path, large ? kHeadBytes : kDataFileByteCap + 1, error);
    if (!read)
        return FileRead::ReadFailed;
    *bytes = std::move(*read);
    if (large || bytes->size() > kDataFileByteCap) {
        bytes->truncate(kHeadBytes);
        return FileRead::TooLarge;
    }
    return FileRead::Whole;
}

// Told when a data file cannot be opened or read: the file and what stood
// in the way.
QString NotOpenedMessage(const QString& path, int error)
{
    return QStringLiteral("ファイルを開けませんでした。\r\n\r\n") + FileNotReadWords(path, error);
}

QString NotReadMessage(const QString& path, int error)
{
    return QStringLiteral("ファイルを読み込めませんでした。\r\n\r\n") + FileNotReadWords(path, error);
}

// The words for a file that was not read, or an empty text when it was.
QString NotReadWords(FileRead read, const QString& path, int error)
{
    switch (read) {
    case FileRead::CannotOpen: return NotOpenedMessage(path, error);
    case FileRead::ReadFailed: return NotReadMessage(path, error);
    case FileRead::Whole:
    case FileRead::TooLarge: break;
    }
    return QString();
}

DataFileFault TooLargeFault()
{
    return {0, QStringLiteral("ファイルが大きすぎます（%1 MB までのファイルを開けます）。")
                   .arg(kDataFileByteCap / (1024 * 1024))};
}

}  // namespace

short CheckDataFileHeaderBytes(const QByteArray& bytes)
{
    const QList<QString> f = LeadingDataFields(bytes, 4);
    QString refusal;
    if (f[2] != kDataFileMaker || f[0] != QLatin1String("10"))
        refusal = kWrongFile;
    else if (f[1] == QLatin1String("PlenwoodAnimation"))
        refusal = QStringLiteral("プレンウッドで作成したデータファイルは使えません。");
    else if (f[1] != kDataFileProduct)
        refusal = kWrongFile;
    else if (gMenuArea == QLatin1String("Senjutu")) {
        if (f[3] == kDataFileKindBoard)
            refusal = QStringLiteral("作戦図のファイルを開こうとしています。");
        else if (f[3] != kDataFileKindTactics)
            refusal = kWrongFile;
    } else if (gMenuArea == QLatin1String("Sakusen")) {
        if (f[3] == kDataFileKindTactics)
            refusal = QStringLiteral("戦術分析のファイルを開こうとしています。");
        else if (f[3] != kDataFileKindBoard)
            refusal = kWrongFile;
    } else {
        refusal = kWrongFile;
    }
    if (refusal.isEmpty())
        return 0;
    MsgBox(refusal, MsgButtons::Ok, kTitle);
    return -1;
}

short CheckDataFileHeader(const QString& path)
{
    QByteArray bytes;
    int error = 0;
    const FileRead read = ReadFileBytes(path, &bytes, &error);
    if (const QString words = NotReadWords(read, path, error); !words.isEmpty()) {
        MsgBox(words, MsgButtons::Ok, kTitle);
        return -1;
    }
    return CheckDataFileHeaderBytes(bytes);
}

bool ReadDataFileBytes(const QByteArray& bytes, DataFileImage* image, DataFileFault* fault)
{
    image->records.clear();
    if (bytes.size() > kDataFileByteCap) {
        *fault = TooLargeFault();
        return false;
    }
    QList<DataFileRecord> records;
    if (!ParseDataFile(bytes, &records, fault))
        return false;
    if (records.isEmpty()) {
        *fault = {0, QStringLiteral("記録がありません。")};
        return false;
    }
    try {
        RecordPass pass(false);
        for (qsizetype i = 0; i < records.size(); ++i)
            pass.Record(records[i], i == 0);
        pass.CheckWhole(records);
    } catch (const DataFileFault& f) {
        *fault = f;
        return false;
    }
    image->records = std::move(records);
    return true;
}

bool ReadDataFile(const QString& path, DataFileImage* image, DataFileFault* fault)
{
    image->records.clear();
    QByteArray bytes;
    int error = 0;
    switch (const FileRead read = ReadFileBytes(path, &bytes, &error)) {
    case FileRead::CannotOpen:
    case FileRead::ReadFailed:
        *fault = {0, NotReadWords(read, path, error), true};
        return false;
    case FileRead::TooLarge:
        *fault = TooLargeFault();
        return false;
    case FileRead::Whole:
        break;
    }
    return ReadDataFileBytes(bytes, image, fault);
}

short ImportDataFile(const DataFileImage& image)
{
    gSceneHeader.Game_ID = MakeGameId();
    gSceneHeader.Scene_ID = QStringLiteral("GmSc") + NewUniqueId();
    gTeam1Size = 0;
    gTeam2Size = 0;
    RecordPass pass(true);
    for (qsizetype i = 0; i < image.records.size(); ++i)
        pass.Record(image.records[i], i == 0);
    gTeam1Size = pass.Team1Size();
    gTeam2Size = pass.Team2Size();
    gMarkerSizeClass = gSceneHeader.dt009;
    gSceneSeconds = gSceneHeader.dt007;
    gSceneHeader.dt001 = static_cast<short>(CheckInt16(gMaxSceneNumber + 1));
    gSceneHeader.dt032 = gSelCategoryKey;
    gSceneHeader.dt033 = gSelThemeList;
    // The file does not carry the sections marker: the scene is stored with
    // the one a save of it stores, so that its first save leaves it in the
    // lists that showed it.
    gSceneHeader.dt042 = SectionMarker();
    return 0;
}

short AskSceneName(const DataFileImage& image)
{
    if (ImportDataFile(image) != 0)
        return -1;
    const QString title = gMenuArea == QLatin1String("Sakusen") ? QStringLiteral("作戦図の名称")
                                                                 : QStringLiteral("戦術分析の名称");
    const QString suggestion = Trim(gSceneHeader.dt023);
    QString answer;
    do {
        const std::optional<QString> typed =
            Dialogs().Input(QStringLiteral("名称を入力してください"), title, suggestion);
        if (!typed)
            return -1;  // cancelling ends the opening; nothing is saved
        answer = *typed;
    } while (Trim(answer).isEmpty());
    gSceneHeader.dt023 = PadTo(answer, 60);

    gTeamColor1 = gSceneHeader.dt011;
    gTeamColor2 = gSceneHeader.dt012;
    gMarkerSizeClass = gSceneHeader.dt009;
    gSceneSeconds = gSceneHeader.dt007;
    gDisplayFlags = gSceneHeader.dt050;

    return SaveImportedScene() ? 0 : -1;
}

short OpenDataFile(DataFileListWindow& form, const QString& path)
{
    QByteArray bytes;
    int error = 0;
    const FileRead read = ReadFileBytes(path, &bytes, &error);
    if (const QString words = NotReadWords(read, path, error); !words.isEmpty()) {
        MsgBox(words, MsgButtons::Ok, kTitle);
        return 0;
    }
    if (CheckDataFileHeaderBytes(bytes) != 0)
        return 0;
    if (read == FileRead::TooLarge) {
        MsgBox(TooLargeFault().Message(), MsgButtons::Ok, kTitle);
        return 0;
    }
    DataFileImage image;
    DataFileFault fault;
    if (!ReadDataFileBytes(bytes, &image, &fault)) {
        MsgBox(fault.Message(), MsgButtons::Ok, kTitle);
        return 0;
    }

    SceneSnapshot previous;
    try {
        NewSceneHeader();
        ResetAllSceneTables();
        // The photos of the scene shown before do not belong to the new one:
        // the save would store them as its digitise file.
        ForgetScenePhotos();
        if (AskSceneName(image) != 0) {
            previous.Restore();
            return 0;
        }
    } catch (...) {
        previous.Restore();
        throw;
    }

    GridCells& grid = form.SceneGrid();
    const int row = grid.Rows();
    grid.AddItem(QStringLiteral(" "));
    SceneToGridRow(grid, static_cast<short>(row));
    const SceneHeader& h = gSceneHeader;
    form.SetSceneText(PadTo(h.dt023, 60));
    form.SetKadaiText(PadTo(h.dt024, 60));
    const QString exp[5] = {h.dt025, h.dt026, h.dt027, h.dt028, h.dt029};
    const QString inf[5] = {h.dt037, h.dt038, h.dt039, h.dt040, h.dt041};
    for (int i = 0; i < 5; ++i) {
        form.SetExpText(i, exp[i]);
        form.SetInfText(i, inf[i]);
    }
    gReadOnlyScene = 0;
    gDataSource = 3;
    form.ShowSceneFrames();
    RecalcMotion();
    return 1;
}

}  // namespace kv
