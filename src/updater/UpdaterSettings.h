#pragma once
// The updater's settings, read the way the main program keeps them: the
// program root from $KORVANTA_ROOT (else ~/Korvanta), and the download root
// and marker word from Korvanta.ini in the program root.
#include <QString>

namespace updater {

struct UpdaterSettings {
    QString programRoot;   // without a trailing "/"
    QString downloadRoot;  // ends with "/"
    QString marker;
};

UpdaterSettings ReadUpdaterSettings();

}  // namespace updater
