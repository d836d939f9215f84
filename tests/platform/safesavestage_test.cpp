// The stage of a save in a child process that does not end the usual way:
// killed in the middle of its saves, it leaves no stage behind (the stage
// has no name until the instant before it replaces the file); a write past
// the file-size limit fails as a write and is told as one, the child going
// on (the program ignores the system's signal for it).
#include "platform/FileFailure.h"
#include "platform/FileSizeLimit.h"
#include "platform/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kv;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// A guard against a hang only: each child ends in well under a second.
constexpr int kGuardMs = 60000;

// The names a stage of `file` takes: its name, a dot and six letters or digits.
QStringList StagesOf(const QString& file)
{
    const QFileInfo info(file);
    const QRegularExpression stage(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    return QDir(info.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).filter(stage);
}

// Reads one byte the child sends; 0 when it sent none before it ended or
// the guard ran out.
char ReadFromChild(int fd)
{
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    if (::poll(&p, 1, kGuardMs) == 1 && ::read(fd, &c, 1) == 1)
        return c;
    return 0;
}

// A child process with a pipe to the test, which ends with the test: in the
// child (0 returned) `told` is the end it writes to, in the test (the
// child's pid returned) the end the test reads from; -1 when none was made.
pid_t ForkTelling(int& told)
{
    int ends[2];
    if (::pipe(ends) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        told = ends[1];
        return 0;
    }
    ::close(ends[1]);
    told = ends[0];
    if (child < 0)
        ::close(ends[0]);
    return child;
}

// The bytes of save n: n in every byte, a few MB.
constexpr qsizetype kSaveBytes = 4 * 1024 * 1024;
QByteArray SaveBytes(int n) { return QByteArray(kSaveBytes, char('A' + n % 26)); }

}  // namespace

TEST(SaveStageCutShort, AChildKilledInTheMiddleOfItsSavesLeavesNoStage)
{
    const struct {
        const char* name;
        // Stopped in the middle of a save's write, until it is killed; else
        // killed wherever it is in its saves after the third.
        bool stoppedWhileWriting;
    } rows[] = {
        {"killed while it writes a save", true},
        {"killed wherever it is after three saves", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("own.dat"));
        int told = -1;
        const pid_t child = ForkTelling(told);
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int n = 0; n < 1000; ++n) {
                if (n == 3 && row.stoppedWhileWriting) {
                    SaveStage stage(file, SaveStage::Name::Own);
                    const QByteArray bytes = SaveBytes(n);
                    if (!stage.Open() || !stage.Write(bytes.constData(), bytes.size() / 2))
                        ::_exit(1);
                    (void)!::write(told, "w", 1);
                    for (;;)
                        ::pause();
                }
                if (!SafeWriteOwnFile(file, SaveBytes(n)))
                    ::_exit(1);
                (void)!::write(told, "s", 1);
            }
            ::_exit(1);
        }
        // Three saves, then the kill at once: on the word that the child is
        // stopped, or on the third save's.
        int saves = 0;
        char c = 0;
        while (saves < 3 && (c = ReadFromChild(told)) == 's')
            ++saves;
        if (row.stoppedWhileWriting && c == 's')
            c = ReadFromChild(told);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(told);
        ASSERT_EQ(saves, 3);
        ASSERT_TRUE(!row.stoppedWhileWriting || c == 'w') << "the child did not reach its stop";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        // The last save is whole in place; a stage is left only by a kill in
        // the instant between its naming and the rename, and then it is a
        // whole save too.
        EXPECT_EQ(QFileInfo(file).size(), kSaveBytes);
        for (const QString& stage : StagesOf(file)) {
            EXPECT_EQ(QFileInfo(dir.filePath(stage)).size(), kSaveBytes) << "a stage cut short: " << stage.toStdString();
        }
        if (row.stoppedWhileWriting) {
            EXPECT_EQ(StagesOf(file), QStringList());
        }
    }
}

TEST(SaveStageCutShort, AWritePastTheFileSizeLimitFailsAsAWriteAndIsTold)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("own.dat"));
    int told = -1;
    const pid_t child = ForkTelling(told);
    ASSERT_GE(child, 0);
    if (child == 0) {
        WritesPastTheSizeLimitFail();
        const rlimit limit{4096, 4096};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ::_exit(2);
        QString error;
        const bool saved = SafeWriteOwnFile(file, QByteArray(64 * 1024, 'x'), &error);
        const std::optional<FileFailure> noted = FirstFileFailure();
        const QByteArray words = error.toUtf8();
        (void)!::write(told, words.constData(), size_t(words.size()));
        ::_exit(saved ? 1 : noted && noted->error == EFBIG ? 0 : 3);
    }
    QByteArray words;
    char piece[4096];
    pollfd p{told, POLLIN, 0};
    while (::poll(&p, 1, kGuardMs) == 1) {
        const ssize_t n = ::read(told, piece, sizeof piece);
        if (n <= 0)
            break;
        words.append(piece, n);
    }
    ::close(told);
    ::kill(child, SIGKILL);  // only when it hung
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: saved, 2: no limit, 3: not noted as too large";
    const QString error = QString::fromUtf8(words);
    EXPECT_TRUE(error.contains(QStringLiteral("ファイルの大きさの上限")) && error.contains(QDir::toNativeSeparators(file)))
        << error.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(StagesOf(file), QStringList());
}

// A file whose name is as long as a folder allows is saved and saved over,
// by a user's save and the program's own, with no stage left beside it:
// the stage's name is cut to fit.
TEST(SaveStageCutShort, AFileWithTheLongestNameAFolderHoldsIsSaved)
{
    const struct {
        const char* name;
        QString file;
    } rows[] = {
        {"255 letters", QString(251, u'a') + QStringLiteral(".csv")},
        {"Japanese, 253 bytes", QString(83, u'あ') + QStringLiteral(".csv")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_LE(QFile::encodeName(row.file).size(), 255);
        QTemporaryDir dir;
        const QString file = dir.filePath(row.file);
        for (int n = 0; n < 2; ++n) {
            QString error;
            EXPECT_TRUE(SafeWriteFile(file, SaveBytes(n).left(100), &error)) << error.toStdString();
            EXPECT_TRUE(SafeWriteOwnFile(file, SaveBytes(n + 1).left(100), &error)) << error.toStdString();
            QFile saved(file);
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), SaveBytes(n + 1).left(100));
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{row.file});
    }
}
