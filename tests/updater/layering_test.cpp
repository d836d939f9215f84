// The updater is a program of its own: its sources include nothing but their
// own headers and library headers, and its build links nothing of the main program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

TEST(UpdaterLayering, SourcesIncludeOnlyTheUpdatersOwnHeaders)
{
    const QDir dir(QStringLiteral(KORVANTA_UPDATER_SOURCE_DIR));
    const QStringList files = dir.entryList({QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    // A wrong folder would give an empty list, and the loop would then pass without checking
    // anything.
    ASSERT_FALSE(files.isEmpty());
    // Multiline mode lets ^ match at each line start, not just at the start of the text. The re
    // delimiter is needed because the pattern itself contains )", and includes in angle brackets
    // do not match.
    const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                    QRegularExpression::MultilineOption);
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto it = quoted.globalMatch(text); it.hasNext();) {
            const QString header = it.next().captured(1);
            EXPECT_FALSE(header.contains(u'/')) << name.toStdString() << ": " << header.toStdString();
            // The header must lie beside the sources, so one found only through an include path
            // fails here even without a slash in its name.
            EXPECT_TRUE(dir.exists(header)) << name.toStdString() << ": " << header.toStdString();
        }
    }
}

TEST(UpdaterLayering, BuildLinksOnlyQt)
{
    QFile f(QStringLiteral(KORVANTA_UPDATER_SOURCE_DIR "/CMakeLists.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // [^)]* also crosses line breaks, so a call spread over several lines is captured whole, up to
    // its first closing parenthesis.
    const QRegularExpression link(QStringLiteral(R"(target_link_libraries\([^)]*\))"));
    for (auto it = link.globalMatch(text); it.hasNext();) {
        const QString call = it.next().captured(0);
        EXPECT_FALSE(call.contains(QStringLiteral("korvanta_core"))) << call.toStdString();
        EXPECT_FALSE(call.contains(QStringLiteral("korvanta_gui"))) << call.toStdString();
    }
    // This searches the whole text, so a parent path fails the test even in a comment.
    EXPECT_FALSE(text.contains(QStringLiteral("../")));
}

}  // namespace
