#pragma once
// How a record maps onto its table: one field per column, in column order.
// The statements and the column-by-column conversions of the row writers
// and readers are made from these layouts.
#include "platform/AppError.h"
#include "platform/Text.h"
#include "store/DbValues.h"
#include "store/SceneDatabase.h"
#include "store/SceneSchema.h"

#include <QStringList>
#include <QVariantList>
#include <variant>
#include <vector>

namespace kv {

template <class Rec>
using RowField = std::variant<QString Rec::*, short Rec::*, int Rec::*, float Rec::*, double Rec::*>;

template <class Rec>
struct RowLayout {
    const TableDef* table = nullptr;
    std::vector<RowField<Rec>> fields;  // fields[i] holds table->columns[i]
    QString insertSql;

    RowLayout(const QString& tableName, std::vector<RowField<Rec>> f) : table(&SceneTable(tableName)), fields(std::move(f))
    {
        if (static_cast<int>(fields.size()) != table->columns.size())
            throw AppError(err::DatabaseError, QStringLiteral("Row layout does not match table %1").arg(tableName));
        QStringList marks;
        for (int i = 0; i < table->columns.size(); ++i)
            marks << QStringLiteral("?");
        insertSql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                        .arg(table->name, table->columnNames().join(u','), marks.join(u','));
    }

    int indexOf(const QString& column) const
    {
        for (int i = 0; i < table->columns.size(); ++i)
            if (table->columns[i].name == column)
                return i;
        throw AppError(err::DatabaseError, QStringLiteral("Unknown column %1").arg(column));
    }
};

// A whole number for an integer column; a 16-bit column refuses values
// outside its range with an overflow error rather than wrapping.
inline QVariant IntegerForColumn(long long value, const ColumnDef& column)
{
    if (column.type == ColumnType::Int16)
        return QVariant(CheckInt16(value));
    if (column.type == ColumnType::Int32 && (value < -2147483648LL || value > 2147483647LL))
        throw AppError(err::Overflow, QStringLiteral("Overflow"));
    return QVariant(value);
}

inline QVariant RealForColumn(double value, const ColumnDef& column)
{
    if (column.type == ColumnType::Int16 || column.type == ColumnType::Int32) {
        if (!(value > -2147483648.5 && value < 2147483647.5))
            throw AppError(err::Overflow, QStringLiteral("Overflow"));
        return IntegerForColumn(RoundHalfEven(value), column);
    }
    return QVariant(value);
}

// The value of one field as it goes into its column: fixed-width texts in
// full at their width, memo texts as they are.
template <class Rec>
QVariant FieldValue(const Rec& rec, const RowField<Rec>& field, const ColumnDef& column)
{
    return std::visit(
        [&](auto member) -> QVariant {
            using T = std::remove_cvref_t<decltype(rec.*member)>;
            const T& v = rec.*member;
            if constexpr (std::is_same_v<T, QString>)
                return column.type == ColumnType::Text ? PadTo(v, column.size) : v;
            else if constexpr (std::is_same_v<T, float>)
                return RealForColumn(static_cast<double>(v), column);
            else if constexpr (std::is_same_v<T, double>)
                return RealForColumn(v, column);
            else
                return IntegerForColumn(v, column);
        },
        field);
}

// Binds one field at its position, by the same rules as FieldValue.
template <class Rec>
void BindField(SceneStatement& st, int index, const Rec& rec, const RowField<Rec>& field, const ColumnDef& column)
{
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(rec.*member)>;
            const T& v = rec.*member;
            if constexpr (std::is_same_v<T, QString>) {
                if (column.type == ColumnType::Text && v.size() != column.size)
                    st.BindText(index, PadTo(v, column.size));
                else
                    st.BindText(index, v);
            } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
                if (column.type == ColumnType::Int16 || column.type == ColumnType::Int32)
                    st.Bind(index, RealForColumn(static_cast<double>(v), column));
                else
                    st.BindReal(index, static_cast<double>(v));
            } else {
                if (column.type == ColumnType::Int16)
                    st.BindInt(index, CheckInt16(v));
                else
                    st.BindInt(index, v);
            }
        },
        field);
}

// Binds every field of a record in column order.
template <class Rec>
void BindRow(SceneStatement& st, const RowLayout<Rec>& layout, const Rec& rec)
{
    for (size_t i = 0; i < layout.fields.size(); ++i)
        BindField(st, static_cast<int>(i), rec, layout.fields[i], layout.table->columns[static_cast<int>(i)]);
}

// Reads one column of the cursor's current row into its field.
template <class Rec>
void ReadField(Rec& rec, const RowField<Rec>& field, const ColumnDef& column, const SceneCursor& cursor)
{
    const QVariant v = cursor.Value(column.name);
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(rec.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                rec.*member = column.type == ColumnType::Text ? DbToFixedText(v, column.size) : DbToText(v);
            else if constexpr (std::is_same_v<T, short>)
                rec.*member = DbToInt16(v);
            else if constexpr (std::is_same_v<T, int>)
                rec.*member = DbToInt32(v);
            else if constexpr (std::is_same_v<T, float>)
                rec.*member = DbToSingle(v);
            else
                rec.*member = DbToDouble(v);
        },
        field);
}

// Every value of a record in column order.
template <class Rec>
QVariantList RowValues(const RowLayout<Rec>& layout, const Rec& rec)
{
    QVariantList values;
    values.reserve(layout.table->columns.size());
    for (size_t i = 0; i < layout.fields.size(); ++i)
        values.append(FieldValue(rec, layout.fields[i], layout.table->columns[static_cast<int>(i)]));
    return values;
}

// Reads the columns first..last (indexes) of the current row into rec.
template <class Rec>
void ReadRow(const RowLayout<Rec>& layout, Rec& rec, const SceneCursor& cursor, int first = 0, int last = -1)
{
    if (last < 0)
        last = static_cast<int>(layout.fields.size()) - 1;
    for (int i = first; i <= last; ++i)
        ReadField(rec, layout.fields[static_cast<size_t>(i)], layout.table->columns[i], cursor);
}

}  // namespace kv
