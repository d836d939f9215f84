#pragma once
// The updater's one window: three status lines while the download runs and
// its result afterwards.
#include "ProgramDownload.h"

#include <QWidget>

class QLabel;

namespace updater {

class frmDownLoad : public QWidget {
    Q_OBJECT
public:
    explicit frmDownLoad(QWidget* parent = nullptr);

    QLabel* lblKorvanta = nullptr;
    QLabel* lblDownLoad = nullptr;
    QLabel* lblWait = nullptr;

    void setLines(const QString& first, const QString& second, const QString& third);

protected:
    // Closing the window while the run goes on asks it to stop: the
    // download is broken off, nothing is installed, and the run then ends.
    void closeEvent(QCloseEvent* event) override;

private:
    friend DownloadOutcome RunUpdater(const UpdaterConfig&, UpdaterDialogs&, frmDownLoad&);
    bool running_ = false;
    bool leaveAsked_ = false;
};

// The whole run: shows the window, downloads and installs, shows the result.
// Closing the window during the run cancels it.
// The caller ends the program afterwards, whatever the outcome.
DownloadOutcome RunUpdater(const UpdaterConfig& config, UpdaterDialogs& dialogs, frmDownLoad& window);

}  // namespace updater
