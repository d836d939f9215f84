#pragma once
// A dialog service for tests: records every dialog and answers from queues.
#include "platform/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace kv::test {

class ScriptedDialogs final : public DialogService {
public:
    ScriptedDialogs() { SetDialogs(this); }
    ~ScriptedDialogs() override { SetDialogs(nullptr); }

    // Answers, taken in order; when a queue is empty the box's safe answer is
    // used. A message answered Cancel is closed without a choice (Esc, the
    // close box): a box without Cancel gives what the real box then gives.
    std::deque<MsgResult> messageAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<QString> fileAnswers;
    std::deque<std::optional<QColor>> colorAnswers;

    // What was shown.
    QStringList messages;
    QStringList titles;
    QStringList prompts;
    QStringList inputTitles;    // title and default answer of each input box
    QStringList inputDefaults;
    QStringList fileProposals;  // folder or proposed path of each file choice
    QStringList fileFilters;    // filter of each file choice

    // Runs while a message box is open (after it is recorded, before it is
    // answered): what the user does in the meantime, such as letting go of
    // the mouse button whose press opened the box.
    std::function<void(const QString& text)> whileMessageOpen;

    MsgResult Message(const QString& text, MsgButtons buttons, const QString& title) override;
    std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText) override;
    QString OpenFileName(const QString& title, const QString& folder, const QString& filter) override;
    QString SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter) override;
    std::optional<QColor> Color(const QColor& initial) override;
};

// The messages hold exactly one, the save failure's: "保存できませんでした。"
// followed by what stood in the way, naming the file 「file」.
::testing::AssertionResult ToldSaveFailedNaming(const QStringList& messages, const QString& file);
// The same for another action's failure, told with its first words `failed`.
::testing::AssertionResult ToldFailedNaming(const QStringList& messages, const QString& file, const QString& failed);

}  // namespace kv::test
