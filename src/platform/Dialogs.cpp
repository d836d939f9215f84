/*
 * Routes dialog requests to the installed service, or to a silent one that shows nothing while
 * none is installed. MsgBox and SaveFileChoice fetch the service through Dialogs() at each call,
 * so a change made by SetDialogs takes effect at once. Only the pointer is kept, so a service must
 * be taken out before it is destroyed.
 */
#include "platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kv {

namespace {
class SilentDialogs final : public DialogService {
public:
    MsgResult Message(const QString&, MsgButtons buttons, const QString&) override
    {
        // Only a box with Ok alone answers Ok; a question nobody saw gets No or Cancel and is not
        // agreed to.
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::OkCancel:
        case MsgButtons::YesNoCancel:
        case MsgButtons::YesNoOrClose:
            return MsgResult::Cancel;
        case MsgButtons::YesNo:
            return MsgResult::No;
        }
        return MsgResult::Ok;
    }
    std::optional<QString> Input(const QString&, const QString&, const QString&) override { return std::nullopt; }
    QString OpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString SaveFileName(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> Color(const QColor&) override { return std::nullopt; }
};

SilentDialogs g_silent;
DialogService* g_service = nullptr;
}  // namespace

DialogService& Dialogs() { return g_service ? *g_service : g_silent; }
void SetDialogs(DialogService* service) { g_service = service; }

QString FilterSuffix(const QString& filter)
{
    // The first "*.ext" pattern of the filter, in its parentheses or bare.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^\\s;()*?]+)"));
    // "Images (*.png *.jpg)" gives ".png"; a bare "*" has no dot after it and does not match.
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString SaveFileChoice(const QString& title, const QString& pathOrFolder, const QString& filter)
{
    QString path = Dialogs().SaveFileName(title, pathOrFolder, filter);
    const QString suffix = FilterSuffix(filter);
    // Case is ignored: under ".csv", "A.CSV" stays as it is, while "a.txt" becomes "a.txt.csv".
    if (!path.isEmpty() && !suffix.isEmpty() && !path.endsWith(suffix, Qt::CaseInsensitive))
        path += suffix;
    return path;
}

QString ExistingFolderOf(const QString& folder)
{
    QString f = QDir::cleanPath(folder);
    while (!f.isEmpty()) {
        if (QFileInfo(f).isDir())
            return f;
        const QString parent = QFileInfo(f).path();
        // The root is its own parent and a bare relative name has ".", so either ends the climb.
        if (parent == f || parent == QStringLiteral("."))
            break;
        f = parent;
    }
    return QString();
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, const QString& title)
{
    return Dialogs().Message(text, buttons, title);
}

}  // namespace kv
