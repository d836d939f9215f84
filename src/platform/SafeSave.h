#pragma once
// Every user file is written through here: the data goes to a stage in the
// target's folder, made for the save alone, which replaces the target only
// when it is complete and on disk. Where the file system allows, the stage
// has no name while it is written, so that a save cut short (the program
// killed, the machine stopped) leaves nothing behind; it is named beside the
// target (where nothing lay, never through a link) only in the instant
// before it replaces the target. Elsewhere it is made under such a name
// from the start. The target keeps its mode, set on the stage itself.
#include <QByteArray>
#include <QString>

#include <functional>

namespace kv {

// Returns true when the whole file was written. On failure the old file (if
// any) is left as it was, no partial file remains, and *error says why.
// A path holding a control character is refused before anything is written,
// and so is a path where a folder, named pipe or device lies (also at the
// end of a symbolic link): it is never replaced. A link to a file at path
// stays: the file it leads to is the one replaced.
bool SafeWriteFile(const QString& path, const QByteArray& data, QString* error = nullptr);
// The same for a file the program names and makes itself (RegularFile.h):
// a symbolic link at path is refused as a folder is, whatever it leads to,
// and never followed; *error is then NotAFileMessage(path). A link put at
// the name meanwhile is replaced by the rename, never written through; when
// another program puts something there as the save ends, the save is
// refused the same way. A file another program put at the stage's name as
// the save ends goes back there, never keeping the target's name, and is
// named (NotOursMessage); the target gets back the file it held where that
// file has another name too.
bool SafeWriteOwnFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// Copies the file at from to path, with the same guarantee as SafeWriteFile.
// Where the file system can, the copy shares the file's blocks (a clone: no
// byte is read or written); else the system copies it in pieces; else it is
// read and written in pieces. Memory stays flat whatever the size. Only a
// regular file is copied from (a named pipe is refused at once, never
// waited on).
bool SafeCopyFile(const QString& from, const QString& path, QString* error = nullptr);

// The same to a file the program names and makes itself: a link at path is
// refused as a folder is, never followed (SafeWriteOwnFile). progress, when
// given, is called after every piece copied (once after a clone), so that
// the caller keeps its windows on screen while a large file is copied.
bool SafeCopyOwnFile(const QString& from, const QString& path, QString* error = nullptr,
                     const std::function<void()>& progress = {});

// How a copy went about it, the best first. Tests may keep copies to the
// ways from a given one down (LimitCopyWaysForTest) and read the way the
// last copy took.
enum class CopyWay { Clone, SystemCopy, ReadWrite };
void LimitCopyWaysForTest(CopyWay best);
CopyWay LastCopyWay();

// A save written in pieces (SafeWriteFile and the others in one): Open
// makes the stage, Write adds to it, Commit puts it in place. A stage
// neither committed nor cancelled is removed with the object; after a
// failure of any step the object is spent. A stage the system would not
// remove is kept in mind for the run and removed by a later save (at its
// Open, Commit or Cancel) while its name still holds that very file with no
// other name; a file of the same pattern the program did not make in this
// run is never removed.
class SaveStage {
public:
    enum class Name {
        Users,   // a path the user chose: SafeWriteFile
        Own,     // a name the program makes itself: SafeWriteOwnFile
    };
    SaveStage(const QString& path, Name name);
    ~SaveStage();
    SaveStage(const SaveStage&) = delete;
    SaveStage& operator=(const SaveStage&) = delete;

    bool Open(QString* error = nullptr);
    bool Write(const char* data, qint64 size, QString* error = nullptr);
    // Copies the rest of the open file fd into the stage (SafeCopyFile's
    // ways, the best the file system offers first); progress after each
    // piece. A failure to read fd is told naming from.
    bool CopyFrom(int fd, const QString& from, const std::function<void()>& progress, QString* error = nullptr);
    bool Commit(QString* error = nullptr);
    void Cancel();

private:
    QString m_path;
    QString m_target;    // what the rename replaces
    QByteArray m_stage;  // the stage's name, while it lies there (none while a stage without a name is written)
    int m_fd = -1;
    bool m_own;
};

// Tests: runs in each save's last step, once its stage is named beside the
// target and looked at, just before it takes the target's name (the stage's
// path given); an empty function: nothing.
void SetSaveStageNamedHookForTest(std::function<void(const QString& stage)> hook);
// Tests: asked before a save renames its stage to the target and before it
// removes a stage of its own (the stage's path given); a nonzero answer is
// the system's error the step then fails with. An empty function: nothing.
enum class StageStep { Rename, Remove };
void SetSaveStageFaultForTest(std::function<int(StageStep step, const QString& stage)> fault);

// A typed or proposed name reduced to a plain file name that stays inside the
// folder it is put in: path separators, characters no file name may hold
// (: * ? " < > | and control characters) are removed, then outer blanks and
// leading and trailing dots. "../x" gives "x", "a/b" gives "ab"; a name of
// nothing but such characters gives an empty text.
QString PlainFileName(const QString& name);

}  // namespace kv
