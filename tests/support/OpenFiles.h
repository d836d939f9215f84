#pragma once
// The files this process holds open below a folder, as the system names
// them (a file deleted while open ends in " (deleted)"), sorted.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace kv::test {

inline QStringList OpenFilesUnder(const QString& folder)
{
    QStringList found;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder + u'/'))
            found << target;
    }
    found.sort();
    return found;
}

}  // namespace kv::test
