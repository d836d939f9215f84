// Shared main of every test executable: a QApplication on the offscreen
// platform with Qt's Japanese texts, then GoogleTest. Both roots point into a
// temporary folder for the whole run, so no test ever writes into the user's
// real folders.
#include "platform/ui/Looks.h"
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    qputenv("KORVANTA_ROOT", (roots.path() + QStringLiteral("/Korvanta")).toLocal8Bit());
    qputenv("PLENWOOD_ROOT", (roots.path() + QStringLiteral("/Plenwood")).toLocal8Bit());
    QApplication app(argc, argv);
    // The boxes read Japanese in the tests as in the program.
    kv::InstallQtJapanese();
    // The style as the program sets it.
    kv::UseReadableCheckBoxes();
    // Moving widgets painted as in the program.
    kv::RepaintMovedWidgets();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
