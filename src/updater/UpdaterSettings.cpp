#include "UpdaterSettings.h"

#include <QDir>
#include <QSettings>

namespace updater {

UpdaterSettings ReadUpdaterSettings()
{
    UpdaterSettings s;
    const QString env = qEnvironmentVariable("KORVANTA_ROOT");
    s.programRoot = QDir::cleanPath(env.isEmpty() ? QDir::homePath() + QStringLiteral("/Korvanta") : env);
    QSettings ini(s.programRoot + QStringLiteral("/Korvanta.ini"), QSettings::IniFormat);
    s.downloadRoot = ini.value(QStringLiteral("Service/DownloadRoot"),
                               QStringLiteral("https://www.plenwood.example/download/"))
                         .toString();
    if (!s.downloadRoot.endsWith(u'/'))
        s.downloadRoot += u'/';
    s.marker = ini.value(QStringLiteral("Service/Marker"), QStringLiteral("PLENWOOD")).toString();
    return s;
}

}  // namespace updater
