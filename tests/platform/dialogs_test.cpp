// The extension a file filter names, and the save-file choice that keeps it.
#include "platform/Dialogs.h"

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
