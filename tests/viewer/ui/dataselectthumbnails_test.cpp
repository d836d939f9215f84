#include "viewer/ui/frmTacticsSubMenu.h"

#include "platform/Cp932.h"
#include "platform/Text.h"
#include "platform/ui/Forms.h"
#include "scene/PitchView.h"
#include "scene/SceneModel.h"
#include "scene/SceneState.h"
#include "app/AppState.h"
#include "app/NavState.h"
#include "app/ErrorReport.h"
#include "app/ShellHooks.h"
#include "store/RowIO.h"
#include "store/SceneHeaderRows.h"
#include "store/SceneDatabase.h"
#include "store/SceneLoad.h"
#include "store/SceneSave.h"
#include "store/SceneSchema.h"
#include "store/StoreState.h"
#include "store/ui/TableGridCells.h"
#include "render/ui/PictureBox.h"
#include "support/DataSelectWorld.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"
#include "viewer/DataSelect.h"
#include "viewer/ThemeMenu.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QAbstractButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace kv;
using test::cell;
using test::clickRow;
using test::scrollThrough;
using test::rowOf;

void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class BoardStandIn : public QWidget {
public:
    QString sceneId = Trim(gSceneHeader.Scene_ID);
};

struct SceneInMemory {
    QString id;
    float f15 = 0, f16 = 0, f17 = 0;
    std::vector<PlayerHeaderRec> r1, r2;
    std::vector<PlayerMotionRec> m1, m2;
};

SceneInMemory inMemory()
{
    SceneInMemory s;
    s.id = Trim(gSceneHeader.Scene_ID);
    s.f15 = gSceneHeader.dt015;
    s.f16 = gSceneHeader.dt016;
    s.f17 = gSceneHeader.dt017;
    for (int i = 1; i <= 17; ++i) {
        s.r1.push_back(gTeam1Header[i]);
        s.r2.push_back(gTeam2Header[i]);
        for (int p = 0; p <= 10; ++p) {
            s.m1.push_back(gTeam1Motion(i, p));
            s.m2.push_back(gTeam2Motion(i, p));
        }
    }
    return s;
}

// The scene in memory as text: id, scaling factors, rosters and the first
// points of both teams. A built-in scene gets new player ids at each build:
// without `playerIds` they are left out.
QStringList memoryText(bool playerIds = true)
{
    const SceneInMemory m = inMemory();
    QStringList out;
    out << m.id << QString::number(m.f15) << QString::number(m.f16) << QString::number(m.f17);
    const auto player = [&](const PlayerHeaderRec& r) {
        return r.Scene_ID + u'/' + (playerIds ? r.dt001 : QString()) + u'/' + r.dt006 + u'/' + QString::number(r.dt018);
    };
    for (const auto& r : m.r1)
        out << player(r);
    for (const auto& r : m.r2)
        out << player(r);
    for (const auto& x : m.m1)
        out << QString::number(x.dt007) + u',' + QString::number(x.dt008) + u',' + QString::number(x.dt023);
    for (const auto& x : m.m2)
        out << QString::number(x.dt007) + u',' + QString::number(x.dt008) + u',' + QString::number(x.dt023);
    return out;
}

// A press and release of the mouse on a picture, as the user's.
void clickPicture(PictureBox* p)
{
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, p->rect().center());
}

// Every (column=value) of the rows of one scene's table, sorted, without the scene and player ids.
QStringList storedRows(const QString& table, const QString& id)
{
    QStringList rows;
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE RTRIM(Scene_ID) = ? ;"),
                                   {id});
    const QStringList names = gUserDb.ColumnNames(table);
    while (c.Next()) {
        QString row;
        for (int i = 0; i < names.size(); ++i) {
            if (names[i] == u"Scene_ID" || (table == u"PwData05Tbl03" && names[i].endsWith(u"dt001")))
                continue;
            row += names[i] + u'=' + Trim(c.ValueAt(i).toString()) + u';';
        }
        rows << row;
    }
    rows.sort();
    return rows;
}

QStringList storedHeader(const QString& id, const QStringList& skip = {})
{
    QStringList out;
    SceneCursor c = gUserDb.Select(QStringLiteral("SELECT * FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = ? ;"), {id});
    const QStringList names = gUserDb.ColumnNames(QStringLiteral("PwData05Tbl01"));
    while (c.Next())
        for (int i = 0; i < names.size(); ++i)
            if (!skip.contains(names[i], Qt::CaseInsensitive))
                out << names[i] + u'=' + Trim(c.ValueAt(i).toString());
    return out;
}

class SelectedSceneAfterThumbnails : public ::testing::Test {
protected:
    void SetUp() override { test::EnterDataSelectWorld([] { return new BoardStandIn; }); }
    void TearDown() override { test::LeaveDataSelectWorld(); }
    frmTacticsSubMenu* open(short view)
    {
        SetDataSelectView(view);
        return qobject_cast<frmTacticsSubMenu*>(forms::Show(QStringLiteral("frmTacticsSubMenu")));
    }
    // Own copies of the built-in lesson, each with its players named after it
    // and its point 0 moved, so that no two look alike.
    QStringList makeOwnScenes(int count)
    {
        frmTacticsSubMenu* w = open(0);
        QStringList ids;
        for (int k = 0; k < count; ++k) {
            clickRow(w, rowOf(w, QStringLiteral("System25301")));
            const QString tag = QString(QChar(u'A' + k));
            dialogs.inputAnswers.push_back(QStringLiteral("Scene ") + tag);
            w->btnCopy->click();
            const QString id = cell(w, gSelGridRow, 17);
            ids << id;
            gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl03 SET PwData05Tbl03_dt006 = '%1さん' || PwData05Tbl03_dt003,"
                                        " PwData05Tbl03_dt018 = %2 WHERE RTRIM(Scene_ID) = '%3'")
                             .arg(tag)
                             .arg(k == 0 ? 1 : 2)
                             .arg(id));
            gUserDb.Exec(QStringLiteral("UPDATE PwData05Tbl06 SET PwData05Tbl06_dt007 = PwData05Tbl06_dt007 + %1"
                                        " WHERE RTRIM(Scene_ID) = '%2'")
                             .arg(k * 7)
                             .arg(id));
            NoteSceneRowsChanged(id);
        }
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        return ids;
    }
    // The grid scrolled down a step at a time to its end.
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
};

enum class Road {
    Control,
    ListThenImage,
    ImageDirect,
    ImageThenListThenImage,
    // A key moved the highlight onto the row from the next one: the row's
    // load waits, the button is pressed at once.
    KeyOnto,
    // The same, then the image view chosen.
    KeyOntoThenImage,
};

}  // namespace

// After other scenes' thumbnails were drawn, and while the load of a row
// that keys moved to waits, each button acts on the selected scene as it
// does when the row was clicked and nothing else happened.
TEST_F(SelectedSceneAfterThumbnails, ButtonsActOnTheSelectedSceneAfterThumbnails)
{
    const QStringList ids = makeOwnScenes(8);
    const QString a = ids[0];
    QStringList tables = SceneDetailTables();
    tables << QStringLiteral("PwData05Tbl01") << QStringLiteral("PwData05Tbl03");
    tables.removeDuplicates();
    for (const QString& t : tables)
        gUserDb.Exec(QStringLiteral("CREATE TABLE bk_%1 AS SELECT * FROM %1 WHERE RTRIM(Scene_ID) = '%2'").arg(t, a));
    const auto restoreA = [&] {
        for (const QString& t : tables) {
            gUserDb.Exec(QStringLiteral("DELETE FROM %1 WHERE RTRIM(Scene_ID) = '%2'").arg(t, a));
            gUserDb.Exec(QStringLiteral("INSERT INTO %1 SELECT * FROM bk_%1").arg(t));
        }
        NoteSceneRowsChanged(a);
    };
    const auto others = [&] {
        QStringList all;
        for (int k = 1; k < ids.size(); ++k)
            all << storedHeader(ids[k]) << storedRows(QStringLiteral("PwData05Tbl03"), ids[k])
                << storedRows(QStringLiteral("PwData05Tbl06"), ids[k]);
        return all;
    };
    const QStringList othersBefore = others();
    const auto memory = [] { return memoryText(); };

    const QString file = roots.base() + QStringLiteral("/out.csv");
    using Result = std::function<QStringList(frmTacticsSubMenu*)>;
    const struct {
        const char* what;
        std::function<void(frmTacticsSubMenu*)> press;
        Result result;
    } buttons[] = {
        {"board 1", [](frmTacticsSubMenu* w) { clickPicture(w->Picture1); },
         [&](frmTacticsSubMenu*) {
             auto* board = static_cast<BoardStandIn*>(forms::Find(QStringLiteral("frmAnimationPitch")));
             return QStringList{board ? board->sceneId : QStringLiteral("no board")} + memory();
         }},
        {"board 2", [](frmTacticsSubMenu* w) { clickPicture(w->Picture2); }, [&](frmTacticsSubMenu*) { return memory(); }},
        {"copy",
         [&](frmTacticsSubMenu* w) {
             dialogs.inputAnswers.push_back(U("コピーA"));
             w->btnCopy->click();
         },
         [&](frmTacticsSubMenu* w) {
             const QString copy = cell(w, gSelGridRow, 17);
             QStringList out = storedRows(QStringLiteral("PwData05Tbl03"), copy) + storedRows(QStringLiteral("PwData05Tbl06"), copy);
             out << QString::number(copy == a);
             QStringList h = storedHeader(copy, {QStringLiteral("Scene_ID"), QStringLiteral("Game_ID"),
                                                 QStringLiteral("PwData05Tbl01_dt001"), QStringLiteral("PwData05Tbl01_dt003"),
                                                 QStringLiteral("PwData05Tbl01_dt004"), QStringLiteral("PwData05Tbl01_dt005"),
                                                 QStringLiteral("PwData05Tbl01_dt006")});
             gUserDb.Exec(QStringLiteral("DELETE FROM PwData05Tbl01 WHERE RTRIM(Scene_ID) = '%1'").arg(copy));
             for (const QString& t : SceneDetailTables())
                 gUserDb.Exec(QStringLiteral("DELETE FROM %1 WHERE RTRIM(Scene_ID) = '%2'").arg(t, copy));
             gUserDb.Exec(QStringLiteral("DELETE FROM PwData05Tbl03 WHERE RTRIM(Scene_ID) = '%1'").arg(copy));
             return out + h;
         }},
        {"change",
         [](frmTacticsSubMenu* w) {
             w->txtScene->setText(U("A改"));
             w->btnChange->click();
         },
         [&](frmTacticsSubMenu*) {
             QStringList out = storedHeader(a, {QStringLiteral("PwData05Tbl01_dt005"), QStringLiteral("PwData05Tbl01_dt006")});
             out += storedRows(QStringLiteral("PwData05Tbl03"), a) + storedRows(QStringLiteral("PwData05Tbl06"), a);
             restoreA();
             return out;
         }},
        {"themes",
         [](frmTacticsSubMenu* w) {
             w->btnSetSel->click();
             for (int i = 0; i < w->lstTactics->count(); ++i)
                 w->lstTactics->item(i)->setCheckState(Qt::Checked);
             w->btnTactics[0]->click();
         },
         [&](frmTacticsSubMenu*) {
             QStringList out = storedHeader(a, {QStringLiteral("PwData05Tbl01_dt005"), QStringLiteral("PwData05Tbl01_dt006")});
             out += storedRows(QStringLiteral("PwData05Tbl03"), a);
             restoreA();
             return out;
         }},
        {"output",
         [&](frmTacticsSubMenu* w) {
             QFile::remove(file);
             dialogs.messageAnswers.push_back(MsgResult::Yes);
             dialogs.fileAnswers.push_back(file);
             w->btnOutput->click();
         },
         [&](frmTacticsSubMenu*) {
             QFile f(file);
             if (!f.open(QIODevice::ReadOnly))
                 return QStringList{QStringLiteral("no file")};
             QStringList lines = FromCp932(f.readAll()).split(u'\n');
             // Lines naming the time of writing differ anyway.
             lines.erase(std::remove_if(lines.begin(), lines.end(),
                                        [](const QString& l) { return l.contains(QStringLiteral("20")) && l.contains(u':') && l.size() < 60; }),
                         lines.end());
             return lines;
         }},
        {"delete",
         [&](frmTacticsSubMenu* w) {
             dialogs.messageAnswers.push_back(MsgResult::Yes);
             w->btnDelete->click();
         },
         [&](frmTacticsSubMenu*) {
             QStringList out = storedHeader(a) + storedRows(QStringLiteral("PwData05Tbl03"), a);
             out << QStringLiteral("deleted: ") + QString::number(out.size() == 0);
             restoreA();
             return out;
         }},
    };
    for (const auto& b : buttons) {
        QStringList control;
        QStringList controlMemory;
        for (const Road road : {Road::Control, Road::ListThenImage, Road::ImageDirect, Road::ImageThenListThenImage,
                                Road::KeyOnto, Road::KeyOntoThenImage}) {
            SCOPED_TRACE(std::string(b.what) + " road " + std::to_string(int(road)));
            frmTacticsSubMenu* w = open(road == Road::ImageDirect ? 1 : 0);
            ASSERT_TRUE(w);
            const int row = rowOf(w, a);
            ASSERT_GE(row, 1);
            if (road == Road::KeyOnto || road == Road::KeyOntoThenImage) {
                // No event is handled between the key and the button.
                ASSERT_LT(row, w->Grid().Rows() - 1);
                clickRow(w, row + 1);
                test::pressKey(w->grdScene, Qt::Key_Up);
                ASSERT_EQ(gSelGridRow, row);
                ASSERT_EQ(Trim(w->txtScene->text()), Trim(cell(w, row, 2)));
                EXPECT_NE(memory(), controlMemory) << "the load did not wait: the road proves nothing";
                if (road == Road::KeyOntoThenImage)
                    w->optGrid[1]->setChecked(true);
                b.press(w);
                EXPECT_EQ(b.result(w), control);
                if (forms::Find(QStringLiteral("frmAnimationPitch")))
                    forms::Unload(QStringLiteral("frmAnimationPitch"));
                forms::Unload(QStringLiteral("frmTacticsSubMenu"));
                continue;
            }
            clickRow(w, row);
            if (road == Road::Control)
                controlMemory = memory();
            if (road == Road::ListThenImage)
                w->optGrid[1]->setChecked(true);
            if (road == Road::ImageThenListThenImage) {
                w->optGrid[1]->setChecked(true);
                w->optGrid[0]->setChecked(true);
                w->optGrid[1]->setChecked(true);
            }
            if (road != Road::Control) {
                const int drawn = w->ThumbnailsDrawn();
                scrollThrough(w);
                EXPECT_GT(w->ThumbnailsDrawn(), drawn) << "no thumbnail drawn after the selection";
            }
            b.press(w);
            const QStringList result = b.result(w);
            if (road == Road::Control)
                control = result;
            else
                EXPECT_EQ(result, control);
            if (forms::Find(QStringLiteral("frmAnimationPitch")))
                forms::Unload(QStringLiteral("frmAnimationPitch"));
            forms::Unload(QStringLiteral("frmTacticsSubMenu"));
        }
        EXPECT_FALSE(control.isEmpty());
    }
    EXPECT_EQ(others(), othersBefore);
}

// A thumbnail that fails part way (a bad roster row of another scene) must
// not leave its players in the selected scene a button then acts on.
TEST_F(SelectedSceneAfterThumbnails, AFailedThumbnailLeavesNothingOfItsSceneInTheSelectedOne)
{
    const QStringList ids = makeOwnScenes(8);
    const QString a = ids[0];
    const QStringList aPlayers = storedRows(QStringLiteral("PwData05Tbl03"), a);
    // Scene H gets a roster row for a player number past the roster.
    gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl03 (Scene_ID, PwData05Tbl03_dt001, PwData05Tbl03_dt002,"
                                " PwData05Tbl03_dt003, PwData05Tbl03_dt006, PwData05Tbl03_dt018) VALUES ('%1', 'PlyrBad', 1, 30000, 'Hさんbad', 1)")
                     .arg(ids[7]));
    NoteSceneRowsChanged(ids[7]);
    frmTacticsSubMenu* w = open(0);
    ASSERT_TRUE(w);
    clickRow(w, rowOf(w, a));
    w->optGrid[1]->setChecked(true);
    scrollThrough(w);
    const int h = rowOf(w, ids[7]);
    ASSERT_GE(h, 1);
    // Every other row in sight has its picture now; H's cannot be drawn.
    EXPECT_TRUE(w->RowPicture(short(h)).isNull());
    // A button reads A back; then H comes into sight again (its picture is
    // tried again, and fails again) and nothing else is drawn.
    w->btnSetSel->click();
    w->btnTactics[1]->click();
    const int drawn = w->ThumbnailsDrawn();
    w->grdScene->verticalScrollBar()->setValue(0);
    w->grdScene->scrollTo(w->grdScene->model()->index(h - 1, 0));
    EXPECT_EQ(w->ThumbnailsDrawn(), drawn);
    dialogs.inputAnswers.push_back(U("コピーA"));
    w->btnCopy->click();
    const QString copy = cell(w, gSelGridRow, 17);
    ASSERT_NE(copy, a);
    EXPECT_EQ(storedRows(QStringLiteral("PwData05Tbl03"), copy), aPlayers);
}

// A thumbnail that cannot be drawn is not tried over and over while the
// user looks at the list (each try notes the error in the log): once the
// reading ahead has met it, turns of the event loop try it no more.
TEST_F(SelectedSceneAfterThumbnails, AThumbnailThatCannotBeDrawnIsNotTriedOverAndOver)
{
    const QStringList ids = makeOwnScenes(8);
    gUserDb.Exec(QStringLiteral("INSERT INTO PwData05Tbl03 (Scene_ID, PwData05Tbl03_dt001, PwData05Tbl03_dt002,"
                                " PwData05Tbl03_dt003, PwData05Tbl03_dt006, PwData05Tbl03_dt018) VALUES ('%1', 'PlyrBad', 1, 30000, 'Hさんbad', 1)")
                     .arg(ids[7]));
    NoteSceneRowsChanged(ids[7]);
    const auto tries = [] {
        QFile log(ErrorLogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll().count('\n') : 0;
    };
    {
        const qsizetype before = tries();
        frmTacticsSubMenu* w = open(1);
        ASSERT_TRUE(w);
        const int h = rowOf(w, ids[7]);
        ASSERT_GE(h, 1);
        // The reading ahead reaches H's row (the guard only ends a hang).
        QElapsedTimer guard;
        guard.start();
        while (tries() == before && guard.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        ASSERT_GT(tries(), before) << "the reading ahead never met the row: the test proves nothing";
        const qsizetype met = tries();
        for (int turn = 0; turn < 100; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(tries(), met);
        EXPECT_TRUE(w->RowPicture(short(h)).isNull());
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

// In the image view a row is chosen, the list scrolled so that other rows'
// thumbnails are drawn, then the window closed by 終了 or its close box: the
// chosen scene is the one in memory, a stored or a built-in one.
TEST_F(SelectedSceneAfterThumbnails, ClosingAfterThumbnailsLeavesTheChosenSceneInMemory)
{
    const QStringList ids = makeOwnScenes(8);
    const struct {
        const char* how;
        std::function<void(frmTacticsSubMenu*)> close;
    } closes[] = {
        {"終了", [](frmTacticsSubMenu* w) { QTest::mouseClick(w->Command4, Qt::LeftButton); }},
        {"close box", [](frmTacticsSubMenu* w) { w->close(); }},
    };
    for (const auto& c : closes) {
        for (const QString& chosen : {ids[0], ids[7], QStringLiteral("System25301")}) {
            SCOPED_TRACE(std::string(c.how) + " " + chosen.toStdString());
            frmTacticsSubMenu* w = open(1);
            ASSERT_TRUE(w);
            const int row = rowOf(w, chosen);
            ASSERT_GE(row, 1);
            test::mouseClickRow(w, row);
            ASSERT_EQ(gSelGridRow, row);
            const QStringList loaded = memoryText(false);
            ASSERT_EQ(loaded.first(), chosen);
            const int drawn = w->ThumbnailsDrawn();
            w->grdScene->verticalScrollBar()->setValue(0);
            scrollThrough(w);
            ASSERT_GT(w->ThumbnailsDrawn(), drawn) << "no other thumbnail drawn: the test proves nothing";
            c.close(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(forms::IsLoaded(QStringLiteral("frmTacticsSubMenu")));
            EXPECT_EQ(memoryText(false), loaded);
        }
    }
}

// Whatever button of the window the user presses (also one added later: the
// buttons are found by their type), it meets the chosen scene in memory when
// it acts: after keys moved onto the row, whose load waits, and after a
// built-in thumbnail was built in the image view.
TEST_F(SelectedSceneAfterThumbnails, EveryButtonMeetsTheChosenSceneInMemory)
{
    const QStringList ids = makeOwnScenes(3);
    const QString a = ids[0];
    for (short view : {short(0), short(1)}) {
        frmTacticsSubMenu* w = open(view);
        ASSERT_TRUE(w);
        const int row = rowOf(w, a);
        ASSERT_GE(row, 1);
        ASSERT_LT(row, w->Grid().Rows() - 1);
        test::mouseClickRow(w, row);
        const QStringList chosen = memoryText();
        ASSERT_EQ(chosen.first(), a);
        const QList<QAbstractButton*> buttons = w->findChildren<QAbstractButton*>();
        ASSERT_GE(buttons.size(), 10);
        for (QAbstractButton* b : buttons) {
            // The window's own controls (the table's corner button is none).
            if (!b->isEnabled() || b->objectName().isEmpty())
                continue;
            SCOPED_TRACE(b->objectName().toStdString() + " view " + std::to_string(view));
            // The keys move onto the row from the next one: its load waits.
            test::mouseClickRow(w, row + 1);
            test::pressKey(w->grdScene, Qt::Key_Up);
            ASSERT_EQ(gSelGridRow, row);
            ASSERT_NE(memoryText(), chosen) << "the load did not wait: the test proves nothing";
            // What the button meets once its press is handled (the window's
            // own handlers of the press come first).
            QStringList met;
            const QMetaObject::Connection probe =
                QObject::connect(b, &QAbstractButton::pressed, [&met] { met = memoryText(); });
            // Pressed and let go beside it: the button is not clicked.
            QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
            QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(-50, -50));
            QObject::disconnect(probe);
            EXPECT_EQ(met, chosen);
        }
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

namespace {

// How a copy of the database is put at its name: moved there by a rename
// (another file at the name), or written over the file there (the same file,
// emptied and written again, as a plain copy onto it does).
enum class PutBack { RenamedIn, WrittenInPlace };

const char* nameOf(PutBack how) { return how == PutBack::RenamedIn ? "renamed in" : "written in place"; }

ino_t inodeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// Eight own scenes in the database at the name (kept as `newer`), and an
// older copy of it that holds the third to the fifth, the sixth under
// another id, and lacks the others.
class OlderCopyPutBack : public SelectedSceneAfterThumbnails {
protected:
    void SetUp() override
    {
        SelectedSceneAfterThumbnails::SetUp();
        ids = makeOwnScenes(8);
        ASSERT_EQ(ids.size(), 8);
        ASSERT_TRUE(QFile::copy(gUserDbPath, newer));
        ASSERT_TRUE(QFile::copy(gUserDbPath, older));
        QStringList tables = SceneDetailTables();
        tables << QStringLiteral("PwData05Tbl01") << QStringLiteral("PwData05Tbl03");
        tables.removeDuplicates();
        SceneDatabase db;
        db.Open(older);
        for (const QString& t : tables) {
            db.Exec(QStringLiteral("UPDATE %1 SET Scene_ID = ? WHERE RTRIM(Scene_ID) = ?").arg(t),
                    {PadTo(olderOnly, 35), ids[5]});
            for (int k : {0, 1, 6, 7})
                db.Exec(QStringLiteral("DELETE FROM %1 WHERE RTRIM(Scene_ID) = ?").arg(t), {ids[k]});
        }
        db.Close();
        held = QStringList{ids[2], ids[3], ids[4], olderOnly};
        held.sort();
    }

    // The file at `path` put at the database's name.
    void putAt(const QString& path, PutBack how)
    {
        if (how == PutBack::RenamedIn) {
            const QString moved = roots.base() + QStringLiteral("/put back.mdb");
            QFile::remove(moved);
            ASSERT_TRUE(QFile::copy(path, moved));
            ASSERT_EQ(::rename(QFile::encodeName(moved).constData(), QFile::encodeName(gUserDbPath).constData()), 0);
            return;
        }
        QFile in(path);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        const ino_t before = inodeOf(gUserDbPath);
        QFile out(gUserDbPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.close();
        ASSERT_EQ(inodeOf(gUserDbPath), before);
    }

    // The own scenes the grid lists, sorted.
    static QStringList ownRows(frmTacticsSubMenu* w)
    {
        QStringList listed;
        for (int r = 1; r < w->Grid().Rows(); ++r)
            if (SceneSourceOf(w->Grid().TextMatrix(r, 19)) == SceneSource::Own)
                listed << cell(w, r, 17);
        listed.sort();
        return listed;
    }

    // The rows listed are the copy's scenes, each with the picture a window
    // opened on the copy draws.
    void expectRowsOfTheCopy(frmTacticsSubMenu* w, const QHash<QString, QImage>& pictures) const
    {
        EXPECT_EQ(ownRows(w), held);
        for (const QString& id : held) {
            const int row = rowOf(w, id);
            if (row >= 1) {
                EXPECT_EQ(w->RowPicture(short(row)), pictures.value(id)) << id.toStdString();
            }
        }
    }

    QStringList ids;
    const QString olderOnly = QStringLiteral("GmScOlderOnly");
    // The own scenes the older copy holds, sorted.
    QStringList held;
    const QString newer = roots.base() + QStringLiteral("/newer.mdb");
    const QString older = roots.base() + QStringLiteral("/older.mdb");
};

}  // namespace

// In the image view, with a row chosen and its name changed in the pane but
// not stored, the older copy is put back at the name while thumbnails are
// still read ahead, or once they all were and the user then scrolls through
// the rows. Once the user looks on, the rows are those of the copy: a scene
// it lacks is not listed (never with an empty picture), every scene it
// holds has the picture a window opened on it draws, the list is not read
// again and again, and a click chooses each. The chosen scene stays chosen,
// the pane keeping what was typed; a chosen scene the copy lacks keeps its
// pane and what was typed, with no row highlighted.
TEST_F(OlderCopyPutBack, ThumbnailsDrawnAfterwardsShowTheRowsOfTheCopy)
{
    ASSERT_NO_FATAL_FAILURE(putAt(older, PutBack::RenamedIn));
    QHash<QString, QImage> pictures;
    {
        frmTacticsSubMenu* w = open(1);
        ASSERT_TRUE(w);
        ASSERT_EQ(ownRows(w), held);
        scrollThrough(w);
        for (const QString& id : held) {
            const QImage picture = w->RowPicture(short(rowOf(w, id)));
            ASSERT_FALSE(picture.isNull()) << id.toStdString();
            pictures.insert(id, picture);
        }
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
    const QString typed = U("打った名前");
    const struct {
        const char* what;
        QString chosen;
        bool copyHoldsIt;
    } choices[] = {
        {"a scene the copy holds chosen", ids[3], true},
        {"a scene the copy lacks chosen", ids[1], false},
    };
    const struct {
        const char* what;
        bool allDrawn;
    } moments[] = {
        {"while thumbnails are read ahead", false},
        {"after every thumbnail was read ahead, the rows then scrolled through", true},
    };
    for (const PutBack how : {PutBack::RenamedIn, PutBack::WrittenInPlace}) {
        for (const auto& m : moments) {
            for (const auto& c : choices) {
                SCOPED_TRACE(std::string(nameOf(how)) + ", " + m.what + ", " + c.what);
                ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
                frmTacticsSubMenu* w = open(1);
                ASSERT_TRUE(w);
                test::mouseClickRow(w, rowOf(w, c.chosen));
                ASSERT_EQ(Trim(gSceneHeader.Scene_ID), c.chosen);
                w->txtScene->setText(typed);
                for (int turn = 0; turn < (m.allDrawn ? 300 : 1); ++turn)
                    QCoreApplication::processEvents();
                int undrawn = 0;
                for (const QString& id : ids)
                    undrawn += w->RowPicture(short(rowOf(w, id))).isNull() ? 1 : 0;
                if (m.allDrawn) {
                    ASSERT_EQ(undrawn, 0) << "thumbnails still to be read ahead: the test proves nothing";
                } else {
                    ASSERT_GT(undrawn, 0) << "every thumbnail was drawn before the copy came: the test proves nothing";
                }
                dialogs.messages.clear();

                ASSERT_NO_FATAL_FAILURE(putAt(older, how));
                if (m.allDrawn)
                    scrollThrough(w);
                for (int turn = 0; turn < 200; ++turn)
                    QCoreApplication::processEvents();
                expectRowsOfTheCopy(w, pictures);
                if (c.copyHoldsIt) {
                    EXPECT_EQ(gSelGridRow, rowOf(w, c.chosen));
                } else {
                    EXPECT_EQ(gSelGridRow, 0);
                    EXPECT_TRUE(w->fraScene->isVisible());
                }
                EXPECT_EQ(Trim(gSceneHeader.Scene_ID), c.chosen);
                EXPECT_EQ(w->txtScene->text(), typed);
                EXPECT_EQ(test::highlighted(w), gSelGridRow);
                EXPECT_EQ(dialogs.messages, QStringList{});

                // Nothing changes further: the rows are not read again.
                QSignalSpy removed(w->grdScene->model(), &QAbstractItemModel::rowsRemoved);
                for (int turn = 0; turn < 50; ++turn)
                    QCoreApplication::processEvents();
                EXPECT_EQ(removed.count(), 0) << "the rows were read again with nothing changed";

                for (const QString& id : held) {
                    SCOPED_TRACE(id.toStdString());
                    const int row = rowOf(w, id);
                    if (row < 1)
                        continue;
                    test::mouseClickRow(w, row);
                    EXPECT_EQ(gSelGridRow, row);
                    EXPECT_EQ(test::highlighted(w), row);
                    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), id);
                }
                EXPECT_EQ(dialogs.messages, QStringList{});
                forms::Unload(QStringLiteral("frmTacticsSubMenu"));
            }
        }
    }
}

// The older copy is put back and a row taken at once, by a click or by the
// arrow key from the row above, before anything was read from the copy. A
// scene the copy holds is chosen and highlighted where the rows read again
// list it; a scene it lacks is told as not in the database, and no other
// row is left highlighted as if chosen (the rows read again shift another
// scene, the one chosen before, under the pointer).
TEST_F(OlderCopyPutBack, ARowClickedAtOnceIsChosenOrRefusedInWords)
{
    const struct {
        const char* what;
        QString taken;
        QString above;
        bool copyHoldsIt;
    } takes[] = {
        {"a scene the copy holds", ids[4], ids[3], true},
        {"a scene the copy lacks", ids[1], ids[0], false},
    };
    const struct {
        const char* what;
        bool byKey;
    } roads[] = {{"a click", false}, {"the key Down from the row above", true}};
    for (const PutBack how : {PutBack::RenamedIn, PutBack::WrittenInPlace}) {
        for (const auto& road : roads) {
            for (const auto& c : takes) {
                SCOPED_TRACE(std::string(nameOf(how)) + ", " + road.what + ", " + c.what);
                ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
                frmTacticsSubMenu* w = open(1);
                ASSERT_TRUE(w);
                ASSERT_EQ(rowOf(w, c.above) + 1, rowOf(w, c.taken));
                const QString first = road.byKey ? c.above : ids[3];
                test::mouseClickRow(w, rowOf(w, first));
                ASSERT_EQ(Trim(gSceneHeader.Scene_ID), first);
                dialogs.messages.clear();

                ASSERT_NO_FATAL_FAILURE(putAt(older, how));
                if (road.byKey)
                    test::pressKey(w->grdScene, Qt::Key_Down);
                else
                    test::mouseClickRow(w, rowOf(w, c.taken));
                if (c.copyHoldsIt) {
                    EXPECT_EQ(dialogs.messages, QStringList{});
                    EXPECT_EQ(gSelGridRow, rowOf(w, c.taken));
                    EXPECT_EQ(Trim(gSceneHeader.Scene_ID), c.taken);
                } else {
                    EXPECT_EQ(dialogs.messages, QStringList{SceneNotStoredMessage(U("場面を開けませんでした。"))});
                    EXPECT_EQ(rowOf(w, c.taken), -1);
                    EXPECT_EQ(gSelGridRow, 0);
                }
                EXPECT_EQ(ownRows(w), held);
                EXPECT_EQ(test::highlighted(w), gSelGridRow);
                forms::Unload(QStringLiteral("frmTacticsSubMenu"));
            }
        }
    }
}

// The reading ahead read the rows again from a copy put back; before it read
// a row ahead from them, the newer file came back and a click read the rows
// again from it; then the copy came back once more. The reading ahead reads
// the rows again from the copy as it did the first time (the click's rows
// are not the ones it read again), and draws their thumbnails: no row is
// left without its picture until the user's next road.
TEST_F(OlderCopyPutBack, ARowReadAgainByAClickLeavesTheReadingAheadFreeToReadAgain)
{
    ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
    frmTacticsSubMenu* w = open(1);
    ASSERT_TRUE(w);
    test::mouseClickRow(w, rowOf(w, ids[3]));
    dialogs.messages.clear();

    ASSERT_NO_FATAL_FAILURE(putAt(older, PutBack::RenamedIn));
    // Turn by turn until the reading ahead has read the rows from the copy.
    for (int turn = 0; turn < 200 && ownRows(w) != held; ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(ownRows(w), held);
    ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
    test::mouseClickRow(w, rowOf(w, ids[2]));
    ASSERT_EQ(ownRows(w).size(), 8);
    ASSERT_NO_FATAL_FAILURE(putAt(older, PutBack::RenamedIn));
    for (int turn = 0; turn < 300; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(ownRows(w), held);
    for (const QString& id : held) {
        const int row = rowOf(w, id);
        ASSERT_GE(row, 1) << id.toStdString();
        EXPECT_FALSE(w->RowPicture(short(row)).isNull()) << id.toStdString();
    }
    EXPECT_EQ(gSelGridRow, rowOf(w, ids[2]));
    EXPECT_EQ(test::highlighted(w), gSelGridRow);
    EXPECT_EQ(dialogs.messages, QStringList{});
}

// The window read its rows again from a file put at the name, and the rows
// of that file all lay in sight (nothing was left to read ahead from them).
// Later another file is put at the name (the newer copy put back again) and
// the user shows the list view and the image view again: the rows are read
// again from that file too, as they were the first time, and every scene it
// holds is listed with its picture.
TEST_F(OlderCopyPutBack, ASecondFileAtTheNameIsReadAgainAsTheFirstWas)
{
    SelectAllOwnData();
    QStringList all = ids;
    all.sort();
    ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
    frmTacticsSubMenu* w = open(1);
    ASSERT_TRUE(w);
    for (int turn = 0; turn < 300; ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(ownRows(w), all);

    ASSERT_NO_FATAL_FAILURE(putAt(older, PutBack::RenamedIn));
    scrollThrough(w);
    for (int turn = 0; turn < 300; ++turn)
        QCoreApplication::processEvents();
    ASSERT_EQ(ownRows(w), held) << "the first file put at the name was not read: the test proves nothing";

    for (const PutBack how : {PutBack::RenamedIn, PutBack::WrittenInPlace}) {
        SCOPED_TRACE(nameOf(how));
        ASSERT_NO_FATAL_FAILURE(putAt(newer, how));
        // データを一覧表表示, then イメージ図を表示: the thumbnails are drawn anew.
        QTest::mouseClick(w->optGrid[0], Qt::LeftButton);
        QTest::mouseClick(w->optGrid[1], Qt::LeftButton);
        for (int turn = 0; turn < 300; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(ownRows(w), all);
        for (int r = 1; r < w->Grid().Rows(); ++r)
            EXPECT_FALSE(w->RowPicture(short(r)).isNull()) << cell(w, r, 17).toStdString();
        EXPECT_EQ(dialogs.messages, QStringList{});
        // The older copy again, for the next way of putting the newer back.
        ASSERT_NO_FATAL_FAILURE(putAt(older, PutBack::RenamedIn));
        scrollThrough(w);
        for (int turn = 0; turn < 300; ++turn)
            QCoreApplication::processEvents();
    }
    forms::Unload(QStringLiteral("frmTacticsSubMenu"));
}

// A wait window, shown while the store checks another file it meets at the
// name, that turns the event loop: the reading ahead may come in the middle
// of a scroll's drawing of the rows in sight. The older copy is
// put at the name while the list of twenty own scenes is open, and the user
// scrolls: the rows become those of the copy, every one with the picture a
// window opened on the copy draws, also after scrolling through them, and
// nothing is noted in the error log.
TEST_F(OlderCopyPutBack, AScrollThatMeetsAnotherFileWhileTheWaitWindowTurnsTheLoop)
{
    const auto logged = [] {
        QFile log(ErrorLogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    };
    makeOwnScenes(12);
    QFile::remove(newer);
    ASSERT_TRUE(QFile::copy(gUserDbPath, newer));
    ASSERT_NO_FATAL_FAILURE(putAt(older, PutBack::RenamedIn));
    QHash<QString, QImage> pictures;
    {
        frmTacticsSubMenu* w = open(1);
        ASSERT_TRUE(w);
        scrollThrough(w);
        for (const QString& id : held)
            pictures.insert(id, w->RowPicture(short(rowOf(w, id))));
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
    // A wait window that turns the whole event loop as it is shown (the
    // program's own lets only its paint through; the rows hold either way).
    int waits = 0;
    SetWaitWindow([&waits] { ++waits; QCoreApplication::processEvents(); }, [] {});
    const auto noWait = qScopeGuard([] { SetWaitWindow({}, {}); });
    for (const PutBack how : {PutBack::RenamedIn, PutBack::WrittenInPlace}) {
        SCOPED_TRACE(nameOf(how));
        ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
        frmTacticsSubMenu* w = open(1);
        ASSERT_TRUE(w);
        for (int turn = 0; turn < 300; ++turn)
            QCoreApplication::processEvents();
        const QByteArray before = logged();
        waits = 0;
        ASSERT_NO_FATAL_FAILURE(putAt(older, how));
        // A paint of the rows (the reading ahead is due), then a scroll of
        // three steps, as a turn of the mouse wheel.
        w->grdScene->viewport()->repaint();
        QScrollBar* bar = w->grdScene->verticalScrollBar();
        bar->setValue(bar->value() + 3 * bar->singleStep());
        ASSERT_GT(waits, 0) << "the scroll did not meet the file: the test proves nothing";
        for (int turn = 0; turn < 300; ++turn)
            QCoreApplication::processEvents();
        scrollThrough(w);
        for (int turn = 0; turn < 300; ++turn)
            QCoreApplication::processEvents();
        expectRowsOfTheCopy(w, pictures);
        EXPECT_EQ(QString::fromUtf8(logged().mid(before.size())), QString());
        EXPECT_EQ(dialogs.messages, QStringList{});
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}

// The older copy is put back and a row of a scene it lacks clicked at once:
// the click is refused in words (the box takes the focus, which comes back
// to the rows when it closes). No other scene is chosen afterwards, least of
// all the first row's, which the user never clicked; a click on the first
// row then chooses it, as it does in a list just opened whose rows were
// reached by Tab (the grid makes its first row current on taking the focus,
// for the keys to go on from).
TEST_F(OlderCopyPutBack, TheFocusBackAfterARefusedClickChoosesNoScene)
{
    for (const PutBack how : {PutBack::RenamedIn, PutBack::WrittenInPlace}) {
        SCOPED_TRACE(nameOf(how));
        ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
        frmTacticsSubMenu* w = open(1);
        ASSERT_TRUE(w);
        w->activateWindow();
        w->grdScene->setFocus();
        test::mouseClickRow(w, rowOf(w, ids[3]));
        ASSERT_EQ(Trim(gSceneHeader.Scene_ID), ids[3]);
        dialogs.messages.clear();

        ASSERT_NO_FATAL_FAILURE(putAt(older, how));
        test::mouseClickRow(w, rowOf(w, ids[1]));
        ASSERT_EQ(dialogs.messages, QStringList{SceneNotStoredMessage(U("場面を開けませんでした。"))});
        // The box closed: the focus comes back to the rows.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w->grdScene, &out);
        QFocusEvent in(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(w->grdScene, &in);
        for (int turn = 0; turn < 50; ++turn)
            QCoreApplication::processEvents();
        EXPECT_EQ(gSelGridRow, 0);
        EXPECT_EQ(test::highlighted(w), gSelGridRow);
        EXPECT_NE(Trim(gSceneHeader.Scene_ID), cell(w, 1, 17));

        const QString first = cell(w, 1, 17);
        test::mouseClickRow(w, 1);
        EXPECT_EQ(gSelGridRow, 1);
        EXPECT_EQ(test::highlighted(w), 1);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), first);
        EXPECT_EQ(dialogs.messages.size(), 1);
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
    {
        SCOPED_TRACE("a list just opened, its rows reached by Tab");
        ASSERT_NO_FATAL_FAILURE(putAt(newer, PutBack::RenamedIn));
        frmTacticsSubMenu* w = open(1);
        ASSERT_TRUE(w);
        ASSERT_EQ(gSelGridRow, 0);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w->grdScene, &in);
        EXPECT_EQ(gSelGridRow, 0);
        const QString first = cell(w, 1, 17);
        test::mouseClickRow(w, 1);
        EXPECT_EQ(gSelGridRow, 1);
        EXPECT_EQ(test::highlighted(w), 1);
        EXPECT_EQ(Trim(gSceneHeader.Scene_ID), first);
        forms::Unload(QStringLiteral("frmTacticsSubMenu"));
    }
}
