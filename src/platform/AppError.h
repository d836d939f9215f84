#pragma once
// The error that guarded procedures catch and hand to the error reporter:
// a number and a description, as the error log records them.
#include <QString>
#include <stdexcept>

namespace kv {

class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& description)
        : std::runtime_error(description.toStdString()), m_number(number), m_description(description) {}
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// Error numbers the program raises itself.
namespace err {
constexpr int Overflow = 6;
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidProcedureCall = 5;
constexpr int TypeMismatch = 13;
constexpr int DatabaseError = 3000;  // generic engine failure
constexpr int Duplicate = 3022;
}  // namespace err

// A 16-bit field refuses values outside -32768..32767.
int CheckInt16(long long value);

}  // namespace kv
