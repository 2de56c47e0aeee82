#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// A test's table of cases: its columns named once with their types, then one call per row.
// The compiler checks every value against its column, where QTest's own `newRow() << …`
// finds a wrong type or a missing value only when the test runs.
//
//     const DataTable<QString, int> row("text", "value");
//     row("one digit", "7", 7);
template <typename... Columns> class DataTable {
public:
    template <typename... Names>
    requires(sizeof...(Names) == sizeof...(Columns)) explicit DataTable(const Names*... names) {
        (QTest::addColumn<Columns>(names), ...);
    }

    void operator()(const QByteArray& name, Columns... values) const {
        (QTest::newRow(name.constData()) << ... << values);
    }
};

// A row's name made from a printf-style format, for rows added in loops.
template <typename... Arguments> QByteArray rowName(const char* format, Arguments... arguments) {
    return QString::asprintf(format, arguments...).toUtf8();
}
