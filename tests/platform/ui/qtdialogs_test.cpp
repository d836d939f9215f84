// The real Qt boxes of the dialog service: Japanese buttons from Qt's own
// translations, the program's title on a box without one, and the answer of
// the button pressed. The file and colour dialogs keep nothing in the user's
// home.
#include "platform/ui/QtDialogs.h"

#include "support/TempRoots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

using namespace kv;

namespace {

// The captions as the user reads them: the mnemonic marks and a trailing
// "(Y)"-style access key dropped.
QString Caption(const QAbstractButton* b)
{
    QString t = b->text();
    t.remove(u'&');
    if (t.size() > 3 && t.endsWith(u')') && t[t.size() - 3] == u'(')
        t.chop(3);
    return t.trimmed();
}

struct SeenBox {
    QString title;
    QStringList buttons;
    QRect frame;  // where the box opened
};

// What Watch does to the box instead of pressing a button.
const QString kEscape = QStringLiteral("<Esc>");
const QString kCloseBox = QStringLiteral("<close box>");

// Runs show() while a timer hands the modal box it opens to act, which
// closes it.
void OnModalBox(const std::function<void(QWidget* box)>& act, const std::function<void()>& show)
{
    bool found = false;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || found)
            return;
        found = true;
        act(box);
    });
    timer.start();
    show();
    timer.stop();
    EXPECT_TRUE(found) << "no modal box was shown";
}

// Runs show() while a timer reads the modal box it opens and presses the
// button captioned press (kEscape: the Esc key; kCloseBox or no such button:
// the title bar's close box). Only the buttons the user sees are listed.
SeenBox Watch(const QString& press, const std::function<void()>& show)
{
    SeenBox seen;
    OnModalBox([&](QWidget* box) {
        seen.title = box->windowTitle();
        seen.frame = box->frameGeometry();
        QAbstractButton* target = nullptr;
        const auto buttonBoxes = box->findChildren<QDialogButtonBox*>();
        for (QDialogButtonBox* bb : buttonBoxes) {
            for (QAbstractButton* b : bb->buttons()) {
                if (!b->isVisible())
                    continue;
                seen.buttons << Caption(b);
                if (Caption(b) == press)
                    target = b;
            }
        }
        if (press == kEscape) {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &esc);
        } else if (target) {
            target->click();
        } else {
            box->close();
        }
    }, show);
    return seen;
}

// Every file and folder below a folder, as paths relative to it.
QStringList Everything(const QString& folder)
{
    QStringList out;
    const QDir base(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << base.relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace

// The file and colour dialogs opened and closed leave no file outside the
// program's roots (and none in them): Qt keeps no state of its dialogs in the
// user's home. First in this file, so that no box before it has had Qt read
// its user settings with the home of the run.
TEST(QtDialogFiles, DialogsOpenedAndClosedLeaveNoFileInTheHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray homeBefore = qgetenv("HOME");
    const QByteArray configBefore = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
    {
        // Qt's user settings are where the home says, as at a program's start.
        const QString settings = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
        ASSERT_TRUE(settings.startsWith(home.path())) << settings.toStdString();
        test::TempRoots roots;
        const QStringList inRoots = Everything(roots.base());
        QtDialogs dialogs;
        const auto close = [](QWidget* box) { box->close(); };
        const QString filter = QStringLiteral("CSV (*.csv)");
        OnModalBox(close, [&] { EXPECT_EQ(dialogs.OpenFileName(QString(), roots.programRoot(), filter), QString()); });
        OnModalBox(close, [&] {
            EXPECT_EQ(dialogs.SaveFileName(QString(), roots.programRoot() + QStringLiteral("/a.csv"), filter), QString());
        });
        OnModalBox(close, [&] { EXPECT_FALSE(dialogs.Color(Qt::red).has_value()); });
        EXPECT_EQ(Everything(home.path()), QStringList{});
        EXPECT_EQ(Everything(roots.base()), inRoots);
    }
    qputenv("HOME", homeBefore);
    qputenv("XDG_CONFIG_HOME", configBefore);
    if (configBefore.isNull())
        qunsetenv("XDG_CONFIG_HOME");
}

TEST(QtDialogBoxes, JapaneseQtTextsAreInstalled)
{
    // The shared test main installs them as the program's main does.
    EXPECT_TRUE(InstallQtJapanese());
}

TEST(QtDialogBoxes, MessageBoxesShowJapaneseButtonsAndReturnThePressedOne)
{
    QtDialogs dialogs;
    const struct {
        MsgButtons buttons;
        QStringList captions;
        QString press;
        MsgResult expected;
    } cases[] = {
        {MsgButtons::Ok, {QStringLiteral("OK")}, QStringLiteral("OK"), MsgResult::Ok},
        {MsgButtons::OkCancel, {QStringLiteral("OK"), QStringLiteral("キャンセル")}, QStringLiteral("キャンセル"),
         MsgResult::Cancel},
        {MsgButtons::YesNo, {QStringLiteral("はい"), QStringLiteral("いいえ")}, QStringLiteral("はい"), MsgResult::Yes},
        {MsgButtons::YesNo, {QStringLiteral("はい"), QStringLiteral("いいえ")}, QStringLiteral("いいえ"), MsgResult::No},
        {MsgButtons::YesNoCancel,
         {QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("キャンセル")},
         QStringLiteral("キャンセル"),
         MsgResult::Cancel},
    };
    for (const auto& c : cases) {
        MsgResult result = MsgResult::Ok;
        const SeenBox seen = Watch(c.press, [&] { result = dialogs.Message(QStringLiteral("終了しますか？"), c.buttons, {}); });
        QStringList sorted = seen.buttons;
        QStringList expected = c.captions;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << seen.buttons.join(u',').toStdString();
        EXPECT_EQ(result, c.expected) << c.press.toStdString();
        // No title of its own: the program's title, never a blank one.
        EXPECT_EQ(seen.title, kProgramTitle);
    }
}

// A box closed without a choice, by Esc or by its close box: a Yes/No
// question takes it for いいえ; a question about unsaved work (YesNoOrClose)
// shows the same two buttons and tells a close apart from either answer.
TEST(QtDialogBoxes, ABoxClosedWithoutAChoiceGivesItsSafeAnswer)
{
    QtDialogs dialogs;
    const struct {
        MsgButtons buttons;
        QString how;
        MsgResult expected;
    } cases[] = {
        {MsgButtons::YesNo, kEscape, MsgResult::No},
        {MsgButtons::YesNo, kCloseBox, MsgResult::No},
        {MsgButtons::YesNoOrClose, kEscape, MsgResult::Cancel},
        {MsgButtons::YesNoOrClose, kCloseBox, MsgResult::Cancel},
        {MsgButtons::YesNoOrClose, QStringLiteral("はい"), MsgResult::Yes},
        {MsgButtons::YesNoOrClose, QStringLiteral("いいえ"), MsgResult::No},
        {MsgButtons::OkCancel, kEscape, MsgResult::Cancel},
        {MsgButtons::Ok, kCloseBox, MsgResult::Ok},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.buttons) << " " << c.how.toStdString());
        MsgResult result = MsgResult::Ok;
        const SeenBox seen = Watch(c.how, [&] {
            result = dialogs.Message(QStringLiteral("データは変更されています。保存しますか？"), c.buttons, {});
        });
        if (c.buttons == MsgButtons::YesNoOrClose) {
            QStringList sorted = seen.buttons;
            sorted.sort();
            EXPECT_EQ(sorted, (QStringList{QStringLiteral("いいえ"), QStringLiteral("はい")}));
        }
        EXPECT_EQ(result, c.expected);
    }
}

TEST(QtDialogBoxes, AGivenTitleIsKept)
{
    QtDialogs dialogs;
    const SeenBox seen = Watch(QStringLiteral("いいえ"), [&] {
        dialogs.Message(QStringLiteral("戦術分析データを削除してもよろしいですか？"), MsgButtons::YesNo,
                        QStringLiteral("戦術分析"));
    });
    EXPECT_EQ(seen.title, QStringLiteral("戦術分析"));
}

TEST(QtDialogBoxes, InputBoxShowsJapaneseButtonsAndTheProgramTitle)
{
    QtDialogs dialogs;
    std::optional<QString> answer = QStringLiteral("x");
    SeenBox seen = Watch(QStringLiteral("キャンセル"), [&] { answer = dialogs.Input(QStringLiteral("名称を入力してください"), {}, QStringLiteral("A")); });
    QStringList sorted = seen.buttons;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
    EXPECT_EQ(seen.title, kProgramTitle);
    EXPECT_FALSE(answer.has_value());

    seen = Watch(QStringLiteral("OK"), [&] {
        answer = dialogs.Input(QStringLiteral("名称を入力してください"), QStringLiteral("戦術分析の名称"), QStringLiteral("場面のコピー"));
    });
    EXPECT_EQ(seen.title, QStringLiteral("戦術分析の名称"));
    EXPECT_EQ(answer.value_or(QString()), QStringLiteral("場面のコピー"));
}

// The name box offered for a copy shows the whole proposed name (a scene's
// name and "のコピー"), also for the longest names of the built-in content,
// rather than a box's width of it cut at the left.
TEST(QtDialogBoxes, TheInputBoxShowsTheWholeProposedName)
{
    QtDialogs dialogs;
    const QString names[] = {
        QStringLiteral("作戦図作成　システム基本のコピー"),
        QStringLiteral("ビーチサッカー　2-1-1 フォーメーションのコピー"),
        QStringLiteral("フットサル-キックイン 2013-08-14 18:00:27のコピー"),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        int textWidth = 0;
        int visibleWidth = 0;
        OnModalBox([&](QWidget* box) {
            auto* edit = box->findChild<QLineEdit*>();
            if (edit) {
                // Where the line edit draws its text: its contents less its
                // text margins and its inner margin of 2 px a side.
                QStyleOptionFrame frame;
                frame.initFrom(edit);
                frame.rect = edit->rect();
                frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
                const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
                visibleWidth = contents.width() - edit->textMargins().left() - edit->textMargins().right() - 4;
                textWidth = edit->fontMetrics().horizontalAdvance(edit->text());
                EXPECT_EQ(edit->text(), name);
            }
            box->close();
        }, [&] { dialogs.Input(QStringLiteral("名称を入力してください"), QStringLiteral("作戦図の名称"), name); });
        EXPECT_GT(textWidth, 0);
        // The cursor after the last character fits too.
        EXPECT_LT(textWidth, visibleWidth);
    }
}

// Boxes open centred over the window they belong to: over the active window,
// and when no window is active (as under a window manager for a moment after
// a box closed) over the window the last box belonged to.
TEST(QtDialogBoxes, BoxesOpenCentredOverTheirWindow)
{
    QtDialogs dialogs;
    QWidget window;
    window.setWindowTitle(QStringLiteral("データ選択"));
    window.setGeometry(0, 0, 1016, 704);
    window.show();
    QApplication::setActiveWindow(&window);
    const QPoint centre = window.frameGeometry().center();
    const auto near = [&](const SeenBox& seen, const char* what) {
        ASSERT_TRUE(seen.frame.isValid()) << what;
        EXPECT_LE(std::abs(seen.frame.center().x() - centre.x()), 8) << what << ": " << seen.frame.center().x();
        EXPECT_LE(std::abs(seen.frame.center().y() - centre.y()), 8) << what << ": " << seen.frame.center().y();
    };
    near(Watch(QStringLiteral("いいえ"), [&] { dialogs.Message(QStringLiteral("削除してもよろしいですか？"), MsgButtons::YesNo, {}); }),
         "first box");
    QApplication::setActiveWindow(nullptr);
    near(Watch(QStringLiteral("OK"), [&] { dialogs.Message(QStringLiteral("読み込まれました。"), MsgButtons::Ok, {}); }),
         "box after a box");
    QApplication::setActiveWindow(nullptr);
    near(Watch(QStringLiteral("キャンセル"), [&] { dialogs.Input(QStringLiteral("名称を入力してください"), {}, {}); }),
         "input box after a box");
}
