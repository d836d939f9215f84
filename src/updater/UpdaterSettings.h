#pragma once
// The updater's settings, read the way the main program keeps them: the
// program root from $KORVANTA_ROOT (else ~/Korvanta), and the download root
// and marker word from Korvanta.ini in the program root, an INI file in the
// format of Qt's settings class (section "Service").
//
// The file is read as the main program reads it: opened once, without
// waiting, and read from what was opened only when that is a regular file
// (never through a link at its name), at most kSettingsFileMaxBytes of it.
// Anything else at its name, or a larger file, is not read: the updater then
// runs on its defaults, as without the file, and tells the user the main
// program's words for it.
#include <QString>

namespace updater {

// The largest settings file read, the main program's own bound: it keeps a
// few short values in the file.
inline constexpr qint64 kSettingsFileMaxBytes = 64 * 1024;

struct UpdaterSettings {
    QString programRoot;   // without a trailing "/"
    QString downloadRoot;  // ends with "/"
    QString marker;
    // The words for the user when Korvanta.ini was not used for what lies in
    // its place or its size; empty when it was used or there is none.
    QString refused;
};

UpdaterSettings ReadUpdaterSettings();

}  // namespace updater
