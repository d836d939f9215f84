#pragma once
// A fresh pair of program and data roots in a temporary folder, with the path
// globals built from them and the folders created. Restores everything after.
#include <QString>
#include <QTemporaryDir>

namespace kv::test {

class TempRoots {
public:
    // createFolders: also run CreateFolders (else only the path globals are set).
    // parent: the folder the temporary folder is made in (the system's
    // temporary folder when empty).
    explicit TempRoots(bool createFolders = true, const QString& parent = QString());
    ~TempRoots();
    TempRoots(const TempRoots&) = delete;
    TempRoots& operator=(const TempRoots&) = delete;

    QString base() const { return m_dir.path(); }
    QString programRoot() const;
    QString dataRoot() const;

    // The roots now in force (the newest live one), or null.
    static const TempRoots* Live();

private:
    QTemporaryDir m_dir;
    const TempRoots* m_before = nullptr;
};

}  // namespace kv::test
