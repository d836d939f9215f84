// Korvanta.ini as the updater reads it: as the main program reads it, once,
// from what was opened, to the main program's bound and no further, and only
// a regular file at its name; anything else is refused with the main
// program's words, and the updater runs on its defaults.
#include "FileSteps.h"
#include "PeakMemory.h"
#include "UpdaterSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <ostream>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Texts in the tests' messages as texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

const QString kDefaultRoot = QStringLiteral("https://www.plenwood.example/download/");
const QString kDefaultMarker = QStringLiteral("PLENWOOD");
// Values that Qt's settings class writes escaped or quoted.
const QString kRoot = QStringLiteral("http://127.0.0.1:9/a b;c,d=e/");
const QString kMarker = QStringLiteral(" 印 \"x\"\\y ");

QString iniPath() { return qEnvironmentVariable("KORVANTA_ROOT") + QStringLiteral("/Korvanta.ini"); }

QByteArray name(const QString& path) { return QFile::encodeName(path); }

// Korvanta.ini as Qt's settings class writes it, with a remark after it
// that makes it `size` bytes long.
void writeIni(qint64 size)
{
    const QString path = iniPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    updater::RemoveFile(path);
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Service/DownloadRoot"), kRoot);
        ini.setValue(QStringLiteral("Service/Marker"), kMarker);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    const qint64 rest = size - f.size();
    ASSERT_GE(rest, 2);
    ASSERT_EQ(f.write(";" + QByteArray(rest - 2, 'x') + "\n"), rest);
}

// Korvanta.ini as a sparse file of `size` bytes that begins with the values.
void writeSparseIni(qint64 size)
{
    writeIni(4096);
    ASSERT_EQ(::truncate(name(iniPath()).constData(), off_t(size)), 0);
}

QString tooLarge(const QString& path)
{
    return QStringLiteral("「%1」は大きすぎるため（64 KB を超えています）、読み込みませんでした。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(path);
}

QString notAFile(const QString& path)
{
    return QStringLiteral("「%1」に、ファイルではないもの（フォルダー、パイプ、デバイス、リンク）があります。"
                          "これを別の場所へ移してから、もう一度操作してください。")
        .arg(path);
}

// The settings as a child process read them: a read that waits is ended by
// the child's alarm after a minute (far longer than any read of a small
// file takes), and no answer comes.
struct Answer {
    QString downloadRoot, marker, refused;
};
std::optional<Answer> readInChild(updater::OpenedToRead opened = nullptr)
{
    int out[2];
    if (::pipe(out) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(out[0]);
        ::alarm(60);
        updater::SetOpenedToRead(opened);
        const updater::UpdaterSettings s = updater::ReadUpdaterSettings();
        const QByteArray text = (QStringList{s.downloadRoot, s.marker, s.refused}.join(u'\n')).toUtf8();
        const bool written = ::write(out[1], text.constData(), size_t(text.size())) == text.size();
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    QByteArray text;
    char piece[4096];
    for (ssize_t n; (n = ::read(out[0], piece, sizeof piece)) != 0;) {
        if (n > 0)
            text.append(piece, n);
        else if (errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << "the read did not end"
                      << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? " (it waited)" : "");
        return std::nullopt;
    }
    const QStringList parts = QString::fromUtf8(text).split(u'\n');
    if (parts.size() != 3)
        return std::nullopt;
    return Answer{parts[0], parts[1], parts[2]};
}

TEST(UpdaterSettingsFile, IsReadToTheMainProgramsBoundAndNoFurther)
{
    const QString path = iniPath();
    const struct {
        const char* what;
        qint64 size;
        bool sparse;
        bool read;
    } cases[] = {
        {"at the bound", updater::kSettingsFileMaxBytes, false, true},
        {"a byte over it", updater::kSettingsFileMaxBytes + 1, false, false},
        {"1 GiB, sparse", qint64(1) << 30, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sparse)
            writeSparseIni(c.size);
        else
            writeIni(c.size);
        ASSERT_EQ(QFileInfo(path).size(), c.size);
        const kvtest::PeakGrowth growth;
        const updater::UpdaterSettings s = updater::ReadUpdaterSettings();
        // A read past the bound would hold the file; the bound's own bytes
        // are lost in the process's other memory.
        EXPECT_LT(growth.Bytes(), qint64(8) << 20);
        EXPECT_EQ(s.downloadRoot, c.read ? kRoot : kDefaultRoot);
        EXPECT_EQ(s.marker, c.read ? kMarker : kDefaultMarker);
        EXPECT_EQ(s.refused, c.read ? QString() : tooLarge(path));
    }
    updater::RemoveFile(path);
}

TEST(UpdaterSettingsFile, WhatIsNoFileAtItsNameIsRefusedWithoutWaiting)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString path = iniPath();
    writeIni(200);
    const QString file = outside.filePath(QStringLiteral("Korvanta.ini"));
    ASSERT_TRUE(QFile::rename(path, file));
    const QString pipe = outside.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(name(pipe).constData(), 0600), 0);

    enum class Put { Pipe, LinkToFile, LinkToPipe, Folder };
    for (const Put put : {Put::Pipe, Put::LinkToFile, Put::LinkToPipe, Put::Folder}) {
        SCOPED_TRACE(int(put));
        switch (put) {
        case Put::Pipe: ASSERT_EQ(::mkfifo(name(path).constData(), 0600), 0); break;
        case Put::LinkToFile: ASSERT_EQ(::symlink(name(file).constData(), name(path).constData()), 0); break;
        case Put::LinkToPipe: ASSERT_EQ(::symlink(name(pipe).constData(), name(path).constData()), 0); break;
        case Put::Folder: ASSERT_TRUE(QDir().mkdir(path)); break;
        }
        const std::optional<Answer> a = readInChild();
        ASSERT_TRUE(a);
        EXPECT_EQ(a->downloadRoot, kDefaultRoot);
        EXPECT_EQ(a->marker, kDefaultMarker);
        EXPECT_EQ(a->refused, notAFile(path));
        if (put == Put::Folder)
            ASSERT_TRUE(QDir().rmdir(path));
        else
            updater::RemoveFile(path);
    }

    // Nothing there: the defaults, and nothing to tell.
    const updater::UpdaterSettings s = updater::ReadUpdaterSettings();
    EXPECT_EQ(s.downloadRoot, kDefaultRoot);
    EXPECT_EQ(s.marker, kDefaultMarker);
    EXPECT_EQ(s.refused, QString());
}

// Another program puts a pipe at the name right after the updater opened the
// file: what was opened is read, and the pipe never is.
TEST(UpdaterSettingsFile, APipePutAtTheNameAfterTheOpeningIsNeverRead)
{
    writeIni(200);
    const std::optional<Answer> a = readInChild([](const QString& path) {
        if (path == iniPath() && ::unlink(name(path).constData()) == 0)
            (void)::mkfifo(name(path).constData(), 0600);
    });
    ASSERT_TRUE(a);
    struct stat st;
    ASSERT_EQ(::lstat(name(iniPath()).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(a->downloadRoot, kRoot);
    EXPECT_EQ(a->marker, kMarker);
    EXPECT_EQ(a->refused, QString());
    updater::RemoveFile(iniPath());
}

}  // namespace
