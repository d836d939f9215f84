/*
 * Stands in for the program's dialogs so that tests run with no one at the screen. Message, Input
 * and the file choices record what they were given; these and Color then take the front answer of
 * a queue, or a default when it is empty. The object is the dialog service from its construction
 * to its destruction, so it has to outlive the code that may open a dialog. The two Told checks
 * are run afterwards on the recorded messages.
 */
#include "support/ScriptedDialogs.h"

#include "store/SceneSave.h"

#include <QDir>

namespace kv::test {

MsgResult ScriptedDialogs::Message(const QString& text, MsgButtons buttons, const QString& title)
{
    messages << text;
    titles << title;
    // Called before the queue is looked at, so the callback may still push the answer for this
    // very box.
    if (whileMessageOpen)
        whileMessageOpen(text);
    if (!messageAnswers.empty()) {
        const MsgResult r = messageAnswers.front();
        messageAnswers.pop_front();
        // Cancel stands for closing the box without a choice: a box without
        // a Cancel of its own then answers as the real one does.
        if (r == MsgResult::Cancel && buttons == MsgButtons::Ok)
            return MsgResult::Ok;
        if (r == MsgResult::Cancel && buttons == MsgButtons::YesNo)
            return MsgResult::No;
        return r;
    }
    switch (buttons) {
    case MsgButtons::Ok:
        return MsgResult::Ok;
    case MsgButtons::YesNo:
        return MsgResult::No;
    default:
        return MsgResult::Cancel;
    }
}

std::optional<QString> ScriptedDialogs::Input(const QString& prompt, const QString& title, const QString& defaultText)
{
    prompts << prompt;
    inputTitles << title;
    inputDefaults << defaultText;
    if (inputAnswers.empty())
        return std::nullopt;
    // An empty queue and a queued nullopt both return nullopt, but only the second uses up an
    // entry. A queued empty string is a real answer and is returned as text.
    const bool answered = inputAnswers.front().has_value();
    const QString text = inputAnswers.front().value_or(QString());
    inputAnswers.pop_front();
    if (!answered)
        return std::nullopt;
    return text;
}

QString ScriptedDialogs::OpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    prompts << title;
    fileProposals << folder;
    fileFilters << filter;
    if (fileAnswers.empty())
        return {};
    QString r = fileAnswers.front();
    fileAnswers.pop_front();
    return r;
}

QString ScriptedDialogs::SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter)
{
    // Open and save choices share one answer queue and the same records, so a test queues their
    // answers in the order the program asks.
    return OpenFileName(title, pathOrFolder, filter);
}

std::optional<QColor> ScriptedDialogs::Color(const QColor&)
{
    if (colorAnswers.empty())
        return std::nullopt;
    auto r = colorAnswers.front();
    colorAnswers.pop_front();
    return r;
}

::testing::AssertionResult ToldSaveFailedNaming(const QStringList& messages, const QString& file)
{
    return ToldFailedNaming(messages, file, kSaveFailedMessage);
}

::testing::AssertionResult ToldFailedNaming(const QStringList& messages, const QString& file, const QString& failed)
{
    if (messages.size() != 1)
        return ::testing::AssertionFailure() << "messages: " << messages.join(u'|').toStdString();
    const QString& told = messages.front();
    // The closing bracket is part of the match, so a message naming 「/a/b.dat.bak」 does not pass
    // for /a/b.dat.
    if (!told.startsWith(failed + QStringLiteral("\r\n\r\n"))
        || !told.contains(QStringLiteral("「") + QDir::toNativeSeparators(file) + QStringLiteral("」")))
        return ::testing::AssertionFailure() << "told: " << told.toStdString();
    return ::testing::AssertionSuccess();
}

}  // namespace kv::test
