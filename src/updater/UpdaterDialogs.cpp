/*
 * Shows a message in a modal box that holds its caller until closed, and installs Qt's Japanese
 * texts; both need the application object first.
 */
#include "UpdaterDialogs.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace updater {

void QtUpdaterDialogs::Message(const QString& text)
{
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(QStringLiteral("DownLoadKorvanta"));
    box.setText(text);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool InstallQtJapanese()
{
    // Set only on success, so a failed load can be tried again and a repeated call adds no second
    // translator.
    static QTranslator* installed = nullptr;
    if (installed)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Falls back from the full locale name to shorter ones, such as qtbase_ja_JP to qtbase_ja.
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

}  // namespace updater
