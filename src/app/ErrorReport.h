#pragma once
// The common error reporter: guarded procedures keep their position codes
// current and, on an error, hand it here; one line goes to "logfile.txt" in
// the program root. The user sees nothing.
#include <QString>
#include <exception>
#include <optional>
#include <utility>

namespace kv {

inline QString gErrScreenCode;  // procedure code, e.g. "0010-"
inline QString gErrStepCode;    // step code, e.g. "027"

// Marks entry into a guarded procedure: procedure code set, step "000".
void ErrEnter(const QString& procedureCode);
// Marks a step of the current guarded procedure.
inline void ErrStep(const QString& stepCode) { gErrStepCode = stepCode; }

// Appends the error line for (unit, number, description) to the log. Never
// throws; when the log cannot be written the line is dropped.
void ReportError(const QString& unitCode, int number, const QString& description);
// The same for a caught exception (an AppError keeps its number).
void ReportError(const QString& unitCode, const std::exception& e);

// The error line as it is written (one line: a CR, LF written \r, \n), no end.
QString ErrorLine(const QString& unitCode, int number, const QString& description);

// Windows name of a version pair; the fallback "Windows" for anything else
// (this system reports no Windows version, so the fallback is what it writes).
QString GetWindowsName();
QString WindowsNameOf(std::optional<std::pair<int, int>> version);
// Tests: the version pair GetWindowsName reports.
void SetOsVersionForTest(std::optional<std::pair<int, int>> version);

// Path of the error log.
QString ErrorLogPath();

// Runs body; any exception is reported under unitCode. Returns false after an error.
template <class F>
bool Guarded(const QString& unitCode, F&& body)
{
    try {
        body();
        return true;
    } catch (const std::exception& e) {
        ReportError(unitCode, e);
    } catch (...) {
        ReportError(unitCode, 0, QStringLiteral("Unknown error"));
    }
    return false;
}

// The unit code of the errors that no handler caught and the event dispatch
// stopped (GuardedApplication).
inline const QString kDispatchUnit = QStringLiteral("Dispatch-");
// Reports such an error as a guarded procedure's error is reported: the
// position is the latest one a guarded procedure marked.
void ReportUnexpectedError(std::exception_ptr error);

}  // namespace kv
