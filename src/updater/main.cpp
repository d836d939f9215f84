// DownLoadKorvanta: downloads, checks and installs a new main program, then ends.
#include "frmDownLoad.h"
#include "UpdaterDialogs.h"
#include "UpdaterSettings.h"

#include <QApplication>

#include <csignal>

int main(int argc, char* argv[])
{
    // A write past the file-size limit of the session fails as a write (too
    // large: the step says so and the old program stays) rather than ending
    // the updater by the system's signal in the middle of a step.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("DownLoadKorvanta"));
    updater::InstallQtJapanese();

    // The updater lives in the program folder, beside the main program file.
    const updater::UpdaterSettings settings = updater::ReadUpdaterSettings();
    const updater::UpdaterConfig config = updater::ConfigFromSettings(settings, QCoreApplication::applicationDirPath());
    updater::QtUpdaterDialogs dialogs;
    // The run goes on with the defaults when the settings file cannot be used
    // for what lies in its place; the user is told what and where.
    if (!settings.refused.isEmpty())
        dialogs.Message(settings.refused);
    updater::frmDownLoad window;
    const updater::DownloadOutcome outcome = updater::RunUpdater(config, dialogs, window);
    return outcome == updater::DownloadOutcome::Installed ? 0 : 1;
}
