#pragma once
// What stands in the way of a write or a deletion, put there for real: a
// folder no one may write (its mode, and for an administrator, whom modes do
// not stop, the file system's immutable flag), a file no one may change
// (that flag), a full disk (a small file system of its own, filled to the
// last byte) and a folder at the name of the file. Each is put in the way of
// one file and taken away again at the end of the scope; where the system
// or the test's rights do not allow it, Problem() says why (the case is
// skipped).
#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {

enum class WriteCause { FolderNotWritable, FileNotWritable, DiskFull, FolderAtTheName };

struct WriteCauseRow {
    WriteCause cause;
    const char* name;
    // Words the user is told for it (FileFailureWords).
    const char* words;
};
// The causes a new file cannot be written for: a folder no one may write, a
// full disk, a folder at the file's name.
const std::vector<WriteCauseRow>& CausesAWriteFails();
// The causes a file that lies there cannot be deleted for: its folder no
// one may write, the file no one may change.
const std::vector<WriteCauseRow>& CausesADeletionFails();

// What stands in the way of reading a file chosen to be read, put there
// (put) on the file; words: what the user is told for it.
struct ReadCauseRow {
    const char* name;
    void (*put)(const QString& file);
    const char* words;
};
// A file taken away after it was chosen, and one no one may read (an
// ordinary user's case: an administrator reads it all the same, and the
// case is then skipped: the file can still be opened).
const std::vector<ReadCauseRow>& CausesAReadFails();

class WriteBlocked {
public:
    // Puts the cause in the way of `file`; its folder is made first when it
    // is not there, and what lies in it stays (except on a full disk, whose
    // small file system is mounted over the folder).
    WriteBlocked(WriteCause cause, const QString& file);
    ~WriteBlocked();
    WriteBlocked(const WriteBlocked&) = delete;
    WriteBlocked& operator=(const WriteBlocked&) = delete;

    // Empty when the cause is in place, else why it could not be put there.
    QString Problem() const { return m_problem; }
    // What the words for the user must name: the folder for a folder no one
    // may write, else the file.
    QString Named() const;

private:
    WriteCause m_cause;
    QString m_file;
    QString m_folder;
    QString m_problem;
    bool m_flagged = false;
    bool m_mounted = false;
};

// The box told: `failed`, a blank line, words that name 「named」 and hold
// `words`, and besides that path nothing but Japanese (no raw text of the
// system).
::testing::AssertionResult ToldInJapanese(const QString& told, const QString& failed, const QString& named,
                                          const QString& words);

}  // namespace kv::test
