#pragma once
// What stood in the way of a step on a file, noted where the step failed
// (the platform's save, the database's file layer, a deletion, a rename),
// so that the words the user is shown name that file or folder and what the
// system said there, not a guess made afterwards from how things look.
//
// The first failure noted on a thread since ForgetFileFailure is kept: what
// fails after it (a rollback, a clean-up) follows from it.
#include <QString>

#include <optional>

namespace kv {

struct FileFailure {
    enum class Kind {
        System,      // the system refused the step: error holds its errno
        NotAFile,    // something that is no file of the program's lies at path
        SecondName,  // path is a file the program writes that has another name too (a hard link)
        NotOurs,     // a file the program never makes lies at path (a write-ahead log beside a database)
        Value,       // a value is beyond what the file can hold; path is empty
        Damaged,     // the file's contents are damaged (not what the program wrote)
        // path is a database's journal written for another content than the
        // database file at its name holds: it belongs to that other file
        JournalOfAnotherFile,
        // path is a database's journal that would belong to the database
        // file at its name, but one of the two was copied only in part
        CopiedInPart,
        // the database at path was replaced at its name (or moved away)
        // during a change: the change went into the file that was there
        ReplacedDuringChange,
        OtherProgram,  // a database of another program lies where the program's database should
        // path is a name the file written cannot hold as it stands (a
        // photo's path in a digitise file): nothing was written
        NameNotRecordable,
        // the database at path holds part of a change that was undone (its
        // journal rolled back): a copy taken while the change was written
        PartOfUndoneChange,
    };
    Kind kind = Kind::System;
    QString path;
    int error = 0;
    // The step made the file: a refusal of the right to write is then the
    // folder's.
    bool making = false;
    // The step read the file: a refusal of the right is one to read it.
    bool reading = false;
    // The step came after the change was stored: the sync of the database's
    // folder once the change's journal was removed. The change holds, but a
    // crash before the folder reaches the disk may take it back.
    bool stored = false;
    // The journal of a change whose database file was replaced at its name
    // meanwhile, moved by the file layer from the journal's name to this
    // name of its own: it belongs to the file that was at the name before,
    // and no longer stands in the way of the file there now. Told once,
    // with the failure it came with.
    QString journalKeptAs;
};

// Notes a failure unless one is noted already.
void NoteFileFailure(const FileFailure& failure);
void NoteSystemFailure(const QString& path, int error, bool making = false);
// The system refused to open or read the file at path.
void NoteReadFailure(const QString& path, int error);
void NoteFileRefused(const QString& path, FileFailure::Kind kind);
// Notes that the journal of a change of the database at path, replaced at
// its name during the change, was moved to keptAs: with the failure noted
// first, or as the replacement of path when none was.
void NoteJournalKeptAside(const QString& path, const QString& keptAs);
std::optional<FileFailure> FirstFileFailure();
void ForgetFileFailure();

// One road the user takes (a button, a choice in a list, a window opened)
// that tells its own failures: it starts with none noted, so that what an
// earlier road noted is never told as this one's cause. Made at the road's
// start and kept to its end.
//
// A road taken within another (a scene read while a board opens, a setting
// kept during a save) starts with none noted too. When it ends, the outer
// road's first failure is noted again; when the outer road had none yet,
// this road's first is left noted for the outer road to tell. What the
// outermost road left noted stays for whoever asks (FirstFileFailure) until
// the next road starts. A road that tells its failures itself
// (Tells::Itself) leaves the note as it found it: a failure told is never
// told again.
class FileFailureRoad {
public:
    enum class Tells { Caller, Itself };
    explicit FileFailureRoad(Tells tells = Tells::Caller);
    ~FileFailureRoad();
    FileFailureRoad(const FileFailureRoad&) = delete;
    FileFailureRoad& operator=(const FileFailureRoad&) = delete;

private:
    std::optional<FileFailure> m_outer;
    bool m_nested = false;
    Tells m_tells;
};

// A file written under a name of its own first and put in place under
// another afterwards (a stage the user never sees): while the scope lasts, a
// failure the system gave on this thread at `written` is noted and told as
// one at `told`, the file the user knows, or its folder when the folder's
// right is the cause. Something found lying at `written` is still named
// there: that is where it lies.
class FileFailureNamedAs {
public:
    FileFailureNamedAs(const QString& written, const QString& told);
    ~FileFailureNamedAs();
    FileFailureNamedAs(const FileFailureNamedAs&) = delete;
    FileFailureNamedAs& operator=(const FileFailureNamedAs&) = delete;
};

// The words for the user about a failure: the file or folder and what the
// system said there, then what to do before the action (保存, 削除, ...) is
// tried again. Disk space is named only when the system said the disk is
// full.
QString FileFailureWords(const FileFailure& failure, const QString& action);

// What the user is told when a step failed: `failed` (the words that say
// so, "削除できませんでした。" and the like), then after a blank line the
// words of the first failure noted since ForgetFileFailure for the action;
// when none was noted, `otherwise` in their place (nothing when empty).
QString FailedStepMessage(const QString& failed, const QString& action, const QString& otherwise = QString());

// Removes the name path itself (a link there, never what it leads to); a
// name where nothing lies counts as removed. False when it stays, with the
// failure noted: a refusal of the right to change the folder (its mode, its
// flags) is the folder's, any other refusal the file's.
bool RemoveNoted(const QString& path);

// The words for the user about a file that could not be read: the file and
// what the system said there (error; 0 when something that is no file lies
// there).
QString FileNotReadWords(const QString& path, int error);

// The system's error number in words ("ディスクに空きがありません" and the
// like), for a log or a message; the number itself for one without words.
QString SystemErrorWords(int error);
// The same for a step that reads: a refusal of the right is one to read.
QString SystemReadErrorWords(int error);

// Words for a file of the program's own that has another name too.
QString SecondNameMessage(const QString& path);
// Words for a file the program never makes found beside its database.
QString NotOursMessage(const QString& path);
// Words for a database's journal that belongs to the file that was at the
// database's name before, with what to do before the action is tried again.
QString JournalOfAnotherFileMessage(const QString& journal, const QString& action);
QString CopiedInPartMessage(const QString& journal, const QString& action);
// Words for a database that holds part of a change that was undone.
QString PartOfUndoneChangeMessage(const QString& path, const QString& action);
// Words for a change stored whose last step, the sync of the database's
// folder after its journal's removal, failed (FileFailure::stored): the
// action (保存, 削除) is done, but a crash may still take it back.
QString StoredNotLastingMessage(const FileFailure& failure, const QString& action);
// Words for a change that went into a database file replaced at its name
// during the change.
QString ReplacedDuringChangeMessage(const QString& path, const QString& action);
// Words for a database of another program found at the name of the
// program's database, before the action is tried again.
QString OtherProgramsDatabaseMessage(const QString& path, const QString& action);

}  // namespace kv
