#include "UpdaterSettings.h"

#include "FileSteps.h"

#include <QDir>
#include <QSettings>

#include <unistd.h>

namespace updater {

UpdaterSettings ReadUpdaterSettings()
{
    UpdaterSettings s;
    const QString env = qEnvironmentVariable("KORVANTA_ROOT");
    s.programRoot = QDir::cleanPath(env.isEmpty() ? QDir::homePath() + QStringLiteral("/Korvanta") : env);
    s.downloadRoot = QStringLiteral("https://www.plenwood.example/download/");
    s.marker = QStringLiteral("PLENWOOD");

    // Only a regular file is read (a link to one too: reading it changes
    // nothing); a pipe, a device or a folder at the name leaves the defaults
    // in force and is never waited on.
    const QString path = s.programRoot + QStringLiteral("/Korvanta.ini");
    QString reason;
    const int fd = OpenToRead(path, &reason, true);
    if (fd < 0)
        return s;
    ::close(fd);
    const QSettings ini(path, QSettings::IniFormat);
    s.downloadRoot = ini.value(QStringLiteral("Service/DownloadRoot"), s.downloadRoot).toString();
    if (!s.downloadRoot.endsWith(u'/'))
        s.downloadRoot += u'/';
    s.marker = ini.value(QStringLiteral("Service/Marker"), s.marker).toString();
    return s;
}

}  // namespace updater
