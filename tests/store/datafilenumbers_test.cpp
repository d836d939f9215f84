// The numbers of the scene data file read back to themselves: a file the
// program wrote, opened as a new scene and written again, is the same file.
// The player positions travel scaled by the scene's own factors (drawn anew
// for every copy of a built-in scene) with three decimals; the reader must
// give back the very position whose scaled value the writer wrote.
#include "app/NavState.h"
#include "content/BuiltinContent.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "platform/Dialogs.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "store/BuiltinRegistry.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/GameDispatch.h"
#include "store/MotionScaling.h"
#include "store/SampleDispatch.h"
#include "store/SceneDataFile.h"
#include "store/SceneGridRows.h"
#include "store/SceneList.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/StoreState.h"
#include "support/MemoryGrid.h"
#include "support/ProgramState.h"
#include "support/SmallScene.h"
#include "support/TempRoots.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

using namespace kv;

namespace {

// Names every scene it is asked to name "写し"; records every message.
class NamingDialogs final : public DialogService {
public:
    NamingDialogs() { SetDialogs(this); }
    ~NamingDialogs() override { SetDialogs(nullptr); }
    QStringList messages;
    MsgResult Message(const QString& text, MsgButtons, const QString&) override
    {
        messages << text;
        return MsgResult::Ok;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override
    {
        return QStringLiteral("写し");
    }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> Color(const QColor&) override { return std::nullopt; }
};

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QList<QByteArray> Lines(const QByteArray& file) { return file.split('\n'); }

// The file without what names the scene it was written from (record "10":
// Game_ID, Scene_ID and scene number), which a scene opened from a file
// gets anew.
QList<QByteArray> Comparable(const QByteArray& file)
{
    QList<QByteArray> lines = Lines(file);
    for (QByteArray& line : lines)
        if (line.startsWith("\"10\","))
            line = line.split(',').mid(0, 5).join(',');
    return lines;
}

// The records of one code, in file order.
QList<QByteArray> Records(const QByteArray& file, const QByteArray& code)
{
    QList<QByteArray> found;
    for (const QByteArray& line : Lines(file))
        if (line.startsWith('"' + code + "\","))
            found << line;
    return found;
}

// A line of the file as a message shows it (the texts are in code page 932).
std::string Shown(const QByteArray& line) { return FromCp932(line.trimmed()).toStdString(); }

// Where two files differ first, for the failure message.
std::string FirstDifference(const QList<QByteArray>& a, const QList<QByteArray>& b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return "line " + std::to_string(i + 1) + ":\n  " + Shown(a[i]) + "\n  " + Shown(b[i]);
    return a.size() == b.size() ? std::string("none") : std::string("lengths differ");
}

class DataFileNumbers : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        test::OpenOwnSceneStore();
        ClearBuiltinRegistry();
        ClearSampleDispatch();
        RegisterBuiltinContent();
    }
    void TearDown() override
    {
        ClearBuiltinRegistry();
        ClearSampleDispatch();
        SetClockForTest({});
        kv::test::ResetProgramState();
    }

    // The built-in scene with this id, loaded from the data selection's list
    // of the eleven-a-side lessons as the user chooses it.
    void ChooseBuiltin(const QString& id)
    {
        gGameCategory = 11;
        gMenuArea = "Senjutu";
        gSceneCount = 0;
        gSceneList.Redim(0);
        PlayDataMakeSample();
        for (short n = 1; n <= gSceneCount; ++n)
            if (Trim(gSceneList[n].Scene_ID) == id) {
                ThemeDataLoad(n);
                return;
            }
        FAIL() << "no built-in scene " << id.toStdString();
    }

    // A copy of the built-in scene made at `when` (its factors are drawn from
    // the clock), opened again from the database and written to a file.
    QByteArray ExportedCopy(const QString& id, const QDateTime& when)
    {
        ChooseBuiltin(id);
        SetClockForTest([when] { return when; });
        DrawScalingFactors();
        SetClockForTest({});
        EXPECT_TRUE(AddSceneCopy(QStringLiteral("写し")));
        return ExportedFromDatabase(Trim(gSceneHeader.Scene_ID), "copy");
    }

    // The scene of the user database with this id, loaded as a board loads
    // it and exported as the data selection does.
    QByteArray ExportedFromDatabase(const QString& sceneId, const QString& name)
    {
        ClearSceneData();
        LoadScene(gUserDb, sceneId, 17);
        // The marker size a board showing the scene has in force.
        gMarkerSizeClass = gSceneHeader.dt009;
        const QString path = m_dir.filePath(name + QStringLiteral(".csv"));
        EXPECT_TRUE(ExportDataFile(path, "Tactics"));
        return ReadFile(path);
    }

    // A written file opened as a new scene (named, saved at once) and
    // written again from the database.
    QByteArray ReopenedAndExported(const QByteArray& file, const QString& name)
    {
        const QString path = m_dir.filePath(name + QStringLiteral("-in.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
        f.close();
        // Opened in the theme the scene came from, whose key and list the
        // new scene takes.
        gSelCategoryKey = Trim(gSceneHeader.dt032);
        gSelThemeList = Trim(gSceneHeader.dt033);
        EXPECT_EQ(OpenDataFile(m_form, path), 1) << dialogs.messages.join(u'|').toStdString();
        return ExportedFromDatabase(Trim(gSceneHeader.Scene_ID), name + QStringLiteral("-out"));
    }

    test::TempRoots roots;
    NamingDialogs dialogs;
    test::QuietListWindow m_form;
    QTemporaryDir m_dir;
};

// Copies of CornerKick01 made a millisecond apart draw factors of their own
// (their records "120" differ by those factors alone: two copies with the
// same factors write the same records); every copy's file, opened and
// written again, is the same file. Before, about one copy in six came back
// with a position one thousandth off ("-13264.860" as "-13264.861").
TEST_F(DataFileNumbers, EveryCopyOfCornerKick01ReadsBackToTheSameFile)
{
    const QDateTime start(QDate(2026, 12, 15), QTime(9, 30, 0));
    QByteArray first;
    int differingCopies = 0;
    for (int copy = 0; copy < 24; ++copy) {
        SCOPED_TRACE("copy " + std::to_string(copy));
        const QByteArray exported = ExportedCopy(QStringLiteral("CornerKick01"), start.addMSecs(copy));
        ASSERT_EQ(Records(exported, "120").size(), 17 * 15);
        const QByteArray again = ReopenedAndExported(exported, QStringLiteral("copy%1").arg(copy));
        EXPECT_TRUE(Comparable(again) == Comparable(exported))
            << FirstDifference(Comparable(exported), Comparable(again));
        if (copy == 0)
            first = exported;
        else if (Records(exported, "120") != Records(first, "120"))
            ++differingCopies;
    }
    // The factors differ from copy to copy, and with them the stored values.
    EXPECT_GT(differingCopies, 0);

    // Two copies whose factors are the same write the same records "120"
    // and "220": nothing but the factors makes copies differ.
    const QByteArray twin = ExportedCopy(QStringLiteral("CornerKick01"), start);
    EXPECT_EQ(Records(twin, "17"), Records(first, "17"));
    EXPECT_TRUE(Records(twin, "120") == Records(first, "120"));
    EXPECT_TRUE(Records(twin, "220") == Records(first, "220"));
    EXPECT_EQ(dialogs.messages.filter(QStringLiteral("データ出力が完了しました。")).size(), dialogs.messages.size())
        << dialogs.messages.join(u'|').toStdString();
}

// A scene for the writer and the reader alone: every point 0 to 100 a key
// point, the scaling factors given.
void KeyPointsEverywhere(float fx, float fy, float ff)
{
    test::MakeNewEmptyScene();
    gSceneHeader.dt015 = fx;
    gSceneHeader.dt016 = fy;
    gSceneHeader.dt017 = ff;
    for (int p = 0; p <= 100; ++p)
        gTimePoints[p].dt002 = 1;
    gMarkerSizeClass = gSceneHeader.dt009;
}

// Written, read into a new scene, written again: the same records.
void ExpectWrittenAgainTheSame(const char* what)
{
    const QByteArray written = EncodeDataFile(DataFileRecords("Tactics"));
    DataFileImage image;
    DataFileFault fault;
    ASSERT_TRUE(ReadDataFileBytes(written, &image, &fault)) << what << ": " << fault.Message().toStdString();
    ResetSceneState();
    NewSceneHeader();
    DefaultTeam1Roster();
    DefaultTeam2Roster();
    ImportDataFile(image);
    const QByteArray again = EncodeDataFile(DataFileRecords("Tactics"));
    EXPECT_TRUE(Comparable(again) == Comparable(written))
        << what << ": " << FirstDifference(Comparable(written), Comparable(again));
}

// Positions whose scaled values are hard to read back: the two values of the
// report with factors that wrote them, values half a thousandth from the
// next text, negative ones, the largest the reach allows, zero.
TEST_F(DataFileNumbers, TrickyPositionsReadBackToTheTextWritten)
{
    const struct {
        float factor;
        float x;
        const char* text;  // what the writer makes of it
    } cases[] = {
        {0x1.184978p+1f, -0x1.e49e4p+5f, "-13264.860"},   // factor 2.1897421, x -60.57727
        {0x1.817b96p+1f, -0x1.d8594p+4f, "-8890.735"},    // factor 3.011584, x -29.52179
        {1.0f, 0.0f, "0.000"},
        {1.0f, -0.00001f, "-0.001"},
        {3.9999998f, 500.0f, "200000.000"},  // the factor travels as "4"
        {3.9999998f, -500.0f, "-200000.000"},
        {1.5f, 12.34567f, "1851.850"},
        {2.5f, -52.5f, "-13125.000"},
        {1.25f, 0.0000041f, "0.001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KeyPointsEverywhere(c.factor, c.factor, 1.0f);
        gTeam1Motion(1, 0).dt007 = c.x;
        gTeam1Motion(1, 0).dt008 = -c.x;
        const QList<QByteArray> records = Records(EncodeDataFile(DataFileRecords("Tactics")), "120");
        ASSERT_FALSE(records.isEmpty());
        EXPECT_EQ(records.first().split(',').value(4), '"' + QByteArray(c.text) + '"');
        ExpectWrittenAgainTheSame(c.text);
    }

    // Values within a hundred-millionth of a tie in their last written
    // digit, for several factors.
    for (const float factor : {1.0f, 1.1f, 2.6214399f, 3.3351676f, 3.9999998f}) {
        KeyPointsEverywhere(factor, factor, factor);
        const double scale = double(factor) * kMotionXMultiplier;
        int n = 0;
        for (int p = 0; p <= 100; ++p)
            for (int i = 1; i <= 17; ++i, ++n) {
                // Three decimals and a 5 after them, within the reach.
                const double whole = std::floor(std::fmod(n * 97.3, 490.0 * scale));
                const double text = (n % 2 ? -1 : 1) * (whole + (n % 1000) / 1000.0 + 0.0005);
                gTeam1Motion(i, p).dt007 = float(text / scale);
                gTeam2Motion(i, p).dt008 = float(std::nextafter(text, 0.0) / scale);
            }
        ExpectWrittenAgainTheSame(("factor " + std::to_string(factor)).c_str());
    }
}

// Many random positions and facings over the whole reach, with random
// factors: the writer and the reader agree on every one.
TEST_F(DataFileNumbers, RandomPositionsReadBackToTheTextWritten)
{
    QRandomGenerator random(20261215);
    auto factor = [&] { return float(random.generateDouble() * 3 + 1); };
    for (int round = 0; round < 12; ++round) {
        KeyPointsEverywhere(factor(), factor(), factor());
        for (int p = 0; p <= 100; ++p)
            for (int i = 1; i <= 17; ++i)
                for (SceneGrid<PlayerMotionRec>* team : {&gTeam1Motion, &gTeam2Motion}) {
                    // Most on and around the pitch, some anywhere in the reach.
                    const double reach = random.bounded(4) == 0 ? 500.0 : 70.0;
                    PlayerMotionRec& m = (*team)(i, p);
                    m.dt007 = float((random.generateDouble() * 2 - 1) * reach);
                    m.dt008 = float((random.generateDouble() * 2 - 1) * reach);
                    m.dt011 = short(random.bounded(-720, 721));
                }
        ExpectWrittenAgainTheSame(("round " + std::to_string(round)).c_str());
    }
}

}  // namespace
