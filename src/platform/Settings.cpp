#include "platform/Settings.h"

#include "platform/RegularFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace kv::settings {

namespace {
struct Overrides {
    QString programRoot, dataRoot, baseUrl, downloadRoot, marker;
};
Overrides& overrides()
{
    static Overrides o;
    return o;
}

QString rootFrom(const char* envName, const QString& override, const QString& fallbackName)
{
    if (!override.isEmpty())
        return QDir::cleanPath(override);
    const QString env = qEnvironmentVariable(envName);
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::cleanPath(QDir::homePath() + u'/' + fallbackName);
}

QString withSlash(QString s)
{
    if (!s.endsWith(u'/'))
        s += u'/';
    return s;
}

QString stored(const QString& key, const QString& fallback)
{
    return Value(key, fallback).toString();
}
}  // namespace

QString ProgramRoot() { return rootFrom("KORVANTA_ROOT", overrides().programRoot, QStringLiteral("Korvanta")); }
QString DataRoot() { return rootFrom("PLENWOOD_ROOT", overrides().dataRoot, QStringLiteral("Plenwood")); }

QString SettingsFilePath() { return ProgramRoot() + QStringLiteral("/Korvanta.ini"); }

QString BaseUrl()
{
    if (!overrides().baseUrl.isEmpty())
        return withSlash(overrides().baseUrl);
    return withSlash(stored(QStringLiteral("Service/BaseUrl"),
                            QStringLiteral("https://www.plenwood.example/korvanta/jpn/sysctrl/")));
}

QString DownloadRoot()
{
    if (!overrides().downloadRoot.isEmpty())
        return withSlash(overrides().downloadRoot);
    return withSlash(stored(QStringLiteral("Service/DownloadRoot"),
                            QStringLiteral("https://www.plenwood.example/download/")));
}

QString ServerMarker()
{
    if (!overrides().marker.isEmpty())
        return overrides().marker;
    return stored(QStringLiteral("Service/Marker"), QStringLiteral("PLENWOOD"));
}

namespace {
// A folder, named pipe, device or link in the settings file's place is no
// settings file: it is neither read (a pipe would hold the program at its
// start for good) nor replaced, nor followed. Nor is a file larger than any
// settings file (a few short lines). The program runs on its defaults then,
// as without a settings file.
bool SettingsFileUsable()
{
    const QString path = SettingsFilePath();
    switch (OwnPathKindOf(path)) {
    case PathKind::Absent: return true;
    case PathKind::Other: return false;
    case PathKind::Regular: break;
    }
    return QFileInfo(path).size() <= kSettingsFileMaxBytes;
}
}  // namespace

QString SettingsFileRefusedWords()
{
    const QString path = SettingsFilePath();
    if (OwnPathKindOf(path) == PathKind::Other)
        return NotAFileMessage(path);
    if (!SettingsFileUsable())
        return TooLargeFileMessage(path, kSettingsFileMaxBytes);
    return QString();
}

QVariant Value(const QString& key, const QVariant& defaultValue)
{
    if (!SettingsFileUsable())
        return defaultValue;
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    return s.value(key, defaultValue);
}

void SetValue(const QString& key, const QVariant& value)
{
    if (!SettingsFileUsable())
        return;
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

void OverrideRoots(const QString& programRoot, const QString& dataRoot)
{
    overrides().programRoot = programRoot;
    overrides().dataRoot = dataRoot;
}

void OverrideService(const QString& baseUrl, const QString& downloadRoot, const QString& marker)
{
    overrides().baseUrl = baseUrl;
    overrides().downloadRoot = downloadRoot;
    overrides().marker = marker;
}

void ClearOverrides() { overrides() = Overrides{}; }

}  // namespace kv::settings
