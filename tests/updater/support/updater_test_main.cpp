// The main of every updater test: an offscreen application with Qt's
// Japanese button texts, and a program root of its own.
#include "UpdaterDialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir roots;
    qputenv("KORVANTA_ROOT", (roots.path() + QStringLiteral("/Korvanta")).toLocal8Bit());
    QApplication app(argc, argv);
    updater::InstallQtJapanese();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
