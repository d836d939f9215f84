#pragma once
// The scene data file: the text file through which scenes travel between
// installations. One record a line, every record eight fields F0..F7, each
// field between double quotes, fields separated by a comma, lines ended by
// CR LF, the text in code page 932. F0 is the record code ("10", "120", ...).
//
// This module knows the lexical form only: turning records into the bytes of
// a file and the bytes of a file back into records. What the records mean is
// the business of the export and the import.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace kv {

inline constexpr int kDataFieldCount = 8;
using DataFields = std::array<QString, kDataFieldCount>;

// The fixed words of the first record.
inline const QString kDataFileProduct = QStringLiteral("Korvanta");
inline const QString kDataFileMaker = QStringLiteral("Brightmoor");
inline const QString kDataFileVersion = QStringLiteral("Ver=3.12");
inline const QString kDataFileKindTactics = QStringLiteral("Tactics");
inline const QString kDataFileKindBoard = QStringLiteral("Tboard");

// One record as read, with the line of the file on which it begins (1-based).
struct DataFileRecord {
    int line = 0;
    DataFields f;
};

// Why a file was refused: the line (0 when the fault concerns the whole
// file) and a short reason for the user.
struct DataFileFault {
    int line = 0;
    QString reason;
    // The file could not be opened or read: reason says so, and the file
    // itself is not judged.
    bool notRead = false;

    // The message shown to the user.
    QString Message() const;
};

// One record as a line of the file: eight quoted fields and CR LF. A double
// quote, CR or LF inside a field would break the record and becomes a blank.
QString DataRecordLine(const DataFields& fields);
// The whole file: every record as a line, encoded in code page 932.
QByteArray EncodeDataFile(const QList<DataFields>& records);

// Splits the bytes of a file into records. Fields are read as the writer
// makes them (quoted, the text between the quotes taken as it stands, commas
// and line breaks included) or unquoted (up to the next comma, blanks
// trimmed). Refuses, naming the line: a record that does not hold exactly
// eight fields, a quote that is not closed, characters outside the text
// (control bytes, bytes that are not code page 932). Never throws.
bool ParseDataFile(const QByteArray& bytes, QList<DataFileRecord>* records, DataFileFault* fault);
// The same lexical form with any number of fields a record (the digitise
// data file): one record as a line, and the bytes of a file as records. A
// line written this way never holds a double quote, CR or LF inside a field
// (each becomes a blank), so every record is one line. The reader refuses
// what ParseDataFile refuses, except that a record may hold any number of
// fields (at least one). Never throws.
struct QuotedRecord {
    int line = 0;
    QStringList fields;
};
QString QuotedRecordLine(const QStringList& fields);
bool ParseQuotedRecords(const QByteArray& bytes, QList<QuotedRecord>* records, DataFileFault* fault);

// The first `count` fields of the first record, as far as they can be read
// (missing or unreadable fields are empty). Used by the header test, which
// looks at F0..F3 only.
QList<QString> LeadingDataFields(const QByteArray& bytes, int count);

}  // namespace kv
