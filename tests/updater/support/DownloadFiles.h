#pragma once
// The files of a program download as the updater's tests lay them out on the
// loopback server, the program versions they offer, the folders of a program
// root, and a plain file read (the updater's own code and Qt Core only).
#include "ProgramDownload.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

namespace updater::test {

inline const QString kStartPath = QStringLiteral("Korvanta/PgmDownLoadStartCheck.txt");
inline const QString kProgramPath = QStringLiteral("Korvanta/KorvantaUpdated.dat");
inline const QString kEndPath = QStringLiteral("Korvanta/PgmDownLoadEndCheck.txt");
inline const QByteArray kOldProgram = "#!/bin/sh\necho old\n";
inline const QByteArray kNewProgram = "#!/bin/sh\necho new version\n";

// The whole file, or nothing when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The staging folder "SysTmp" and the program folder "System/VB6" made under
// `root`, and `config` pointed at them, at the server's `downloadRoot` and at
// the marker "PLENWOOD"; false when a folder could not be made.
inline bool LayOutProgramRoot(UpdaterConfig& config, const QString& root, const QString& downloadRoot)
{
    if (!QDir().mkpath(root + QStringLiteral("/SysTmp")) || !QDir().mkpath(root + QStringLiteral("/System/VB6")))
        return false;
    config.stagingFolder = root + QStringLiteral("/SysTmp");
    config.programFolder = root + QStringLiteral("/System/VB6");
    config.downloadRoot = downloadRoot;
    config.marker = QStringLiteral("PLENWOOD");
    return true;
}

}  // namespace updater::test
