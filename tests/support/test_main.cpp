// Shared main of every test executable: the program's application object on
// the offscreen platform, its event dispatch guarded as in the program (an
// error that leaves a handler goes to the error log of the roots in force),
// with Qt's Japanese texts, then GoogleTest. Both roots point into a
// temporary folder for the whole run, so no test ever writes into the user's
// real folders.
#include "app/ErrorReport.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/Looks.h"
#include "platform/ui/QtDialogs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    qputenv("KORVANTA_ROOT", (roots.path() + QStringLiteral("/Korvanta")).toLocal8Bit());
    qputenv("PLENWOOD_ROOT", (roots.path() + QStringLiteral("/Plenwood")).toLocal8Bit());
    kv::GuardedApplication app(argc, argv);
    app.SetUnexpectedErrorHandler(kv::ReportUnexpectedError);
    // The boxes read Japanese in the tests as in the program.
    kv::InstallQtJapanese();
    // The style as the program sets it.
    kv::UseReadableCheckBoxes();
    // Moving widgets painted as in the program.
    kv::RepaintMovedWidgets();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
