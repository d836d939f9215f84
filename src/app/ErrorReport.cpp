#include "app/ErrorReport.h"

#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/RegularFile.h"
#include "app/AppState.h"
#include "app/LineFile.h"

#include <QFile>

namespace kv {

namespace {
std::optional<std::pair<int, int>>& osVersion()
{
    static std::optional<std::pair<int, int>> v;
    return v;
}
}  // namespace

void ErrEnter(const QString& procedureCode)
{
    gErrScreenCode = procedureCode;
    gErrStepCode = QStringLiteral("000");
}

QString WindowsNameOf(std::optional<std::pair<int, int>> version)
{
    if (!version)
        return QStringLiteral("Windows");
    const QString v = QStringLiteral("%1.%2").arg(version->first).arg(version->second);
    if (v == u"6.2")
        return QStringLiteral("Windows 8");
    if (v == u"6.1")
        return QStringLiteral("Windows 7");
    if (v == u"6.0")
        return QStringLiteral("Windows Vista");
    if (v == u"5.2")
        return QStringLiteral("Windows XP 64");
    if (v == u"5.1")
        return QStringLiteral("Windows XP");
    if (v == u"5.0")
        return QStringLiteral("Windows 2000");
    return QStringLiteral("Windows");
}

QString GetWindowsName() { return WindowsNameOf(osVersion()); }
void SetOsVersionForTest(std::optional<std::pair<int, int>> version) { osVersion() = version; }

QString ErrorLogPath() { return gProgramRoot + QStringLiteral("/logfile.txt"); }

namespace {
// A description as it stands in one line of the log: a CR or a line feed in
// it (a file name may hold them) is written as \r or \n.
QString OneLine(const QString& description)
{
    QString out;
    out.reserve(description.size());
    for (const QChar c : description) {
        if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}
}  // namespace

QString ErrorLine(const QString& unitCode, int number, const QString& description)
{
    return Now().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))
         + QStringLiteral(" OS:") + GetWindowsName()
         + QStringLiteral(" PGM:") + QString::fromLatin1(kProgramVersion)
         + QStringLiteral(" POS:") + unitCode + gErrScreenCode + gErrStepCode
         + QStringLiteral(" ErrNo:") + QString::number(number)
         + QStringLiteral("  Description:") + OneLine(description);
}

void ReportError(const QString& unitCode, int number, const QString& description)
{
    try {
        if (gProgramRoot.isEmpty())
            return;
        // A named pipe or a folder in the log's place drops the line rather
        // than holding the program.
        // The log is the program's own file: a link in its place is not
        // followed. It stays within what the program reads back of it
        // (kSmallTextFileMaxBytes): a line that would take it over is
        // dropped.
        QFile log;
        if (OpenOwnFileForWriting(log, ErrorLogPath(), true) != RegularOpen::Opened)
            return;
        const QByteArray line = (ErrorLine(unitCode, number, description) + QStringLiteral("\r\n")).toUtf8();
        if (log.size() + line.size() > kSmallTextFileMaxBytes)
            return;
        log.write(line);
        log.close();
    } catch (...) {
        // The reporter must never fail its caller: the line is dropped.
    }
}

void ReportUnexpectedError(std::exception_ptr error)
{
    if (error)
        Guarded(kDispatchUnit, [&] { std::rethrow_exception(error); });
}

void ReportError(const QString& unitCode, const std::exception& e)
{
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        ReportError(unitCode, app->number(), app->description());
    else
        ReportError(unitCode, 0, QString::fromLocal8Bit(e.what()));
}

}  // namespace kv
