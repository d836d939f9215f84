#pragma once
// The updater's message boxes: plain OK boxes. Tests install a scripted one.
#include <QString>

namespace updater {

class UpdaterDialogs {
public:
    virtual ~UpdaterDialogs() = default;
    virtual void Message(const QString& text) = 0;
};

// OK boxes on the screen, with the program's title.
class QtUpdaterDialogs : public UpdaterDialogs {
public:
    void Message(const QString& text) override;
};

// Loads Qt's Japanese texts for the standard buttons; false when they are
// not installed (the buttons then keep Qt's own texts).
bool InstallQtJapanese();

}  // namespace updater
