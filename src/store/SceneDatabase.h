#pragma once
// One scene database file (SQLite through Qt Sql): open, create, statements
// with bound values, transactions, close. Every statement binds its values;
// no outside text is ever joined into the statement text. Failures throw
// AppError (number err::DatabaseError, the engine's message as description).
#include "platform/AppError.h"
#include "platform/FileFailure.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3_stmt;

namespace kv {

class SceneDatabase;

// A change the engine told as failed that is stored all the same: only the
// sync of the database's folder after its journal's removal failed (noted,
// with FileFailure::stored). A catch of AppError takes it as a failure; a
// road that can go on as after a stored change catches it first.
class ChangeStoredNotLasting : public AppError {
public:
    using AppError::AppError;
};

// The rows of one SELECT, read forward, straight from the engine. Columns
// are read by name or by position. A cursor still open when its database
// closes yields no more rows.
class SceneCursor {
public:
    SceneCursor(SceneCursor&&) noexcept;
    SceneCursor& operator=(SceneCursor&&) noexcept;
    ~SceneCursor();

    // Moves to the next row (the first on the first call); false at the end.
    bool Next();
    // The value of a column of the current row; throws when the column does not exist.
    QVariant Value(const QString& column) const;
    // Whether the result has a column of that name.
    bool HasColumn(const QString& column) const;
    // The number of columns of the result.
    int ColumnCount() const;
    // The position of a column in the result (for reading many rows by
    // position); throws when the column does not exist.
    int ColumnIndex(const QString& column) const;
    // The value at a column position of the current row.
    QVariant ValueAt(int index) const;

    struct Impl;  // defined beside the database

private:
    friend class SceneDatabase;
    explicit SceneCursor(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// A prepared statement of an open database (kept prepared by the database
// until it closes). Values are bound by 0-based position; Run executes the
// statement to its end and makes it ready for the next values.
class SceneStatement {
public:
    void BindNull(int index);
    void BindInt(int index, long long value);
    void BindReal(int index, double value);
    void BindText(int index, const QString& value);
    void Bind(int index, const QVariant& value);
    // Returns the number of rows the statement changed.
    int Run();

    struct Cached;  // a prepared statement and the texts bound to it

private:
    friend class SceneDatabase;
    SceneStatement(const SceneDatabase* db, Cached* entry);
    void check(int rc);
    const SceneDatabase* m_db;
    Cached* m_entry;
    sqlite3_stmt* m_st;
};

// Throws (naming it for the user: platform/FileFailure.h) when something
// that is no file of the database's lies at a database's name or at a name
// the engine keeps beside it: a folder, pipe or device, or a symbolic link
// (one that leads nowhere too) at any of them; a journal that has another
// name too (a hard link); a write-ahead log or its shared memory file of
// any kind (the program keeps none). The engine would refuse each as it
// reaches it; a link that leads nowhere where it only looks for a file it
// would pass by until the first write. Open and Create look first, and so
// does every change.
void RefuseWhatIsNoFile(const QString& path);
// The first of those names where such a thing lies, with what it is;
// nullopt when there is none.
std::optional<FileFailure> DatabaseNameRefusal(const QString& path);

// One column as the file describes it.
struct ColumnInfo {
    QString name;
    QString type;  // the declared type text, e.g. "SMALLINT", "TEXT(35)"
};

class SceneDatabase {
public:
    enum class Mode { ReadWrite, ReadOnly };

    SceneDatabase();
    ~SceneDatabase();
    SceneDatabase(const SceneDatabase&) = delete;
    SceneDatabase& operator=(const SceneDatabase&) = delete;

    // Opens an existing file; throws when it is missing or cannot be opened.
    // A file to be written that has another name too (a hard link) is first
    // made a file of its own: a copy takes its place at path, and the other
    // name keeps its bytes. A file to be written that may not be written now
    // (its rights, a flag) is opened for reading; once it may be written,
    // the next read or change opens it again for writing.
    void Open(const QString& path, Mode mode = Mode::ReadWrite);
    // Makes a new, empty database file (an existing file is refused) and
    // leaves it open for reading and writing.
    void Create(const QString& path);
    // Closes the file; nothing happens when it is not open.
    void Close();
    // How long a statement waits for another connection's lock before it
    // fails, in milliseconds; takes effect at the next Open. Negative keeps
    // the driver's default (5 s).
    void SetBusyTimeout(int milliseconds);

    // Called after the database was opened again at its name (below).
    void SetReopenedHook(std::function<void()> hook);
    // Called with the file opened at the database's name in the place of
    // the one in use (below) before it is taken up: the hook throws to
    // refuse it (a file that is none of the program's, a damaged one), and
    // the database closes it, with nothing written to it, and goes on with
    // the file it had.
    void SetAdmitHook(std::function<void(SceneDatabase&)> hook);
    // Called when a read or change meets the database closed, before it
    // fails: the hook may open it (the store takes up its file once what
    // kept it from opening it is gone) or throw, naming what stands in the
    // way. Both hooks stay with this object, whatever connection it holds.
    void SetTakeUpHook(std::function<void()> hook);
    // Exchanges the connections (and what they opened) of the two objects;
    // each keeps its reopened hook.
    void SwapConnection(SceneDatabase& other);

    bool IsOpen() const;
    // Meets the file at the database's name as a read does (Select, below),
    // a closed database given to the take-up hook first; throws what stands
    // in the way. Nothing happens to a closed database without a hook.
    void MeetFileAtName();
    bool IsReadOnly() const;
    QString Path() const;

    // Runs a statement that changes data or the layout; throws on failure.
    // Returns the number of rows the statement changed. Outside a
    // transaction it is a change of its own, made on what lies at the
    // database's name now, as Select tells below, and it fails (named) when
    // the name no longer leads to the file changed once it is stored (as
    // Commit below).
    int Exec(const QString& sql, const QVariantList& values = {});
    // The prepared statement for a text (prepared on first use).
    SceneStatement Prepare(const QString& sql);
    // Runs a SELECT and returns its rows.
    //
    // A read, and a change (Transaction, Exec), that begins while no other
    // is under way is made on what lies at the database's name now: when
    // nothing lies there, or something that is no file, it fails and names
    // it; when another regular file lies there (the database put back by
    // copying it, say), that file is opened in its place, with the checks
    // of an opening, and the reopened hook runs. So is the same file when
    // another program wrote it since the last read or change (a copy
    // written over it in place), or when the last one met it damaged: the
    // engine would keep what it read of it before. A journal that a failed
    // change of the file in use left beside the name keeps another file at
    // the name from being opened (store/DatabaseFiles.h), named.
    SceneCursor Select(const QString& sql, const QVariantList& values = {});

    QStringList TableNames() const;
    // Columns of a table in their order; empty when the table does not exist.
    QList<ColumnInfo> Columns(const QString& table) const;
    QStringList ColumnNames(const QString& table) const;
    bool HasTable(const QString& table) const;

    bool InTransaction() const;

    // Begins a transaction and rolls it back when it is left without Commit.
    // Inside an already running transaction it joins that one and does nothing.
    // Commit fails (noted: the file was replaced during the change) when,
    // once the change is stored, the database's name no longer leads to the
    // file it went into: another file was put at the name meanwhile (a copy
    // put back by a rename, say), so the change is not in the file there.
    class Transaction {
    public:
        explicit Transaction(SceneDatabase& db);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        void Commit();

    private:
        SceneDatabase& m_db;
        bool m_owner = false;
        bool m_done = false;
    };

private:
    friend class SceneStatement;
    struct Impl;
    std::unique_ptr<Impl> d;
    std::function<void(SceneDatabase&)> m_admit;
    std::function<void()> m_takeUp;
    mutable bool m_takingUp = false;
    void requireOpen() const;
    void keepToItsName();
    // After a change is stored: throws (noted) when the database's name no
    // longer leads to the file changed (another file put at it during the
    // change, or the file moved away): the change is not in the file at the
    // name.
    void requireChangeAtItsName() const;
    // Runs the admit hook on a file opened in the place of the one in use;
    // a refused file is closed.
    void admit(SceneDatabase& fresh);
    // Refuses (noted, thrown) a file at path that does not begin as a
    // database does.
    static void refuseWhatIsNoDatabase(const QString& path);
    void setWriteSafety();
    SceneStatement::Cached* cachedStatement(const QString& sql);
    [[noreturn]] void fail(const QString& what, const QString& engineText) const;
};

}  // namespace kv
