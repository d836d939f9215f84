/*
 * Leaves a database as an interrupted commit leaves it, so that tests can study the journal beside
 * it. One helper makes the writes to the database file fail inside this process, the other forks a
 * child that exits within its transaction. Both work through the database step hook and report by
 * an AssertionResult.
 */
#include "support/StoppedChange.h"

#include "store/DatabaseFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

namespace kv::test {

::testing::AssertionResult CopyJournalOfAStoppedChange(SceneDatabase& db, const QString& change, const QString& to)
{
    const QString path = db.Path();
    const QString journal = path + QStringLiteral("-journal");
    // The path must match exactly, so the journal's own writes go through and the change stops at
    // the first write to the database file.
    SetDatabaseStepHookForTest([path](const QString& file, DatabaseStep step) {
        return file == path && step == DatabaseStep::Write ? EIO : 0;
    });
    bool stopped = false;
    try {
        db.Exec(change);
    } catch (const std::exception&) {
        stopped = true;
    }
    // The hook goes before the first return below, so a failed result cannot leave failing writes
    // to later tests.
    SetDatabaseStepHookForTest({});
    if (!stopped)
        return ::testing::AssertionFailure() << "the change went through";
    if (QFileInfo(journal).size() <= 0)
        return ::testing::AssertionFailure() << "no journal was left";
    QFile::remove(to);
    if (!QFile::copy(journal, to))
        return ::testing::AssertionFailure() << "the journal could not be copied";
    // Closing comes after the copy, because it may roll the change back and take the journal away.
    db.Close();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult KillInChange(const QString& path, const std::function<void(SceneDatabase&)>& change,
                                        int atWrite)
{
    const pid_t child = fork();
    if (child < 0)
        return ::testing::AssertionFailure() << "no child process";
    if (child == 0) {
        SceneDatabase db;
        db.Open(path);
        if (atWrite == 0) {
            db.Exec(QStringLiteral("PRAGMA cache_spill = ON"));
            db.Exec(QStringLiteral("PRAGMA cache_size = 2"));
        }
        SceneDatabase::Transaction tx(db);
        change(db);
        // _exit runs no destructors, so neither tx nor db can roll back and remove the journal.
        if (atWrite == 0)
            ::_exit(0);
        int writes = 0;
        SetDatabaseStepHookForTest([&writes, path, atWrite](const QString& file, DatabaseStep step) {
            if (file == path && step == DatabaseStep::Write && ++writes == atWrite)
                ::_exit(0);
            return 0;
        });
        // Exit code 3 is reached when the commit made fewer than atWrite writes.
        tx.Commit();
        ::_exit(3);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ::testing::AssertionFailure() << "the child did not stop in its change (" << status << ")";
    if (!QFileInfo::exists(path + QStringLiteral("-journal")))
        return ::testing::AssertionFailure() << "no journal was left";
    return ::testing::AssertionSuccess();
}

OtherProgram::OtherProgram(const QString& path)
{
    sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix");
}

OtherProgram::~OtherProgram() { sqlite3_close(handle); }

bool OtherProgram::exec(const QString& sql)
{
    return sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::uint32_t BigEndian32At(const QByteArray& bytes, qsizetype at)
{
    // Without the step through uint8_t, a byte of 0x80 or more could be sign-extended over the
    // higher ones.
    const auto b = [&](qsizetype i) { return std::uint32_t(std::uint8_t(bytes[at + i])); };
    return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
}

}  // namespace kv::test
