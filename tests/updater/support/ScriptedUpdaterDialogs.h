#pragma once
// Message boxes that are only recorded.
#include "UpdaterDialogs.h"

#include <QStringList>

namespace updater::test {

class ScriptedUpdaterDialogs : public UpdaterDialogs {
public:
    void Message(const QString& text) override { messages << text; }
    QStringList messages;
};

}  // namespace updater::test
