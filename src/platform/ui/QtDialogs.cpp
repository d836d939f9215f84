#include "platform/ui/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QTranslator>

#include <algorithm>

namespace kv {

namespace {
// The window a box belongs to, over which it opens centred: the box already
// open (a box asked from a box), else the active window. Under a window
// manager no window is active for a moment after a box closed, so a box
// asked then belongs to the window the last one belonged to, while that is
// on screen; failing that, to a program window on screen.
QWidget* parentWindow()
{
    static QPointer<QWidget> remembered;
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || !owner->isVisible())
        owner = QApplication::activeWindow();
    if (owner && !owner->isVisible())
        owner = nullptr;
    if (!owner && remembered && remembered->isVisible())
        owner = remembered;
    if (!owner) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            const Qt::WindowType type = w->windowType();
            if (w->isVisible() && !w->isMinimized() && (type == Qt::Window || type == Qt::Dialog))
                owner = w;
        }
    }
    if (owner)
        owner = owner->window();
    remembered = owner;
    return owner;
}
// A box without a title of its own shows the program's title.
QString boxTitle(const QString& title) { return title.isEmpty() ? kProgramTitle : title; }

// Qt's file and colour dialogs keep what they saw (the folders visited, the
// view, the colours made) in Qt's user settings, a file in the user's home,
// and read it back. The program writes only below its two roots and keeps no
// such state: Qt's user settings are pointed at a folder that can never be
// made (below a device), so they are neither read nor written.
void KeepQtSettingsOut()
{
    const QString nowhere = QStringLiteral("/dev/null/korvanta");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, nowhere);
}
}  // namespace

bool InstallQtJapanese()
{
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

MsgResult QtDialogs::Message(const QString& text, MsgButtons buttons, const QString& title)
{
    QMessageBox box(parentWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(boxTitle(title));
    box.setText(text);
    switch (buttons) {
    case MsgButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNoOrClose:
        // Without a button of its own for Esc and the close box, the box
        // would take No for them. An unseen Cancel button answers them.
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.button(QMessageBox::Cancel)->hide();
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
        return MsgResult::Ok;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    default:
        // Closed without a choice: the safe answer of the box.
        return buttons == MsgButtons::Ok ? MsgResult::Ok
             : buttons == MsgButtons::YesNo ? MsgResult::No
                                            : MsgResult::Cancel;
    }
}

std::optional<QString> QtDialogs::Input(const QString& prompt, const QString& title, const QString& defaultText)
{
    QInputDialog dialog(parentWindow());
    dialog.setWindowTitle(boxTitle(title));
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(defaultText);
    // The name box shows the whole proposed text (a name and "のコピー"
    // is wider than the box's own width), as far as the screen allows.
    if (auto* edit = dialog.findChild<QLineEdit*>()) {
        // A line edit's own width is 17 "x" and what its frame and margins
        // take; the box gets the text's width instead, and a character more
        // for the cursor.
        const QFontMetrics metrics = edit->fontMetrics();
        const int around = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(u'x');
        int wanted = metrics.horizontalAdvance(defaultText) + around + metrics.averageCharWidth();
        const QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : dialog.screen();
        if (screen)
            wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
        if (wanted > edit->minimumWidth())
            edit->setMinimumWidth(wanted);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

QString QtDialogs::OpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    // The dialog opens in the folder, or in its nearest existing parent, with
    // an empty name box: a path typed there is taken as it stands.
    KeepQtSettingsOut();
    QFileDialog dialog(parentWindow(), title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString start = ExistingFolderOf(folder);
    if (!start.isEmpty())
        dialog.setDirectory(start);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::SaveFileName(const QString& title, const QString& pathOrFolder, const QString& filter)
{
    // The dialog adds the filter's extension to a name typed without one, so
    // its question about replacing a file asks about the file written.
    KeepQtSettingsOut();
    QFileDialog dialog(parentWindow(), title, pathOrFolder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(FilterSuffix(filter).mid(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtDialogs::Color(const QColor& initial)
{
    KeepQtSettingsOut();
    const QColor c = QColorDialog::getColor(initial, parentWindow());
    if (!c.isValid())
        return std::nullopt;
    return c;
}

}  // namespace kv
