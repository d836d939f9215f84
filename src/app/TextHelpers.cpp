/*
 * Normalises user input and stored texts, builds the scene question and warns about input that is
 * not a number.
 */
#include "app/TextHelpers.h"

#include "platform/Dialogs.h"
#include "platform/Text.h"

namespace kv {

QString SqlSafeText(const QString& text)
{
    QString t = Trim(text);
    // Trimming comes before the replacement, so a quote at either end leaves a blank there: 'ab'
    // in apostrophes becomes ab with a blank on each side.
    t.replace(u'\'', u' ');
    t.replace(u'"', u' ');
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

QString TrimOrBlank(const std::optional<QString>& text)
{
    if (!text)
        return QStringLiteral(" ");
    const QString t = Trim(*text);
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

bool NotNumericWarn(const QString& text)
{
    if (IsNumeric(text))
        return false;
    MsgBox(QStringLiteral("データを数値で入力してください。"));
    return true;
}

QString SceneQuestion(const QString& sceneName, const QString& question)
{
    return QStringLiteral("「") + Trim(sceneName) + QStringLiteral("」\n") + question;
}

}  // namespace kv
