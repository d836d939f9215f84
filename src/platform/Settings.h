#pragma once
// Program settings: the two roots (overridable by KORVANTA_ROOT and
// PLENWOOD_ROOT), the maker's service addresses and marker word, and the few
// values the program keeps between runs. Stored as an INI file in the program
// root (the format of Qt's settings class), so nothing is written outside
// the two roots; read and written only through the program's own-file
// functions.
#include <QString>
#include <QVariant>

#include <optional>

namespace kv::settings {

// Program root: $KORVANTA_ROOT, else ~/Korvanta.
QString ProgramRoot();
// Data root: $PLENWOOD_ROOT, else ~/Plenwood.
QString DataRoot();

// Service base URL (ends with "/"), download root (ends with "/"), marker word.
QString BaseUrl();
QString DownloadRoot();
QString ServerMarker();

// Values kept between runs ("Section/key").
QVariant Value(const QString& key, const QVariant& defaultValue = {});
void SetValue(const QString& key, const QVariant& value);
// A value as the settings file holds it (defaultValue when it holds none,
// or when there is no settings file in use); nullopt when the settings file
// is there but could not be read: what it holds is not known then, which is
// never a value missing. Told once (kSettingsNotReadMessage, the file and
// what the system said there) until the file is read again.
std::optional<QVariant> KnownValue(const QString& key, const QVariant& defaultValue = {});
inline const QString kSettingsNotReadMessage = QStringLiteral("設定を読み込めませんでした。");

// Path of the settings file.
QString SettingsFilePath();
// The largest settings file read: the program keeps a few short values in
// it (well under 1 KiB); a larger file is not read, and the program runs on
// its defaults as without one.
inline constexpr qint64 kSettingsFileMaxBytes = 64 * 1024;
// The words for the user when the settings file is not used for what lies
// in its place (NotAFileMessage, TooLargeFileMessage); empty when it is
// used or there is none.
QString SettingsFileRefusedWords();
// Tells the user those words, when there are any (at the program's start).
void TellSettingsFileRefused();
// Told when SetValue cannot keep a value, with what stood in the way (what
// lies in the settings file's place, or the file or its folder and what the
// system said there; its name when it cannot be read), once for the same
// words until a value is kept again (the words told at the start count).
// The road that keeps the value goes on, and never tells this as a cause
// of its own failures.
inline const QString kSettingsNotSavedMessage = QStringLiteral("設定を保存できませんでした。");

// Tests: override the roots and service values without touching the
// environment; an empty text clears an override.
void OverrideRoots(const QString& programRoot, const QString& dataRoot);
void OverrideService(const QString& baseUrl, const QString& downloadRoot, const QString& marker);
void ClearOverrides();

}  // namespace kv::settings
