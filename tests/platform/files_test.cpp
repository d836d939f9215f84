#include "platform/AppError.h"
#include "platform/Cp932.h"
#include "platform/SafeSave.h"
#include "platform/Settings.h"
#include "support/ScriptedDialogs.h"
#include "support/SpecialFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kv;

TEST(Cp932, RoundTripsKanaKanjiAndWaveDash)
{
    const QString text = QStringLiteral("ｺﾙｳﾞｧﾝﾀ 戦術分析～ABC　①");
    const QByteArray bytes = ToCp932(text);
    EXPECT_EQ(FromCp932(bytes), text);
    // "～" is 0x8160 in code page 932, half-width kana are single bytes.
    EXPECT_TRUE(ToCp932(QStringLiteral("～")) == QByteArray("\x81\x60", 2));
    EXPECT_EQ(ToCp932(QStringLiteral("ｱ")).size(), 1);
    EXPECT_EQ(ToCp932(QStringLiteral("漢")).size(), 2);
}

TEST(Cp932, UnmappableAndBrokenInputDoNotFail)
{
    EXPECT_EQ(ToCp932(QStringLiteral("a😀b")), QByteArray("a?b"));
    const QString broken = FromCp932(QByteArray("a\x81", 2));
    EXPECT_TRUE(broken.startsWith(u'a'));
}

TEST(SafeSave, WritesWholeFileAndLeavesOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.txt"));
    ASSERT_TRUE(SafeWriteFile(path, "first"));
    ASSERT_TRUE(SafeWriteFile(path, "second"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("second"));
    f.close();

    QString error;
    EXPECT_FALSE(SafeWriteFile(dir.filePath(QStringLiteral("missing/x.txt")), "data", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("scene.txt")});
}

TEST(SafeSave, CopiesInPiecesAndLeavesTheTargetOnFailure)
{
    QTemporaryDir dir;
    const QString from = dir.filePath(QStringLiteral("staged.bin"));
    const QString to = dir.filePath(QStringLiteral("installed.bin"));
    // More than a few pieces, and not a whole number of them.
    QByteArray data(3 * 1024 * 1024 + 7, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = static_cast<char>((i * 31) % 251);
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(data), data.size());
    }
    ASSERT_TRUE(SafeWriteFile(to, "old"));
    ASSERT_TRUE(SafeCopyFile(from, to));
    QFile f(to);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == data);
    f.close();

    // A source that is not there, a target folder that is not there.
    ASSERT_TRUE(SafeWriteFile(to, "old"));
    QString error;
    EXPECT_FALSE(SafeCopyFile(dir.filePath(QStringLiteral("none.bin")), to, &error));
    EXPECT_FALSE(error.isEmpty());
    error.clear();
    EXPECT_FALSE(SafeCopyFile(from, dir.filePath(QStringLiteral("missing/x.bin")), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("installed.bin"), QStringLiteral("staged.bin")}));
}

TEST(SafeSave, PathsWithControlCharactersAreRefused)
{
    QTemporaryDir dir;
    const QString names[] = {QStringLiteral("a") + QChar(0) + QStringLiteral("b.txt"), QStringLiteral("a\nb.txt"),
                             QStringLiteral("ab.txt\n"), QStringLiteral("a\rb.txt"), QStringLiteral("a\x1b.txt"),
                             QStringLiteral("a") + QChar(0x7F) + QStringLiteral(".txt")};
    for (const QString& name : names) {
        QString error;
        EXPECT_FALSE(SafeWriteFile(dir.filePath(name), "data", &error)) << name.toStdString();
        EXPECT_FALSE(error.isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // Japanese names and blanks are ordinary names.
    EXPECT_TRUE(SafeWriteFile(dir.filePath(QStringLiteral("場面 一.csv")), "data"));
}

TEST(SafeSave, PlainFileNameStaysInItsFolder)
{
    struct Case {
        const char* typed;
        const char* plain;
    };
    const Case cases[] = {
        {"../x", "x"},
        {"a/b", "ab"},
        {"..\\..\\win.ini", "win.ini"},
        {"/etc/passwd", "etcpasswd"},
        {"..", ""},
        {" . ", ""},
        {"C:\\temp\\a?b*c", "Ctempabc"},
        {"a<b>|\"c", "abc"},
        {"name.", "name"},
        {"line\nbreak\tand", "linebreakand"},
        {"戦術-4-4-2 2026-12-12 224549のデータ", "戦術-4-4-2 2026-12-12 224549のデータ"},
        {"全角：コロン", "全角：コロン"},
        {"a..b", "a..b"},
    };
    for (const Case& c : cases) {
        const QString plain = PlainFileName(QString::fromUtf8(c.typed));
        EXPECT_EQ(plain, QString::fromUtf8(c.plain)) << c.typed;
        EXPECT_FALSE(plain.contains(u'/') || plain.contains(u'\\')) << c.typed;
    }
}

TEST(Int16, RangeIsChecked)
{
    EXPECT_EQ(CheckInt16(-32768), -32768);
    EXPECT_EQ(CheckInt16(32767), 32767);
    EXPECT_THROW(CheckInt16(40000), AppError);
    EXPECT_THROW(CheckInt16(-32769), AppError);
}

TEST(Settings, RootsComeFromEnvironmentOrHome)
{
    settings::ClearOverrides();
    const QByteArray savedProgram = qgetenv("KORVANTA_ROOT");
    const QByteArray savedData = qgetenv("PLENWOOD_ROOT");
    qputenv("KORVANTA_ROOT", "/tmp/kv-root-test/");
    qunsetenv("PLENWOOD_ROOT");
    EXPECT_EQ(settings::ProgramRoot(), QStringLiteral("/tmp/kv-root-test"));
    EXPECT_EQ(settings::DataRoot(), QDir::homePath() + QStringLiteral("/Plenwood"));
    qunsetenv("KORVANTA_ROOT");
    EXPECT_EQ(settings::ProgramRoot(), QDir::homePath() + QStringLiteral("/Korvanta"));
    qputenv("KORVANTA_ROOT", savedProgram);
    qputenv("PLENWOOD_ROOT", savedData);

    QTemporaryDir dir;
    settings::OverrideRoots(dir.path(), dir.path());
    settings::OverrideService(QStringLiteral("http://127.0.0.1:1/k"), QString(), QString());
    EXPECT_EQ(settings::BaseUrl(), QStringLiteral("http://127.0.0.1:1/k/"));
    EXPECT_TRUE(settings::DownloadRoot().endsWith(u'/'));
    settings::SetValue(QStringLiteral("Versions/DataVersion"), QStringLiteral("3.10"));
    EXPECT_EQ(settings::Value(QStringLiteral("Versions/DataVersion")).toString(), QStringLiteral("3.10"));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/Korvanta.ini")));
    settings::ClearOverrides();
}

// The settings file keeps the format of Qt's settings class: what one
// writes the other reads back the same, values that need quotes or escapes
// included, and the lines of other keys stay as they were.
TEST(Settings, TheFileReadsTheSameWithQtsSettingsClass)
{
    QTemporaryDir dir;
    settings::OverrideRoots(dir.path(), dir.path());
    const QString ini = settings::SettingsFilePath();
    const struct {
        const char* key;
        QVariant value;
    } rows[] = {
        {"Versions/DataVersion", QStringLiteral("3.10")},
        {"Identity/IdCounter", 9990},
        {"Service/BaseUrl", QStringLiteral("https://www.plenwood.example/korvanta/jpn/sysctrl/")},
        {"Odd/Separators", QStringLiteral("a;b,c=d")},
        {"Odd/Blanks", QStringLiteral("  inside  ")},
        {"Odd/Escapes", QStringLiteral("quote\" back\\ tab\t line\r\n bell\a")},
        {"Odd/Japanese", QStringLiteral("設定の値")},
        {"Odd/At", QStringLiteral("@at")},
        {"Odd/Empty", QString()},
        {"TopLevel", QStringLiteral("no section")},
    };
    for (bool ownWrites : {true, false}) {
        QFile::remove(ini);
        for (const auto& r : rows) {
            const QString key = QString::fromLatin1(r.key);
            if (ownWrites) {
                settings::SetValue(key, r.value);
            } else {
                QSettings qt(ini, QSettings::IniFormat);
                qt.setValue(key, r.value);
            }
        }
        QSettings qt(ini, QSettings::IniFormat);
        for (const auto& r : rows) {
            SCOPED_TRACE(std::string(ownWrites ? "written here: " : "written by Qt: ") + r.key);
            const QString key = QString::fromLatin1(r.key);
            EXPECT_EQ(settings::Value(key).toString(), r.value.toString());
            EXPECT_EQ(qt.value(key).toString(), r.value.toString());
        }
    }
    // A value written again replaces its line; the other lines stay.
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray was = f.readAll();
    f.close();
    settings::SetValue(QStringLiteral("Versions/DataVersion"), QStringLiteral("3.20"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray now = f.readAll();
    f.close();
    EXPECT_EQ(QString::fromUtf8(now), QString::fromUtf8(was).replace(QStringLiteral("DataVersion=3.10"),
                                                                      QStringLiteral("DataVersion=3.20")));
    settings::ClearOverrides();
}

// A key a hand-edited file holds more than once, in one section or in two
// of the same name, is read from its last line, as Qt's settings class reads
// it; a value written is the one read back afterwards (an identity counter
// that went back to an older line would hand out numbers again).
TEST(Settings, AKeyWrittenTwiceByHandReadsBackWhatIsWritten)
{
    QTemporaryDir dir;
    settings::OverrideRoots(dir.path(), dir.path());
    const QString ini = settings::SettingsFilePath();
    const QByteArray files[] = {
        "[Identity]\nIdCounter=500\nIdCounter=700\n",
        "[Identity]\nIdCounter=500\n[Other]\nX=1\n[Identity]\nIdCounter=700\nInstallationId=a\n",
    };
    for (const QByteArray& text : files) {
        SCOPED_TRACE(text.constData());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        EXPECT_EQ(settings::Value(QStringLiteral("Identity/IdCounter")).toInt(), 700);
        settings::SetValue(QStringLiteral("Identity/IdCounter"), 1200);
        EXPECT_EQ(settings::Value(QStringLiteral("Identity/IdCounter")).toInt(), 1200);
        QSettings qt(ini, QSettings::IniFormat);
        EXPECT_EQ(qt.value(QStringLiteral("Identity/IdCounter")).toInt(), 1200);
        EXPECT_EQ(qt.value(QStringLiteral("Other/X"), 1).toInt(), 1);
    }
    settings::ClearOverrides();
}

// The settings file is read and written by the program alone: no lock file
// is made or looked at beside it, so whatever lies at such a name (a pipe
// held a save of the settings for good) is left as it was, and every value
// is kept.
TEST(Settings, NothingBesideTheFileHoldsASave)
{
    QTemporaryDir dir;
    settings::OverrideRoots(dir.path(), dir.path());
    test::ScriptedDialogs dialogs;
    test::HangGuard guard(QStringLiteral("start"));
    const QString lock = settings::SettingsFilePath() + QStringLiteral(".lock");
    int round = 0;
    for (const test::Planting& k : test::Plantings()) {
        SCOPED_TRACE(k.name);
        guard.Doing(QStringLiteral("a settings save beside a ") + QString::fromLatin1(k.name));
        ASSERT_TRUE(k.make(lock));
        const QFileInfo before(lock);
        settings::SetValue(QStringLiteral("Identity/IdCounter"), ++round);
        EXPECT_EQ(settings::Value(QStringLiteral("Identity/IdCounter")).toInt(), round);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        const QFileInfo after(lock);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_FALSE(test::DanglingTargetMade(lock) && k.kind == test::Planting::Dangling);
        test::RemoveSpecial(lock);
    }
    settings::ClearOverrides();
}

// A program root whose name holds a line break: the settings are not saved,
// and the user is told the file and why (a name the system cannot take).
TEST(Settings, ASaveRefusedForItsNameIsToldWithTheCause)
{
    QTemporaryDir dir;
    settings::OverrideRoots(dir.path() + QStringLiteral("/Korvanta\nRoot"), dir.path());
    test::ScriptedDialogs dialogs;
    settings::SetValue(QStringLiteral("Identity/IdCounter"), 5);
    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString& told = dialogs.messages[0];
    EXPECT_TRUE(told.startsWith(settings::kSettingsNotSavedMessage)) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(settings::SettingsFilePath()))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("ファイル名に使えない文字が含まれています。"))) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(settings::SettingsFilePath()));
    settings::ClearOverrides();
}
