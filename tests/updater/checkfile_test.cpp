// The check-file reading and the updater's settings.
#include "CheckFile.h"
#include "UpdaterSettings.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Blanks are skipped even inside the number, so "12 34" reads as 1234, and reading stops at the
// first character that does not fit, so "1.2.3" gives 1.2. A line that starts with no number gives
// 0, not an error.
TEST(CheckFile, NumericValueOfASizeLine)
{
    const struct {
        const char* line;
        double value;
    } cases[] = {
        {"1234", 1234}, {"   1234", 1234}, {"12 34", 1234}, {"1234abc", 1234}, {"abc", 0}, {"", 0},
        {"-5", -5},     {"12.5", 12.5},    {"\t7", 7},       {"1.2.3", 1.2},    {"0012", 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(updater::NumericValue(QString::fromUtf8(c.line)), c.value) << c.line;
}

TEST(CheckFile, LocalCopyAndLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.txt"));
    const struct {
        QByteArray document;
        QStringList lines;
    } cases[] = {
        {"PLENWOOD\r\n12\r\n", {"PLENWOOD", "12", ""}},
        {"PLENWOOD\r\n12", {"PLENWOOD", "12"}},
        {"PLENWOOD\n12\n", {"PLENWOOD", "12", ""}},
        {"PLENWOOD", {"PLENWOOD"}},
        {"", {""}},
    };
    for (const auto& c : cases) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(updater::LocalCopyOf(c.document));
        f.close();
        EXPECT_EQ(updater::ReadAllLines(path), c.lines) << c.document.constData();
        // A line break at the end opens one more, empty line: "PLENWOOD\r\n12\r\n" reads as three.
        // Asking for two lines gives no value for "PLENWOOD" alone.
        const bool twoLines = c.lines.size() >= 2;
        EXPECT_EQ(updater::ReadLines(path, 2).has_value(), twoLines) << c.document.constData();
    }
    // No value here, whereas an empty file gives one empty line.
    EXPECT_FALSE(updater::ReadAllLines(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST(CheckFile, DigestLine)
{
    const QByteArray hex = QByteArray(64, 'a');
    EXPECT_EQ(updater::DigestOf(QString::fromLatin1(hex)), QByteArray::fromHex(hex));
    EXPECT_EQ(updater::DigestOf(QStringLiteral("  ") + QString::fromLatin1(hex.toUpper()) + QStringLiteral(" ")),
              QByteArray::fromHex(hex));
    // QByteArray::fromHex takes odd lengths and skips characters that are not hex, so DigestOf has
    // to refuse 63 digits or a "g" itself.
    EXPECT_FALSE(updater::DigestOf(QString::fromLatin1(hex.left(63))));
    EXPECT_FALSE(updater::DigestOf(QString::fromLatin1(hex.left(63) + "g")));
    EXPECT_FALSE(updater::DigestOf(QString()));
}

TEST(UpdaterSettings, TakesTheRootsOfTheMainProgram)
{
    QTemporaryDir dir;
    // The shared main points this variable at the run's temporary root; it is put back at the end
    // for the tests that follow.
    const QByteArray saved = qgetenv("KORVANTA_ROOT");
    qputenv("KORVANTA_ROOT", dir.path().toLocal8Bit());

    updater::UpdaterSettings s = updater::ReadUpdaterSettings();
    EXPECT_EQ(s.programRoot, dir.path());
    EXPECT_EQ(s.downloadRoot, QStringLiteral("https://www.plenwood.example/download/"));
    EXPECT_EQ(s.marker, QStringLiteral("PLENWOOD"));

    {
        // The inner block ends the QSettings object, which writes its values to the file before
        // they are read.
        QSettings ini(dir.filePath(QStringLiteral("Korvanta.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Service/DownloadRoot"), QStringLiteral("http://127.0.0.1:9/dl"));
        ini.setValue(QStringLiteral("Service/Marker"), QStringLiteral("OTHER"));
    }
    s = updater::ReadUpdaterSettings();
    // The root comes back with a slash added at its end.
    EXPECT_EQ(s.downloadRoot, QStringLiteral("http://127.0.0.1:9/dl/"));
    EXPECT_EQ(s.marker, QStringLiteral("OTHER"));
    qputenv("KORVANTA_ROOT", saved);
}

}  // namespace
