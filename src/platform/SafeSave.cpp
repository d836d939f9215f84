#include "platform/SafeSave.h"

#include "platform/Text.h"

#include <QSaveFile>

namespace kv {

bool SafeWriteFile(const QString& path, const QByteArray& data, QString* error)
{
    // The system would cut such a name at the first NUL or write a name with
    // a line break in it; neither is the file that was asked for.
    if (HasControlCharacter(path)) {
        if (error)
            *error = QStringLiteral("ファイル名に使えない文字が含まれています。");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace kv
