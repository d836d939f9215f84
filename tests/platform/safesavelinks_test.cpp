// The names a save makes for itself are never written through a link: the
// program's own files (SafeWriteOwnFile, SafeCopyOwnFile, the settings file)
// refuse a link found at their name with the words for things that are not
// files, and the stage of every save (also of a file the user chose) is made
// where nothing lay, so that a link another program puts there is never
// opened. A file outside the program's folders keeps its bytes and its mode.
#include "platform/Dialogs.h"
#include "platform/RegularFile.h"
#include "platform/SafeSave.h"
#include "platform/Settings.h"
#include "support/LinkRacer.h"
#include "support/ScriptedDialogs.h"
#include "support/TempRoots.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace kv;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The words every refusal for something that is not a file ends with.
QString NotAFileWords() { return NotAFileMessage(QString()).mid(2); }

unsigned ModeOf(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString LinkAt(const QString& path) { return QFile::symLinkTarget(path); }

struct Save {
    const char* name;
    std::function<bool(const QString& path, QString* error)> run;
};

// The program's own names, each with a copy source beside it.
std::vector<Save> OwnSaves(const QString& source)
{
    return {
        {"SafeWriteOwnFile", [](const QString& p, QString* e) { return SafeWriteOwnFile(p, "the program's own\n", e); }},
        {"SafeCopyOwnFile", [source](const QString& p, QString* e) { return SafeCopyOwnFile(source, p, e); }},
    };
}

class SafeSaveLinks : public ::testing::Test {
protected:
    test::TempRoots roots;
    test::ScriptedDialogs dialogs;
    QString folder() const { return roots.programRoot(); }
    QString outside() const { return roots.base() + QStringLiteral("/outside"); }
    QString source() const { return folder() + QStringLiteral("/source.bin"); }
    void SetUp() override
    {
        QDir().mkpath(folder());
        QFile f(source());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("copied from\n");
    }
};

// A link put at an own name before the save, whatever it leads to: the save
// is refused with the words for things that are not files, the link stays,
// and nothing at its end changes or is made.
TEST_F(SafeSaveLinks, ALinkAtAnOwnNameIsRefusedWhateverItLeadsTo)
{
    test::LinkRacer outsideFiles(outside());  // only its files, never started
    const QString folderOutside = roots.base() + QStringLiteral("/a folder outside");
    const auto links = outsideFiles.Ends(folderOutside);
    const auto entries = [this] {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    };
    const QStringList before = entries() << QStringLiteral("own.txt");
    for (const Save& save : OwnSaves(source())) {
        for (const auto& link : links) {
            SCOPED_TRACE(std::string(save.name) + " with a link " + link.name);
            const QString path = folder() + QStringLiteral("/own.txt");
            QFile::remove(path);
            ASSERT_TRUE(QFile::link(link.to, path));
            QString error;
            EXPECT_FALSE(save.run(path, &error));
            EXPECT_EQ(error, NotAFileMessage(path));
            EXPECT_EQ(LinkAt(path), link.to);
            EXPECT_EQ(outsideFiles.ChangesOutside(), QString());
            EXPECT_TRUE(QDir(folderOutside).isEmpty());
            // Nothing is left beside the name either.
            QStringList now = entries();
            EXPECT_EQ(now.size(), before.size()) << now.join(u',').toStdString();
        }
    }
}

// The mode a save leaves is the one the file had (a read-only file of the
// user's stays read-only), set on the stage itself; a new file gets the
// mode any new file gets.
TEST_F(SafeSaveLinks, AReplacedFileKeepsItsModeAndANewOneTakesTheUsual)
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const struct {
        const char* name;
        std::function<bool(const QString&)> run;
    } saves[] = {
        {"SafeWriteFile", [](const QString& p) { return SafeWriteFile(p, "new"); }},
        {"SafeWriteOwnFile", [](const QString& p) { return SafeWriteOwnFile(p, "new"); }},
        {"SafeCopyFile", [this](const QString& p) { return SafeCopyFile(source(), p); }},
        {"SafeCopyOwnFile", [this](const QString& p) { return SafeCopyOwnFile(source(), p); }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        const QString path = folder() + QStringLiteral("/kept.txt");
        QFile::remove(path);
        ASSERT_TRUE(save.run(path));
        EXPECT_EQ(ModeOf(path), 0666u & ~mask);
        for (const unsigned mode : {0600u, 0444u, 0640u}) {
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
            ASSERT_TRUE(save.run(path));
            EXPECT_EQ(ModeOf(path), mode);
        }
        QFile::remove(path);
    }
}

// Another program keeps putting links at every name the saves make for
// themselves (the own files, the settings file and every stage, also that
// of a file the user chose) while the saves run: nothing outside changes,
// and every save that does not happen says why in the words for things that
// are not files.
TEST_F(SafeSaveLinks, LinksSwappedInDuringSavesAreNeverWrittenThrough)
{
    const QString own = folder() + QStringLiteral("/own.txt");
    const QString copy = folder() + QStringLiteral("/copy.bin");
    const QString users = folder() + QStringLiteral("/export.csv");
    const QString settingsFile = settings::SettingsFilePath();
    ASSERT_EQ(QFileInfo(settingsFile).path(), folder());
    ASSERT_TRUE(SafeWriteOwnFile(own, "old") && SafeWriteOwnFile(copy, "old") && SafeWriteFile(users, "old"));
    settings::SetValue(QStringLiteral("Race/value"), 0);
    ASSERT_TRUE(dialogs.messages.isEmpty());

    test::LinkRacer racer(outside());
    racer.Start(folder(), {own, copy, settingsFile}, true);
    int refused = 0;
    constexpr int kRounds = 60;
    for (int round = 0; round < kRounds; ++round) {
        const struct {
            const char* name;
            QString path;
            std::function<bool(QString*)> run;
        } saves[] = {
            {"SafeWriteOwnFile", own, [&](QString* e) { return SafeWriteOwnFile(own, QByteArray::number(round), e); }},
            {"SafeCopyOwnFile", copy, [&](QString* e) { return SafeCopyOwnFile(source(), copy, e); }},
            {"SafeWriteFile", users, [&](QString* e) { return SafeWriteFile(users, QByteArray::number(round), e); }},
            {"SafeCopyFile", users, [&](QString* e) { return SafeCopyFile(source(), users, e); }},
        };
        for (const auto& save : saves) {
            QString error;
            if (save.run(&error))
                continue;
            ++refused;
            EXPECT_TRUE(error.endsWith(NotAFileWords())) << save.name << ": " << error.toStdString();
        }
        // The settings file tells the user once for the same words.
        dialogs.messages.clear();
        settings::SetValue(QStringLiteral("Race/value"), round + 1);
        for (const QString& m : std::as_const(dialogs.messages))
            EXPECT_TRUE(m.startsWith(settings::kSettingsNotSavedMessage) && m.endsWith(NotAFileWords()))
                << m.toStdString();
    }
    racer.Stop();
    EXPECT_EQ(racer.ChangesOutside(), QString());
    // The user's file is never left a link by a save (where a link reached
    // the name as the save ended, it is taken away again).
    EXPECT_NE(OwnPathKindOf(users), PathKind::Other);
    // The race did reach the saves (not a check of speed: any machine swaps
    // at least once in the time of 300 saves with fsync).
    EXPECT_GT(racer.Swaps(), 0);
    RecordProperty("refused", refused);
}

}  // namespace
