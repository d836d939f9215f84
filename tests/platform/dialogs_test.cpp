// The extension a file filter names, and the save-file choice that keeps it.
// The scopes in front of the dialog service: boxes held to a road's end, a
// step before every dialog.
#include "platform/Dialogs.h"
#include "platform/DialogScopes.h"

#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace kv;

TEST(FileFilters, SuffixOfTheFirstPattern)
{
    const struct {
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"CSV (*.csv)", ".csv"},
        {"CSV(*.csv)|*.csv", ".csv"},
        {"Text (*.txt);;All (*)", ".txt"},
        {"Pictures (*.png *.jpg)", ".png"},
        {"All (*)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FilterSuffix(QString::fromUtf8(c.filter)), QString::fromUtf8(c.suffix)) << c.filter;
}

TEST(FileFilters, SaveChoiceEndsInTheFilterExtension)
{
    test::ScriptedDialogs dialogs;
    const struct {
        const char* answer;
        const char* path;
    } cases[] = {
        {"/data/scene 20261212224549", "/data/scene 20261212224549.csv"},  // no extension
        {"/data/scene.csv", "/data/scene.csv"},                            // kept
        {"/data/SCENE.CSV", "/data/SCENE.CSV"},                            // any letter case
        {"/data/v1.2 scene", "/data/v1.2 scene.csv"},                      // a dot in the name
        {"", ""},                                                          // cancelled
    };
    for (const auto& c : cases) {
        dialogs.fileAnswers = {QString::fromUtf8(c.answer)};
        EXPECT_EQ(SaveFileChoice(QString(), QStringLiteral("/data"), QStringLiteral("CSV (*.csv)")),
                  QString::fromUtf8(c.path))
            << c.answer;
    }
    EXPECT_EQ(dialogs.fileFilters.last(), QStringLiteral("CSV (*.csv)"));
}

// Boxes that only tell wait for the end of the road, in their order; a
// question or a file choice meanwhile shows them first; a scope within
// another passes them on; the service before the scopes is back after them.
TEST(DialogScopes, HeldMessagesAreToldInOrderAtTheRoadsEnd)
{
    test::ScriptedDialogs dialogs;
    QStringList seen;  // what was shown when each step was taken
    {
        const HeldMessages held;
        EXPECT_EQ(MsgBox(QStringLiteral("one")), MsgResult::Ok);
        {
            const HeldMessages inner;
            MsgBox(QStringLiteral("two"), MsgButtons::Ok, QStringLiteral("title"));
        }
        seen << dialogs.messages.join(u',');
        // The answers in the order of the boxes shown: the held ones first.
        dialogs.messageAnswers = {MsgResult::Ok, MsgResult::Ok, MsgResult::Yes};
        EXPECT_EQ(MsgBox(QStringLiteral("question"), MsgButtons::YesNo), MsgResult::Yes);
        MsgBox(QStringLiteral("three"));
        dialogs.fileAnswers = {QStringLiteral("/a.csv")};
        EXPECT_EQ(Dialogs().OpenFileName(QString(), QString(), QString()), QStringLiteral("/a.csv"));
        MsgBox(QStringLiteral("four"));
        seen << dialogs.messages.join(u',');
    }
    seen << dialogs.messages.join(u',');
    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("one,two,question,three"),
                                 QStringLiteral("one,two,question,three,four")}));
    EXPECT_EQ(dialogs.titles.at(1), QStringLiteral("title"));
    EXPECT_EQ(&Dialogs(), &dialogs);
    MsgBox(QStringLiteral("five"));
    EXPECT_EQ(dialogs.messages.last(), QStringLiteral("five"));
}

TEST(DialogScopes, AStepRunsBeforeEveryDialog)
{
    test::ScriptedDialogs dialogs;
    int steps = 0;
    QList<int> stepsWhenShown;
    dialogs.whileMessageOpen = [&](const QString&) { stepsWhenShown << steps; };
    {
        const BeforeEveryDialog before([&steps] { ++steps; });
        MsgBox(QStringLiteral("one"));
        Dialogs().Input(QString(), QString(), QString());
        MsgBox(QStringLiteral("two"));
    }
    MsgBox(QStringLiteral("after"));
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(stepsWhenShown, (QList<int>{1, 3, 3}));
    dialogs.whileMessageOpen = nullptr;
}
