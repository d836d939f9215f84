#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace kv {

namespace {
QWidget* parentWindow() { return QApplication::activeWindow(); }
// A box without a title of its own shows the program's title.
QString boxTitle(const QString& title) { return title.isEmpty() ? kProgramTitle : title; }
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
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), boxTitle(title),
                                               prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

QString QtDialogs::OpenFileName(const QString& title, const QString& folder, const QString& filter)
{
    // The dialog opens in the folder, or in its nearest existing parent, with
    // an empty name box: a path typed there is taken as it stands.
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
    const QColor c = QColorDialog::getColor(initial, parentWindow());
    if (!c.isValid())
        return std::nullopt;
    return c;
}

}  // namespace kv
