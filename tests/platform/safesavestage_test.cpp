// The stage of a save in a child process that does not end the usual way:
// killed in the middle of its saves, it leaves no stage behind (the stage
// has no name until the instant before it replaces the file).
#include "platform/SafeSave.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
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
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(told[0]);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (int n = 0; n < 1000; ++n) {
                if (n == 3 && row.stoppedWhileWriting) {
                    SaveStage stage(file, SaveStage::Name::Own);
                    const QByteArray bytes = SaveBytes(n);
                    if (!stage.Open() || !stage.Write(bytes.constData(), bytes.size() / 2))
                        ::_exit(1);
                    (void)!::write(told[1], "w", 1);
                    for (;;)
                        ::pause();
                }
                if (!SafeWriteOwnFile(file, SaveBytes(n)))
                    ::_exit(1);
                (void)!::write(told[1], "s", 1);
            }
            ::_exit(1);
        }
        ::close(told[1]);
        // Three saves, then the kill at once: on the word that the child is
        // stopped, or on the third save's.
        int saves = 0;
        char c = 0;
        while (saves < 3 && (c = ReadFromChild(told[0])) == 's')
            ++saves;
        if (row.stoppedWhileWriting && c == 's')
            c = ReadFromChild(told[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(told[0]);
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
