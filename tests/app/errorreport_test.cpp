/*
 * Checks the error log down to its bytes: one line per reported error, with time, system name,
 * program version, position, number and description. The position is shared state: ErrEnter and
 * ErrStep set its last two parts, and the report that follows puts its own prefix before them.
 * FixedLog therefore pins the clock and the system version and gives fresh folders before a test
 * reports anything, then reads the file back. Further tests cover the system names, a log that
 * cannot be written, and exceptions of foreign types.
 */
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "app/AppState.h"
#include "app/ErrorReport.h"
#include "support/TempRoots.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>

using namespace kv;

namespace {
// Opened without the Text flag, so \r\n arrives unchanged and line ends can be compared too. A
// file that cannot be opened gives an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Holds the time for its own lifetime; the destructor takes the fixed function out again, so it
// does not reach later tests.
struct FixedClock {
    FixedClock()
    {
        SetClockForTest([] { return QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9)); });
    }
    ~FixedClock() { SetClockForTest({}); }
};

// The log of fresh roots, written at a fixed time on a system of no known version.
struct FixedLog {
    // With no version the name falls back to plain "Windows", which makes the expected lines the
    // same on any machine.
    FixedLog() { SetOsVersionForTest(std::nullopt); }
    QByteArray Text() const { return readAll(roots.programRoot() + QStringLiteral("/logfile.txt")); }

    test::TempRoots roots;
    FixedClock clock;
};
}  // namespace

TEST(ErrorReport, AppendsTheExactLineWithLineEnd)
{
    FixedLog log;
    ErrEnter(QStringLiteral("0010-"));
    ErrStep(QStringLiteral("027"));
    ReportError(QStringLiteral("f0100-"), err::Duplicate, QStringLiteral("Duplicate"));
    // Replaces the step alone: the part set by ErrEnter stays, so the position goes from
    // f0100-0010-027 to f0100-0010-025.
    ErrStep(QStringLiteral("025"));
    ReportError(QStringLiteral("f0100-"), AppError(53, QStringLiteral("File not found")));

    EXPECT_EQ(log.Text(),
              QByteArray("2024/03/05 07:08:09 OS:Windows PGM:4.00 POS:f0100-0010-027 ErrNo:3022  Description:Duplicate\r\n"
                         "2024/03/05 07:08:09 OS:Windows PGM:4.00 POS:f0100-0010-025 ErrNo:53  Description:File not found\r\n"));
}

// A description holding line breaks (a photo's path may) stays on the line
// of its error: every error is one line of the log, as the upload reads it.
TEST(ErrorReport, ADescriptionWithLineBreaksStaysOnItsLine)
{
    FixedLog log;
    ErrEnter(QStringLiteral("0010-"));
    for (const char* path : {"/p/a\r\nb.jpg", "/p/a\nb.jpg", "/p/a\rb.jpg", "/p/a\n\n"})
        ReportError(QStringLiteral("f0100-"), AppError(53, QStringLiteral("File not found: ") + QString::fromUtf8(path)));
    // No ErrStep follows ErrEnter here, so the step reads 000. In the expected text a doubled
    // backslash is a visible escape, while the plain \r\n is the real line end.
    const QByteArray head = "2024/03/05 07:08:09 OS:Windows PGM:4.00 POS:f0100-0010-000 ErrNo:53  Description:File not found: ";
    EXPECT_EQ(log.Text(), head + "/p/a\\r\\nb.jpg\r\n" + head + "/p/a\\nb.jpg\r\n" + head + "/p/a\\rb.jpg\r\n" + head
                              + "/p/a\\n\\n\r\n");
}

TEST(ErrorReport, WindowsNamesAndFallback)
{
    struct Case { std::optional<std::pair<int, int>> v; const char* name; };
    const Case cases[] = {
        {std::pair{6, 2}, "Windows 8"}, {std::pair{6, 1}, "Windows 7"}, {std::pair{6, 0}, "Windows Vista"},
        {std::pair{5, 2}, "Windows XP 64"}, {std::pair{5, 1}, "Windows XP"}, {std::pair{5, 0}, "Windows 2000"},
        {std::pair{6, 3}, "Windows"}, {std::pair{10, 0}, "Windows"}, {std::nullopt, "Windows"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowsNameOf(c.v), QString::fromLatin1(c.name));
    SetOsVersionForTest(std::pair{6, 1});
    EXPECT_EQ(GetWindowsName(), QStringLiteral("Windows 7"));
    SetOsVersionForTest(std::nullopt);
}

TEST(ErrorReport, UnwritableLogIsDroppedSilently)
{
    test::TempRoots roots;
    // The log path is a folder: the line cannot be written.
    ASSERT_TRUE(QDir().mkpath(roots.programRoot() + QStringLiteral("/logfile.txt")));
    EXPECT_NO_THROW(ReportError(QStringLiteral("m0300-"), 5, QStringLiteral("x")));
    EXPECT_TRUE(QFileInfo(roots.programRoot() + QStringLiteral("/logfile.txt")).isDir());

    // The log path is still a folder, so the failure shows in the return value alone: false after
    // an AppError, true when the function runs through.
    EXPECT_FALSE(Guarded(QStringLiteral("b0230-"), [] { throw AppError(6, QStringLiteral("Overflow")); }));
    EXPECT_TRUE(Guarded(QStringLiteral("b0230-"), [] {}));
}

TEST(ErrorReport, AnErrorNoHandlerCaughtIsReportedUnderTheDispatchWhateverItsType)
{
    FixedLog log;
    ErrEnter(QStringLiteral("0020-"));
    ErrStep(QStringLiteral("030"));
    // Turns a throw into an exception_ptr, which keeps the exception alive after the catch block
    // has ended; null if nothing was thrown.
    auto caught = [](auto&& raise) {
        try {
            raise();
        } catch (...) {
            return std::current_exception();
        }
        return std::exception_ptr();
    };
    ReportUnexpectedError(caught([] { throw AppError(err::DatabaseError, QStringLiteral("unable to open database file")); }));
    // An exception without a number of its own is logged as 0, with its what() text, or "Unknown
    // error" when it has none, as for the int below.
    ReportUnexpectedError(caught([] { throw std::runtime_error("bad cast"); }));
    ReportUnexpectedError(caught([] { throw 7; }));
    EXPECT_EQ(log.Text(),
              QByteArray("2024/03/05 07:08:09 OS:Windows PGM:4.00 POS:Dispatch-0020-030 ErrNo:3000  "
                         "Description:unable to open database file\r\n"
                         "2024/03/05 07:08:09 OS:Windows PGM:4.00 POS:Dispatch-0020-030 ErrNo:0  Description:bad cast\r\n"
                         "2024/03/05 07:08:09 OS:Windows PGM:4.00 POS:Dispatch-0020-030 ErrNo:0  "
                         "Description:Unknown error\r\n"));
}
