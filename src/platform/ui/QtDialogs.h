#pragma once
// The dialog service on real Qt dialogs.
#include "platform/Dialogs.h"

namespace kv {

// Installs Qt's own Japanese texts (the buttons of the message, input, file
// and colour boxes: "はい", "いいえ", "OK", "キャンセル") from the Qt
// translations folder, once per run. False when they are not installed.
bool InstallQtJapanese();

class QtDialogs final : public DialogService {
public:
    MsgResult Message(const QString& text, MsgButtons buttons, const QString& title) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter) override;
    std::optional<QColor> Color(const QColor& initial) override;
};

}  // namespace kv
