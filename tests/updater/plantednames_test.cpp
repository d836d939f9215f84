// Names planted where the updater writes or reads: the staging folder (and
// the folders beside it) can be written by other programs, so a symbolic
// link, a named pipe or a link to a pipe may stand at any name the updater
// uses. For each such name the victim a link points to stays as it was, no
// run waits on a pipe, and the run still installs the program or ends
// cleanly with its log, a regular file of its own, saying why.
#include "FileSteps.h"
#include "DownloadFiles.h"
#include "LoopbackServer.h"
#include "ScriptedUpdaterDialogs.h"
#include "UpdaterSettings.h"
#include "frmDownLoad.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

using updater::DownloadOutcome;
using namespace updater::test;

namespace {


void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The end-check file of the new program, with the digest of `digestOf`.
QByteArray endCheck(const QByteArray& digestOf = kNewProgram)
{
    return "PLENWOOD\r\n" + QByteArray::number(kNewProgram.size()) + "\r\n"
           + QCryptographicHash::hash(digestOf, QCryptographicHash::Sha256).toHex() + "\r\n";
}

bool isLink(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isRegular(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// What is planted at a name.
enum class Plant {
    LinkToVictim,  // a symbolic link to a file outside, larger than the log's bound
    Pipe,          // a named pipe no one reads or writes
    LinkToPipe,    // a symbolic link to a named pipe outside
};

const char* plantName(Plant p)
{
    switch (p) {
    case Plant::LinkToVictim: return "link to a file outside";
    case Plant::Pipe: return "named pipe";
    case Plant::LinkToPipe: return "link to a named pipe";
    }
    return "";
}

// What the run is asked to do.
enum class Road {
    Installs,         // every check passes
    IsRefused,        // the end-check file's digest is wrong: refused, and the log says so
    LacksItsFolder,   // the staging folder is missing: ended, the log beside it says so
};

class PlantedNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(outside.isValid());
        ASSERT_TRUE(LayOutProgramRoot(config, root.path(), server.root()));
        config.limits = {3000, 10000};
        config.mainExitTimeoutMs = 300;
        config.programRunning = [](const QString&) { return false; };
        // 70 kB, past the log's bound: a log that took the victim for its
        // own would start it again, that is empty it.
        victimBytes.resize(70 * 1024);
        for (char& c : victimBytes)
            c = char(u'a' + QRandomGenerator::global()->bounded(26));
        victim = outside.filePath(QStringLiteral("victim.txt"));
        pipe = outside.filePath(QStringLiteral("pipe"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0) << std::strerror(errno);
    }

    void prepare()
    {
        writeFile(victim, victimBytes);
        QFile::setPermissions(victim, QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(config.programFile());
        writeFile(config.programFile(), kOldProgram);
        QFile::setPermissions(config.programFile(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const QString& path : {config.stagingFile(), config.logFile(), config.rootLogFile(), config.installFile(),
                                    config.backupFile(), config.stagingFolder + QStringLiteral("/PgmDownLoadStartCheck.txt"),
                                    config.stagingFolder + QStringLiteral("/PgmDownLoadEndCheck.txt")})
            updater::RemoveFile(path);
        dialogs.messages.clear();
    }

    void plant(const QString& at, Plant what)
    {
        const QByteArray name = QFile::encodeName(at);
        updater::RemoveFile(at);
        switch (what) {
        case Plant::LinkToVictim:
            ASSERT_EQ(::symlink(QFile::encodeName(victim).constData(), name.constData()), 0);
            break;
        case Plant::Pipe:
            ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            break;
        case Plant::LinkToPipe:
            ASSERT_EQ(::symlink(QFile::encodeName(pipe).constData(), name.constData()), 0);
            break;
        }
    }

    DownloadOutcome run()
    {
        updater::frmDownLoad window;
        return updater::RunUpdater(config, dialogs, window);
    }

    void expectVictimUnchanged()
    {
        EXPECT_EQ(QFileInfo(victim).size(), victimBytes.size());
        EXPECT_TRUE(readFile(victim) == victimBytes);
    }

    QTemporaryDir root;
    QTemporaryDir outside;
    QString victim;
    QString pipe;
    QByteArray victimBytes;
    LoopbackServer server{400, 600000};
    updater::UpdaterConfig config;
    updater::test::ScriptedUpdaterDialogs dialogs;
};

TEST_F(PlantedNames, NoNameIsWrittenOrReadThroughWhatIsPlantedThere)
{
    const QString staging = config.stagingFolder + u'/';
    struct Name {
        const char* what;
        QString path;
        Road road;
    } names[] = {
        {"start-check copy", staging + QStringLiteral("PgmDownLoadStartCheck.txt"), Road::Installs},
        {"end-check copy", staging + QStringLiteral("PgmDownLoadEndCheck.txt"), Road::Installs},
        {"staged program", config.stagingFile(), Road::Installs},
        {"log of a run that installs", config.logFile(), Road::Installs},
        {"log of a refused run", config.logFile(), Road::IsRefused},
        {"log beside a missing staging folder", config.rootLogFile(), Road::LacksItsFolder},
        {"copy of the new program", config.installFile(), Road::Installs},
        {"backup of the old program", config.backupFile(), Road::Installs},
    };
    for (const Name& n : names) {
        for (const Plant p : {Plant::LinkToVictim, Plant::Pipe, Plant::LinkToPipe}) {
            SCOPED_TRACE(std::string(n.what) + ", " + plantName(p));
            prepare();
            const QByteArray end = n.road == Road::IsRefused ? endCheck("another program") : endCheck();
            server.answer(kStartPath, "PLENWOOD\r\n" + QByteArray::number(kNewProgram.size()) + "\r\n");
            server.answer(kProgramPath, kNewProgram);
            server.answer(kEndPath, end);
            if (n.road == Road::LacksItsFolder) {
                ASSERT_TRUE(QDir(config.stagingFolder).removeRecursively());
            }
            plant(n.path, p);

            const DownloadOutcome outcome = run();

            expectVictimUnchanged();
            EXPECT_FALSE(isLink(n.path)) << "the planted link is still there";
            const QString log = n.road == Road::LacksItsFolder ? config.rootLogFile() : config.logFile();
            switch (n.road) {
            case Road::Installs:
                EXPECT_EQ(outcome, DownloadOutcome::Installed) << readFile(log).constData();
                EXPECT_EQ(readFile(config.programFile()), kNewProgram);
                EXPECT_EQ(readFile(config.backupFile()), kOldProgram);
                EXPECT_FALSE(QFileInfo::exists(log)) << "a run without a failure leaves no log";
                break;
            case Road::IsRefused:
                EXPECT_EQ(outcome, DownloadOutcome::Refused);
                EXPECT_EQ(readFile(config.programFile()), kOldProgram);
                EXPECT_TRUE(isRegular(log));
                EXPECT_TRUE(readFile(log).contains(
                    "step 4: the staged program's digest differs from the end-check file"))
                    << readFile(log).constData();
                break;
            case Road::LacksItsFolder:
                EXPECT_EQ(outcome, DownloadOutcome::Aborted);
                EXPECT_EQ(readFile(config.programFile()), kOldProgram);
                EXPECT_TRUE(isRegular(log));
                EXPECT_TRUE(readFile(log).contains("step 0: the staging folder"))
                    << readFile(log).constData();
                ASSERT_TRUE(QDir().mkpath(config.stagingFolder));
                break;
            }
        }
    }
}

// The main program file may itself be a link (where a packager put the
// program): the install replaces the link, never the file it points to.
TEST_F(PlantedNames, AProgramFileThatIsALinkIsReplacedNotWrittenThrough)
{
    prepare();
    server.answer(kStartPath, "PLENWOOD\r\n" + QByteArray::number(kNewProgram.size()) + "\r\n");
    server.answer(kProgramPath, kNewProgram);
    server.answer(kEndPath, endCheck());
    plant(config.programFile(), Plant::LinkToVictim);

    EXPECT_EQ(run(), DownloadOutcome::Installed);
    expectVictimUnchanged();
    EXPECT_TRUE(isRegular(config.programFile()));
    EXPECT_EQ(readFile(config.programFile()), kNewProgram);
    EXPECT_TRUE(readFile(config.backupFile()) == victimBytes);
}

// The settings file is read only when it is a regular file at its name, as
// the main program reads it; a link or a pipe there leaves the defaults, is
// never waited on, and the user is told.
TEST_F(PlantedNames, TheSettingsFileIsNeverWaitedOnNorChanged)
{
    const QString programRoot = qEnvironmentVariable("KORVANTA_ROOT");
    ASSERT_TRUE(QDir().mkpath(programRoot));
    const QString ini = programRoot + QStringLiteral("/Korvanta.ini");
    victimBytes = "[Service]\nDownloadRoot=http://127.0.0.1:9/elsewhere\nMarker=OTHER\n";
    for (const Plant p : {Plant::LinkToVictim, Plant::Pipe, Plant::LinkToPipe}) {
        SCOPED_TRACE(plantName(p));
        writeFile(victim, victimBytes);
        plant(ini, p);
        const updater::UpdaterSettings s = updater::ReadUpdaterSettings();
        EXPECT_EQ(s.downloadRoot, QStringLiteral("https://www.plenwood.example/download/"));
        EXPECT_EQ(s.marker, QStringLiteral("PLENWOOD"));
        EXPECT_TRUE(s.refused.contains(QStringLiteral("ファイルではないもの"))) << s.refused.toStdString();
        expectVictimUnchanged();
    }
    updater::RemoveFile(ini);
}

// The file steps themselves: a read refuses a link, a pipe and a folder at
// once with the reason; a file made anew never takes a planted name's target.
TEST(PlantedFileSteps, ReadsAndWritesRefuseWhatIsNotTheirOwnRegularFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target"));
    writeFile(target, "kept");
    const QString link = dir.filePath(QStringLiteral("link"));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkpath(folder));

    const struct {
        QString path;
        QString reason;
    } reads[] = {
        {link, QStringLiteral("a symbolic link stands at its name")},
        {fifo, QStringLiteral("a named pipe stands at its name")},
        {folder, QString::fromLocal8Bit(std::strerror(EISDIR))},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.path.toStdString());
        QByteArray bytes;
        EXPECT_EQ(updater::ReadFile(r.path, 1024, &bytes), r.reason);
        qint64 size = 0;
        QByteArray digest;
        EXPECT_EQ(updater::DigestFile(r.path, &size, &digest), r.reason);
        EXPECT_EQ(updater::CopyFile(r.path, dir.filePath(QStringLiteral("copy"))), r.reason);
    }
    // Only the program file's backup follows a link when it reads.
    EXPECT_EQ(updater::CopyFile(link, dir.filePath(QStringLiteral("copy")), 0600, true), QString());
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("copy"))), "kept");

    // Written anew: the link and the pipe give way to new regular files.
    for (const QString& at : {link, fifo}) {
        EXPECT_EQ(updater::WriteFile(at, "new"), QString());
        EXPECT_TRUE(isRegular(at));
        EXPECT_EQ(readFile(at), "new");
    }
    EXPECT_EQ(readFile(target), "kept");
    // Permissions are never set through a link.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link + QStringLiteral("2")).constData()), 0);
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    updater::SetPermissions(link + QStringLiteral("2"), 0444);
    EXPECT_EQ(updater::PermissionsOf(target, 0), mode_t(0600));
}

}  // namespace
