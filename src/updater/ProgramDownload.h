#pragma once
// The program download: fetches the start-check file, the new program and
// the end-check file under the download root, checks them and installs the
// new program over the main program file.
#include "Fetch.h"
#include "UpdaterDialogs.h"
#include "UpdaterSettings.h"

#include <QDir>
#include <QString>

#include <functional>

namespace updater {

struct UpdaterConfig {
    QString stagingFolder;                 // receives the program and the check-file copies
    QString programFolder;                 // holds the main program file
    QString programName = QStringLiteral("Korvanta");
    QString downloadRoot;                  // ends with "/"
    QString marker;
    FetchLimits limits;
    // Check files are a few short lines; a longer answer is refused.
    qint64 checkFileMaxBytes = 4096;
    // Which addresses may be fetched from. Unset: AllowedAddress.
    std::function<bool(const QUrl&)> allowedAddress;
    int mainExitTimeoutMs = 30000;         // how long the install waits for the main program to end
    // Whether a process still runs the program file at the given path.
    std::function<bool(const QString& programPath)> programRunning;
    // True once the user has asked to leave (the window was closed).
    std::function<bool()> cancelled;

    QString stagingFile() const { return stagingFolder + u'/' + programName; }
    QString programFile() const { return programFolder + u'/' + programName; }
    // The new program is written here first and renamed over the program file.
    QString installFile() const { return programFolder + QStringLiteral("/.") + programName + QStringLiteral(".new"); }
    // The replaced program is kept here.
    QString backupFile() const { return programFile() + QStringLiteral(".bak"); }
    // The causes of failed runs are appended here; while the staging folder
    // is missing, to the log beside it.
    QString logFile() const { return stagingFolder + QStringLiteral("/DownLoadKorvanta.log"); }
    QString rootLogFile() const { return QDir::cleanPath(stagingFolder + QStringLiteral("/../DownLoadKorvanta.log")); }
};

// The log never grows past this size; a line of it is cut to the second.
inline constexpr qint64 kLogLimitBytes = 64 * 1024;
inline constexpr qint64 kLogLineLimitBytes = 2 * 1024;

// The configuration of a real run: the staging folder "SysTmp" in the program
// root, the program folder given (the folder of the updater itself).
UpdaterConfig ConfigFromSettings(const UpdaterSettings& settings, const QString& programFolder);

// True while a process of this machine runs the program file at `path`.
bool ProgramRunning(const QString& path);

enum class DownloadOutcome {
    Installed,  // the new program replaced the main program file
    Refused,    // a check failed; its message was shown
    Aborted,    // an error stopped the run; its message was shown, the program must end
    Cancelled,  // the user left; nothing was installed and nothing is left staged
};

// The whole download. The main program file is replaced only after every
// check passed; on any other outcome it is left as it was. The cause of a
// failure is appended to the log file.
DownloadOutcome PgmDownLoad(const UpdaterConfig& config, UpdaterDialogs& dialogs);

}  // namespace updater
