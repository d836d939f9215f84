#pragma once
// A fresh pair of program and data roots in a temporary folder, with the path
// globals built from them and the folders created. Restores everything after.
#include <QString>
#include <QTemporaryDir>

#include <string>
#include <vector>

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

// The environment of the program started by a test in these roots, as
// execve takes it: offscreen, the roots, a home in the temporary folder, and
// a sanitizer build's settings (its leak check at the end would need a
// thread of its own).
class ProgramEnvironment {
public:
    explicit ProgramEnvironment(const TempRoots& roots);
    ProgramEnvironment(const ProgramEnvironment&) = delete;
    ProgramEnvironment& operator=(const ProgramEnvironment&) = delete;

    char** data() { return m_pointers.data(); }

private:
    std::vector<std::string> m_texts;  // "NAME=value"
    std::vector<char*> m_pointers;     // into m_texts, ending with null
};

}  // namespace kv::test
