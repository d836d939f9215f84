// Opening a scene data file from a list window: header test, whole-file
// check, name question, the immediate save, the window's grid row and texts;
// refusals and a cancelled name leave the scene and the database as they were.
#include "scene/DigitizeTable.h"
#include "platform/AppError.h"
#include "platform/Text.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "store/DataFileExport.h"
#include "store/DataFileImport.h"
#include "store/SceneDatabase.h"
#include "store/SceneGridRows.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "platform/Dialogs.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "support/WriteFailures.h"
#include "viewer/DataSelect.h"
#include "support/ProgramState.h"
#include "support/ReadFaults.h"

#include <QFile>
#include <gtest/gtest.h>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>

using namespace kv;

namespace {

class FakeGrid final : public GridCells {
public:
    int Rows() const override { return m_rows; }
    int Cols() const override { return kSceneGridColumns; }
    void SetRows(int rows) override { m_rows = rows; }
    // The column count is fixed at kSceneGridColumns, which also bounds the writes in
    // SetTextMatrix, so a request to change it is ignored.
    void SetCols(int) override {}
    QString TextMatrix(int row, int col) const override
    {
        // find() rather than operator[] keeps this usable in a const method and adds no cell on a
        // read. A read outside the grid gives a null string, while a write there throws.
        auto it = m_cells.find({row, col});
        return it == m_cells.end() ? QString() : it->second;
    }
    void SetTextMatrix(int row, int col, const QString& text) override
    {
        // A row has to exist before it is filled: with 3 rows a write to row 3 throws, and passes
        // only after SetRows(4) or AddItem. Code that writes its texts before adding the row
        // therefore fails the test.
        if (row < 0 || row >= m_rows || col < 0 || col >= kSceneGridColumns)
            throw AppError(30009, QStringLiteral("Invalid row value"));
        m_cells[{row, col}] = text;
    }
    // The post-increment writes at the old row count and then grows the grid: with 3 rows the text
    // lands in row 3, column 0, and Rows() becomes 4. The text is stored whole in column 0, not
    // split over columns.
    void AddItem(const QString& text) override { m_cells[{m_rows++, 0}] = text; }

private:
    int m_rows = 3;  // captions and two scenes
    std::map<std::pair<int, int>, QString> m_cells;
};

// Answers name questions from a queue (an empty queue cancels) and records
// every question and message.
class NameDialogs final : public DialogService {
public:
    // Registers itself as the program's dialog service for as long as it lives; the destructor
    // puts back nullptr. Two of these alive at once would undo each other's registration.
    NameDialogs() { SetDialogs(this); }
    ~NameDialogs() override { SetDialogs(nullptr); }

    // Answers are taken from the front. An entry of nullopt cancels just as an empty queue does,
    // so a question repeated after blank answers ends once the answers run out.
    std::deque<std::optional<QString>> inputAnswers;
    QStringList messages, messageTitles, prompts, inputTitles, defaults;

    MsgResult Message(const QString& text, MsgButtons, const QString& title) override
    {
        messages << text;
        messageTitles << title;
        return MsgResult::Ok;
    }
    // The question is recorded before an answer is looked for, so a cancelled question counts in
    // prompts too.
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        prompts << prompt;
        inputTitles << title;
        defaults << defaultText;
        if (inputAnswers.empty())
            return std::nullopt;
        std::optional<QString> a = inputAnswers.front();
        inputAnswers.pop_front();
        return a;
    }
    // File and colour choices answer with nothing chosen; the tests hand the path straight to
    // OpenDataFile.
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> Color(const QColor&) override { return std::nullopt; }
};

// Keeps whatever the opening code sends to the list window. The strings start out null and
// framesShown false, so a test can tell a window that was left alone from one that was given
// texts.
class FakeListWindow final : public DataFileListWindow {
public:
    GridCells& SceneGrid() override { return grid; }
    void SetSceneText(const QString& t) override { scene = t; }
    void SetKadaiText(const QString& t) override { kadai = t; }
    // at() makes a wrong index throw instead of writing past the five texts. A negative index
    // becomes a huge size_t in the cast and throws as well.
    void SetExpText(int i, const QString& t) override { exp.at(static_cast<size_t>(i)) = t; }
    void SetInfText(int i, const QString& t) override { inf.at(static_cast<size_t>(i)) = t; }
    void ShowSceneFrames() override { framesShown = true; }

    FakeGrid grid;
    QString scene, kadai;
    std::array<QString, 5> exp, inf;
    bool framesShown = false;
};

// The table name is pasted into the SQL text, so pass fixed names only. A count(*) query yields
// one row even for an empty table, which is why the result of Next() is not looked at.
int CountRows(const QString& table)
{
    SceneCursor c = gUserDb.Select("SELECT count(*) AS n FROM " + table);
    c.Next();
    return c.Value("n").toInt();
}

// Sums the nine tables listed here. Counts cannot be negative, so a sum of 0 means that none of
// them holds a row, which is how the tests show that no part of a scene was saved.
int CountAllRows()
{
    int n = 0;
    for (const char* t : {"PwData05Tbl01", "PwData05Tbl02", "PwData05Tbl03", "PwData05Tbl04", "PwData05Tbl05",
                          "PwData05Tbl06", "PwData05Tbl07", "PwData05Tbl08", "Space"})
        n += CountRows(t);
    return n;
}

// Snapshot of the scene globals. The member initialisers read the globals at the moment the object
// is made, so declare it after the scene is set up and before the call under test. It covers the
// tables named here; a further table needs both a member and a comparison in ExpectCurrent.
struct SceneCopy {
    SceneHeader header = gSceneHeader;
    SceneArray<TimePointRec> times = gTimePoints;
    SceneArray<FrameNoteRec> notes = gFrameNotes;
    SceneArray<PlayerHeaderRec> roster1 = gTeam1Header;
    SceneGrid<PlayerMotionRec> motion2 = gTeam2Motion;
    SceneGrid<SpaceRec> spaces = gSpaces;
    short size1 = gTeam1Size, size2 = gTeam2Size, marker = gMarkerSizeClass;
    int color1 = gTeamColor1;

    // Compares the globals with the snapshot. The ASSERTs in the loops leave this function at the
    // first difference, so one wrong table does not print thousands of failures; the later
    // comparisons are then skipped, but the calling test goes on.
    void ExpectCurrent() const
    {
        EXPECT_EQ(gSceneHeader, header);
        // The bounds are inclusive: points 0 to 100, spaces 0 to 10, players 0 to 30. The marks
        // SetUp leaves at point 55, for space 3 and player 4, lie inside them.
        for (int p = 0; p <= 100; ++p) {
            ASSERT_EQ(gTimePoints[p], times[p]) << p;
            ASSERT_EQ(gFrameNotes[p], notes[p]) << p;
            for (int s = 0; s <= 10; ++s)
                ASSERT_EQ(gSpaces(s, p), spaces(s, p)) << s << "@" << p;
            for (int n = 0; n <= 30; ++n)
                ASSERT_EQ(gTeam2Motion(n, p), motion2(n, p)) << n << "@" << p;
        }
        for (int n = 0; n <= 30; ++n)
            EXPECT_EQ(gTeam1Header[n], roster1[n]) << n;
        EXPECT_EQ(gTeam1Size, size1);
        EXPECT_EQ(gTeam2Size, size2);
        EXPECT_EQ(gMarkerSizeClass, marker);
        EXPECT_EQ(gTeamColor1, color1);
    }
};

// Each test starts with a sound data file at path and a different scene in the globals, so that
// both leftovers of the old scene and damage to it show. The members are built before SetUp runs:
// the temporary roots and the recording dialogs are already in place when the databases are
// opened.
class DataFileOpenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kv::test::ResetProgramState();
        OpenDatabases();
        gMenuArea = "Senjutu";
        gGameCategory = 11;
        gInstallationId = "K1234ABCD";
        gIdSettingsLoaded = true;
        // The highest scene number in use, so the first scene opened gets number 9 and a second
        // one 10.
        gMaxSceneNumber = 8;
        gSelCategoryKey = "Basic";
        gSelThemeList = "Basic,Side";
        path = m_roots.base() + "/scene.csv";
        // The file has to be written first: WriteSceneFile builds its scene in the same globals
        // that hold the shown scene, and would wipe the scene set up below.
        WriteSceneFile(path, "Tactics");
        // The scene shown before the file is opened: something else entirely.
        ResetSceneState();
        NewSceneHeader();
        gSceneHeader.Scene_ID = "GmScShownBefore";
        gSceneHeader.dt023 = PadTo("shown before", 60);
        gTimePoints[0].dt002 = 1;
        // The file has key points at 0, 30 and 60 only. A key mark still standing at 55 after an
        // opening can therefore only come from this scene.
        gTimePoints[55].dt002 = 1;
        gFrameNotes[55].dt002 = "kept note";
        gSpaces(3, 55).Space_X1 = 12.5f;
        DefaultTeam1Roster();
        gTeam2Motion(4, 55).dt007 = -7.5f;
        // Differs from the 17 players in the file, so a size that was not taken over from the file
        // is noticed.
        gTeam1Size = 11;
        gMarkerSizeClass = 1;
        gTeamColor1 = 0x111111;
        gDigitizePicPath[0] = "photo-of-the-scene-before.jpg";
        gDigitizeTbl[0][0] = 0;
        // Set once more after ResetSceneState and NewSceneHeader, so these values hold whatever
        // those two calls reset.
        gMaxSceneNumber = 8;
        gSelCategoryKey = "Basic";
        gSelThemeList = "Basic,Side";
        gInstallationId = "K1234ABCD";
        gIdSettingsLoaded = true;
        // Drops anything told while setting up, so a test counts only the messages of its own
        // calls.
        dialogs.messages.clear();
    }
    void TearDown() override
    {
        // Runs while the members still exist; the dialogs are unregistered and the temporary roots
        // released only afterwards, in reverse order of declaration.
        kv::test::ResetProgramState();
    }

    // A scene with key points 0, 30 and 60 written as a data file; with
    // sectionStart above 0 that key point starts a second section.
    static void WriteSceneFile(const QString& file, const QString& kind, int sectionStart = 0)
    {
        // Starts from an empty scene and leaves the written one in the globals, so a caller that
        // needs another scene on show has to build it after this call.
        ResetSceneState();
        NewSceneHeader();
        DefaultTeam1Roster();
        DefaultTeam2Roster();
        // The blanks around the name are deliberate: the name question must offer it trimmed,
        // without these and without the padding to 60.
        gSceneHeader.dt023 = PadTo(QString::fromUtf8("  逆サイドへの展開 "), 60);
        gSceneHeader.dt024 = PadTo(QString::fromUtf8("展開"), 60);
        gSceneHeader.dt025 = QString::fromUtf8("説明");
        gSceneHeader.dt041 = QString::fromUtf8("備考");
        gSceneHeader.dt009 = 3;
        gSceneHeader.dt015 = 1.5f;
        gSceneHeader.dt016 = 2.5f;
        gSceneHeader.dt017 = 3.5f;
        for (int p : {0, 30, 60}) {
            gTimePoints[p].dt002 = 1;
            // Gives 0, 15 and 30 at points 0, 30 and 60, an even course whose values between the
            // key points are easy to foretell.
            gBallFrames[p].dt003 = p * 0.5f;
            for (int n = 1; n <= 17; ++n) {
                // Gives each player a different value at each key point: player 1 has -8.0 at
                // point 0 and -0.5 at point 30, player 17 has 23.0 at point 60. Mixed-up players
                // or points would show.
                gTeam1Motion(n, p).dt007 = n - 9.0f + p * 0.25f;
                gTeam1Motion(n, p).dt011 = static_cast<short>(n * 10);
                gTeam2Motion(n, p).dt008 = 9.0f - n;
            }
        }
        gSpaces(1, 30).Space_Disp = 1;
        if (sectionStart > 0)
            gTimePoints[sectionStart].dt006 = 1;
        // A failed ASSERT here leaves only this helper. The calling test carries on with whatever
        // file is at the path.
        ASSERT_TRUE(ExportDataFile(file, kind));
    }

    test::TempRoots m_roots;
    NameDialogs dialogs;
    FakeListWindow form;
    QString path;
};

TEST_F(DataFileOpenTest, OpensNamesAndSavesTheSceneAtOnce)
{
    // The first answer is blank and must bring the question up again; the second has leading
    // blanks, which the header keeps and the grid drops.
    dialogs.inputAnswers = {QString("   "), QString::fromUtf8("  私の展開")};
    ASSERT_EQ(OpenDataFile(form, path), 1);

    // Asked until the answer was not blank, with the imported name offered.
    ASSERT_EQ(dialogs.prompts, (QStringList{"名称を入力してください", "名称を入力してください"}));
    // The title follows gMenuArea, set to "Senjutu" in SetUp; the "Sakusen" area has a title of
    // its own.
    EXPECT_EQ(dialogs.inputTitles.last(), "戦術分析の名称");
    EXPECT_EQ(dialogs.defaults.last(), QString::fromUtf8("逆サイドへの展開"));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();

    const SceneHeader& h = gSceneHeader;
    EXPECT_EQ(h.dt023, PadTo(QString::fromUtf8("  私の展開"), 60));
    // The installation id from SetUp is part of the scene's id, directly after "GmSc".
    EXPECT_TRUE(h.Scene_ID.startsWith("GmScK1234ABCD"));
    EXPECT_EQ(h.dt001, 9);
    EXPECT_EQ(h.dt032, "Basic");
    EXPECT_EQ(gDataSource, 3);
    EXPECT_EQ(gReadOnlyScene, 0);
    EXPECT_EQ(gMarkerSizeClass, 3);
    EXPECT_EQ(gTeamColor1, h.dt011);
    EXPECT_EQ(gTeam1Size, 17);
    // Nothing of the scene shown before stays: no key point, no photo.
    EXPECT_EQ(gTimePoints[55].dt002, 0);
    EXPECT_TRUE(gDigitizePicPath[0].isEmpty());
    EXPECT_TRUE(gDigitizeFilePath.isEmpty());

    // The window: a new grid row, the texts, the frames.
    EXPECT_EQ(form.grid.Rows(), 4);
    EXPECT_EQ(form.grid.TextMatrix(3, 0), "9");
    EXPECT_EQ(form.grid.TextMatrix(3, 2), QString::fromUtf8("私の展開"));
    EXPECT_EQ(form.grid.TextMatrix(3, 19), "Tactics");
    EXPECT_EQ(gMaxSceneNumber, 9);
    EXPECT_EQ(form.scene, PadTo(QString::fromUtf8("  私の展開"), 60));
    EXPECT_EQ(form.kadai, PadTo(QString::fromUtf8("展開"), 60));
    EXPECT_EQ(form.exp[0], QString::fromUtf8("説明"));
    EXPECT_EQ(form.inf[4], QString::fromUtf8("備考"));
    EXPECT_TRUE(form.framesShown);
    // The motion was recomputed between the key points.
    EXPECT_NEAR(gBallFrames[15].dt003, 7.5f, 1e-3);

    // Saved at once: one header and the rows of three key points.
    EXPECT_EQ(CountRows("PwData05Tbl01"), 1);
    EXPECT_EQ(CountRows("PwData05Tbl04"), 3);
    // Two teams of 17 players make 34 rows; the motion table below holds one row per player and
    // key point, 34 * 3 = 102.
    EXPECT_EQ(CountRows("PwData05Tbl03"), 34);
    EXPECT_EQ(CountRows("PwData05Tbl06"), 34 * 3);
    EXPECT_EQ(CountRows("Space"), 5 * 3);
    EXPECT_EQ(CountRows("PwData05Tbl07"), 10);
    EXPECT_EQ(CountRows("PwData05Tbl08"), 16);

    // A second opening of the same file is a second scene.
    const QString firstId = h.Scene_ID;
    dialogs.inputAnswers = {QString("again")};
    ASSERT_EQ(OpenDataFile(form, path), 1);
    EXPECT_NE(gSceneHeader.Scene_ID, firstId);
    EXPECT_EQ(gSceneHeader.dt001, 10);
    EXPECT_EQ(CountRows("PwData05Tbl01"), 2);
}

TEST_F(DataFileOpenTest, SavedSceneLoadsBackAsItWasImported)
{
    dialogs.inputAnswers = {QString("reload")};
    ASSERT_EQ(OpenDataFile(form, path), 1);
    // What the opening left in memory is copied as the yardstick, because the globals are cleared
    // before the scene is read back from the database.
    const SceneGrid<PlayerMotionRec> motion1 = gTeam1Motion;
    const SceneArray<PlayerHeaderRec> roster2 = gTeam2Header;
    const SceneArray<BallFrameRec> ball = gBallFrames;

    ResetSceneState();
    gInstallationId = "K1234ABCD";
    gIdSettingsLoaded = true;
    SceneCursor c = gUserDb.Select("SELECT * FROM PwData05Tbl01");
    ASSERT_TRUE(c.Next());
    const QString id = c.Value("Scene_ID").toString();
    // Fills gSceneList, which counts from 1; the single scene saved above is entry 1, and its
    // header is put in place before LoadScene reads the rest.
    LoadSceneHeaders(" ", 0);
    ASSERT_EQ(gSceneCount, 1);
    gSceneHeader = gSceneList[1];
    LoadScene(gUserDb, id, 17);
    EXPECT_EQ(Trim(gSceneHeader.dt023), "reload");
    // Only the rows of points 0, 30 and 60 were saved. Point 15 can match only if loading works
    // out the motion between key points as the import did.
    for (int p : {0, 15, 30, 60}) {
        EXPECT_NEAR(gBallFrames[p].dt003, ball[p].dt003, 1e-4) << p;
        for (int n = 1; n <= 17; ++n) {
            EXPECT_NEAR(gTeam1Motion(n, p).dt007, motion1(n, p).dt007, 1e-3) << n << "@" << p;
            EXPECT_EQ(gTeam1Motion(n, p).dt011, motion1(n, p).dt011) << n << "@" << p;
        }
    }
    // Trimmed on both sides, so a difference in padding alone does not count.
    for (int n = 1; n <= 17; ++n)
        EXPECT_EQ(Trim(gTeam2Header[n].dt006), Trim(roster2[n].dt006)) << n;
}

// The file does not carry the sections marker: the scene is stored with the
// one its save stores, so the data selection lists it at the same levels
// before and after its first save.
TEST_F(DataFileOpenTest, ImportedSceneKeepsItsListsWhenSavedOver)
{
    struct Case {
        const char* what;
        int sectionStart;
        short marker;
        bool listedAtLevelOne;
    };
    const Case cases[] = {
        {"a section starts at point 30", 30, 2, false},
        {"one section", 0, 0, true},
    };
    // SceneEntryListed is asked at this level, the one listedAtLevelOne in the cases stands for.
    gOperationLevel = 1;
    for (const Case& c : cases) {
        WriteSceneFile(path, "Tactics", c.sectionStart);
        dialogs.inputAnswers = {QString::fromUtf8(c.what)};
        ASSERT_EQ(OpenDataFile(form, path), 1) << c.what;
        const QString id = gSceneHeader.Scene_ID;
        // Reads the headers from the database again at each call, so the checks see the stored row
        // and not the scene in memory. The search goes by id because the scene of the first case
        // is still stored when the second runs. ASSERT cannot be used in a lambda that returns a
        // value, hence the recorded failure and an empty entry.
        auto stored = [&] {
            LoadSceneHeaders(" ", 0);
            for (short i = 1; i <= gSceneCount; ++i)
                if (Trim(gSceneList[i].Scene_ID) == Trim(id))
                    return gSceneList[i];
            ADD_FAILURE() << c.what << ": no header row";
            return SceneListEntry{};
        };
        const SceneListEntry imported = stored();
        EXPECT_EQ(imported.dt042, c.marker) << c.what;
        EXPECT_EQ(SceneEntryListed(imported), c.listedAtLevelOne) << c.what;

        // Saves the scene that was just opened over its own row, unchanged: the marker and the
        // listing must come out the same as straight after the import.
        ASSERT_TRUE(OverwriteScene()) << c.what;
        const SceneListEntry saved = stored();
        EXPECT_EQ(saved.dt042, c.marker) << c.what;
        EXPECT_EQ(SceneEntryListed(saved), c.listedAtLevelOne) << c.what;
    }
}

TEST_F(DataFileOpenTest, BoardAreaAsksForAStrategyDiagramName)
{
    // The file kind and the menu area have to go together: the same kind of file is refused in the
    // "Senjutu" area, as the strategy-board case in BadFilesAreRefusedBeforeTheSceneIsTouched
    // shows.
    WriteSceneFile(path, "Tboard");
    gMenuArea = "Sakusen";
    dialogs.inputAnswers = {QString("diagram")};
    ASSERT_EQ(OpenDataFile(form, path), 1);
    EXPECT_EQ(dialogs.inputTitles.last(), "作戦図の名称");
    EXPECT_EQ(form.grid.TextMatrix(3, 19), "Tboard");
    EXPECT_TRUE(gSceneHeader.Game_ID.startsWith("GameTboard"));
}

TEST_F(DataFileOpenTest, CancelledNameRestoresTheSceneAndSavesNothing)
{
    // Taken before the opening. The imported name is offered in the question, so by then the file
    // has been read, and a cancel has to bring the old scene back.
    const SceneCopy before;
    // The blank answer brings a second question and the empty optional cancels that one, which
    // gives the two prompts expected below.
    dialogs.inputAnswers = {QString(""), std::nullopt};
    EXPECT_EQ(OpenDataFile(form, path), 0);
    EXPECT_EQ(dialogs.prompts.size(), 2);
    before.ExpectCurrent();
    EXPECT_EQ(CountAllRows(), 0);
    EXPECT_EQ(gDigitizePicPath[0], "photo-of-the-scene-before.jpg");
    EXPECT_EQ(form.grid.Rows(), 3);
    EXPECT_FALSE(form.framesShown);
    EXPECT_TRUE(form.scene.isNull());
}

TEST_F(DataFileOpenTest, BadFilesAreRefusedBeforeTheSceneIsTouched)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return at the end of each line, so joining
    // with a line feed gives the original bytes back.
    const QList<QByteArray> lines = f.readAll().split('\n');
    f.close();
    auto joined = [](QList<QByteArray> l) { return l.join('\n'); };
    // Swaps the first line whose first field is exactly the given code; the closing quote and
    // comma keep "6" from matching "60". The carriage return is put back to match the other lines.
    // If no line has the code the file stays sound, and the case fails because the file is opened.
    auto replaced = [&](const char* code, const QByteArray& line) {
        QList<QByteArray> l = lines;
        for (QByteArray& x : l)
            if (x.startsWith(QByteArray("\"") + code + "\",")) {
                x = line + "\r";
                break;
            }
        return joined(l);
    };
    const QByteArray whole = joined(lines);
    // The file up to the line of a record (cut at the end of the line before).
    auto cutBefore = [&](const QByteArray& line) {
        const qsizetype at = whole.indexOf(line);
        EXPECT_GT(at, 0) << line.constData();
        return whole.left(at);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* message;  // start of the message
    };
    // Each case spoils one thing in the sound file. Player 999 and point 150 lie beyond the 0 to
    // 30 and 0 to 100 that SceneCopy walks. The binary case gives its length, 13, because its
    // first byte is zero and would otherwise end the string. Padding by a full kDataFileByteCap
    // puts a file above the cap whatever its own size. Only the start of the message is compared,
    // since a reason may follow it.
    const Case cases[] = {
        {"truncated file", whole.left(whole.size() * 2 / 3), "データファイルが間違っています。"},
        // Cut between two link lines, at the end of a line: the file ends
        // with a link line all the same.
        {"cut after link line 0", cutBefore("\"510\",\"1\","), "データファイルが間違っています。"},
        {"cut after link line 14", cutBefore("\"510\",\"15\","), "データファイルが間違っています。"},
        {"record of 7 fields", replaced("53", "\"53\",\"Time\",\"30\",\"0\",\"0\",\" \",\" \""),
         "データファイルが間違っています。"},
        {"player number 999", replaced("220", "\"220\",\"999\",\"0\",\"0\",\"0.000\",\"0.000\",\"0\",\"0.00\""),
         "データファイルが間違っています。"},
        {"point 150", replaced("60", "\"60\",\"Ball\",\"150\",\"0\",\"0.000\",\"0.000\",\"0\",\"0\""),
         "データファイルが間違っています。"},
        {"scale factor 0", replaced("17", "\"17\",\"0\",\"1\",\"1\",\"11\",\"105\",\"68\",\" \""),
         "データファイルが間違っています。"},
        {"binary file", QByteArray("\x00\x01\x02\xff\xfe\x89PNG\r\n\x1a\n", 13), "データファイルが間違っています。"},
        {"strategy-board file", replaced("10", "\"10\",\"Korvanta\",\"Brightmoor\",\"Tboard\",\"Ver=3.12\",\"G\",\"S\",\"1\""),
         "作戦図のファイルを開こうとしています。"},
        {"ball 1E+8 m away", replaced("60", "\"60\",\"Ball\",\"0\",\"0\",\"1E+8\",\"0.000\",\"0\",\"0\""),
         "データファイルが間違っています。"},
        // Above the size cap: the header test still speaks first.
        {"file above the size cap", whole + QByteArray(kDataFileByteCap, '\n'),
         "データファイルが間違っています。\nファイルが大きすぎます"},
        {"strategy-board file above the size cap",
         replaced("10", "\"10\",\"Korvanta\",\"Brightmoor\",\"Tboard\",\"Ver=3.12\",\"G\",\"S\",\"1\"")
             + QByteArray(kDataFileByteCap, '\n'),
         "作戦図のファイルを開こうとしています。"},
    };
    for (const Case& c : cases) {
        QFile out(path);
        // The case replaces the file at path; Truncate keeps no tail of a longer case before it.
        // The spoilt bytes were all made from the sound file beforehand, so the cases do not build
        // on each other.
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        const SceneCopy before;
        dialogs.messages.clear();
        dialogs.prompts.clear();
        EXPECT_EQ(OpenDataFile(form, path), 0) << c.what;
        ASSERT_EQ(dialogs.messages.size(), 1) << c.what;
        EXPECT_TRUE(dialogs.messages[0].startsWith(QString::fromUtf8(c.message)))
            << c.what << ": " << dialogs.messages[0].toStdString();
        EXPECT_EQ(dialogs.messageTitles[0], "コルヴァンタ") << c.what;
        // No name was asked for: the refusal has to come before the question.
        EXPECT_TRUE(dialogs.prompts.isEmpty()) << c.what;
        before.ExpectCurrent();
        EXPECT_EQ(CountAllRows(), 0) << c.what;
        EXPECT_EQ(form.grid.Rows(), 3) << c.what;
    }
    // A missing file says so too.
    dialogs.messages.clear();
    EXPECT_EQ(OpenDataFile(form, m_roots.base() + "/none.csv"), 0);
    EXPECT_EQ(dialogs.messages.size(), 1);
}

// A file that cannot be opened is named with the cause: one taken away
// after it was chosen, one no one may read (an ordinary user's case: the
// administrator reads it all the same). The scene shown stays.
TEST_F(DataFileOpenTest, AFileThatCannotBeOpenedIsNamedWithTheCause)
{
    const SceneCopy before;
    for (const test::ReadCauseRow& row : test::CausesAReadFails()) {
        SCOPED_TRACE(row.name);
        const QString file = m_roots.base() + "/chosen.csv";
        // QFile::copy does not overwrite an existing file, so the copy left by the previous row
        // has to go first.
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(path, file));
        row.put(file);
        // Tries whether the cause works for this user at all. If the file still opens, there is no
        // failure to be told and the row is skipped, not failed.
        if (QFile(file).open(QIODevice::ReadOnly)) {
            std::printf("[ SKIPPED  ] %s: the file can be read here (an administrator)\n", row.name);
            continue;
        }
        const QString named = QString::fromUtf8("ファイルを開けませんでした。\r\n\r\n「%1」").arg(file);
        dialogs.messages.clear();
        EXPECT_EQ(OpenDataFile(form, file), 0);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(named) && dialogs.messages[0].contains(QString::fromUtf8(row.words)))
            << dialogs.messages[0].toStdString();
        dialogs.messages.clear();
        // The header test must not mistake an unreadable file for a wrong one: it answers -1 and
        // names the file itself, while ReadDataFile below hands the text back in the fault.
        EXPECT_EQ(CheckDataFileHeader(file), -1);
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(named)) << dialogs.messages[0].toStdString();
        DataFileImage image;
        DataFileFault fault;
        EXPECT_FALSE(ReadDataFile(file, &image, &fault));
        EXPECT_TRUE(fault.Message().contains(named)) << fault.Message().toStdString();
        before.ExpectCurrent();
        // Gives the owner access again, so removing the file for the next row does not depend on
        // how the platform treats files without it.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    }
}

// A read of the chosen file that fails below the program (a disk's error,
// once or from then on, after a read that gave part of the file) is told as
// a read of that file that failed, with its cause, on every road that reads
// it: what was read before is no file and nothing is imported. Reads that
// give part of what was asked are no end of the file: the file is read whole.
TEST_F(DataFileOpenTest, AReadThatFailsIsToldAndNothingIsImported)
{
    const QString told = QString::fromUtf8("ファイルを読み込めませんでした。\r\n\r\n「%1」の読み書きで、ディスクのエラーが起きました。")
                             .arg(path);
    const SceneCopy before;
    for (const test::ReadFaultRow& row : test::ReadFaults()) {
        SCOPED_TRACE(row.name);
        dialogs.messages.clear();
        {
            // Each road gets a fault object of its own, in a block of its own. A fault that
            // strikes once would otherwise be used up by the first road, and the checks after the
            // block run without it.
            const test::ReadFault fault(path, row);
            EXPECT_EQ(OpenDataFile(form, path), 0);
        }
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(told)) << dialogs.messages[0].toStdString();
        EXPECT_EQ(dialogs.messageTitles[0], "コルヴァンタ");
        EXPECT_TRUE(dialogs.prompts.isEmpty());
        before.ExpectCurrent();
        EXPECT_EQ(CountAllRows(), 0);
        EXPECT_EQ(form.grid.Rows(), 3);

        dialogs.messages.clear();
        {
            const test::ReadFault fault(path, row);
            EXPECT_EQ(CheckDataFileHeader(path), -1);
        }
        ASSERT_EQ(dialogs.messages.size(), 1);
        EXPECT_TRUE(dialogs.messages[0].startsWith(told)) << dialogs.messages[0].toStdString();

        DataFileImage image;
        DataFileFault fault;
        {
            const test::ReadFault readFault(path, row);
            EXPECT_FALSE(ReadDataFile(path, &image, &fault));
        }
        EXPECT_TRUE(fault.Message().startsWith(told)) << fault.Message().toStdString();
        // Part of the file may have been read before the failure; none of it may be handed on as
        // records.
        EXPECT_TRUE(image.records.isEmpty());
    }

    // Here no read fails, each one just gives at most 100 bytes. The row count at the end equals
    // that of an ordinary opening, so the last part of the file was not lost.
    const test::ReadFault shortReads(path, {"reads of 100 bytes", 0, false, 100});
    dialogs.messages.clear();
    dialogs.inputAnswers = {QString("read in parts")};
    ASSERT_EQ(OpenDataFile(form, path), 1);
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join("|").toStdString();
    EXPECT_EQ(CountRows("PwData05Tbl08"), 16);
}

TEST_F(DataFileOpenTest, FailedSaveRestoresTheSceneAndSaysSo)
{
    const SceneCopy before;
    // With this table gone the save cannot write the players' motion, so it fails after the file
    // was accepted and the name given.
    gUserDb.Exec("DROP TABLE PwData05Tbl06");
    dialogs.inputAnswers = {QString("name")};
    EXPECT_EQ(OpenDataFile(form, path), 0);
    ASSERT_FALSE(dialogs.messages.isEmpty());
    // The database is named: the save's rows could not be written there.
    EXPECT_TRUE(test::ToldSaveFailedNaming(QStringList{dialogs.messages.last()}, gUserDbPath));
    before.ExpectCurrent();
    // Neither header nor time point rows may remain from the failed save. The tables are counted
    // singly because CountAllRows also asks for the dropped one.
    EXPECT_EQ(CountRows("PwData05Tbl01"), 0);
    EXPECT_EQ(CountRows("PwData05Tbl04"), 0);
    EXPECT_EQ(form.grid.Rows(), 3);
}

}  // namespace
