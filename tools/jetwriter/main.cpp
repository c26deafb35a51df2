// tappolin-jetwriter SOURCE OUTPUT.mdb [--data-date YYYY-MM-DD]: writes every table of the
// SQLite database SOURCE (a drink database, or any test's variation of one) to OUTPUT in
// Jet 4 format. --data-date replaces the DataInfo table by one row with that date. A table
// JetDescriptions (TableName, ColumnName, Description) is not written as a table: its rows
// become the Descriptions of the tables (ColumnName Null) and columns they name, which Jet
// keeps in the catalog's property data.

#include "db/sql_identifier.h"
#include "jet4_writer.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

using Database = std::unique_ptr<sqlite3, decltype(&sqlite3_close)>;
using Query = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Query prepare(sqlite3* database, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
    return {statement, &sqlite3_finalize};
}

using db::quotedIdentifier;

std::u16string text16(sqlite3_stmt* statement, int column)
{
    // SQLite hands out UTF-16 in the machine's order, little-endian here.
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
    const auto units = static_cast<std::size_t>(sqlite3_column_bytes16(statement, column)) / 2;
    return {text, units};
}

jet::Table readTable(sqlite3* database, const std::string& name)
{
    jet::Table table;
    table.name = name;
    Query columns = prepare(database, "SELECT name, type FROM pragma_table_info(?1)");
    sqlite3_bind_text(columns.get(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
        table.columns.emplace_back(
            reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0)));
        table.declaredTypes.emplace_back(
            reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 1)));
    }
    std::string select = "SELECT ";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        select += (c == 0 ? "" : ", ") + quotedIdentifier(table.columns[c]);
    Query rows = prepare(database, select + " FROM " + quotedIdentifier(name) + " ORDER BY rowid");
    int rc = 0;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        std::vector<jet::Value> row;
        for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
            switch (sqlite3_column_type(rows.get(), c)) {
            case SQLITE_NULL:
                row.emplace_back();
                break;
            case SQLITE_INTEGER:
                row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(rows.get(), c)));
                break;
            case SQLITE_FLOAT:
                row.emplace_back(sqlite3_column_double(rows.get(), c));
                break;
            default:
                row.emplace_back(text16(rows.get(), c));
            }
        }
        table.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(database));
    return table;
}

constexpr const char* kDescriptions = "JetDescriptions";

void readDescriptions(sqlite3* database, std::vector<jet::Table>& tables)
{
    Query rows = prepare(database, std::string("SELECT TableName, ColumnName, Description FROM ") +
                                       kDescriptions);
    while (sqlite3_step(rows.get()) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1));
        for (jet::Table& table : tables) {
            if (name == nullptr || table.name != name)
                continue;
            if (column == nullptr)
                table.description = text16(rows.get(), 2);
            else
                table.columnDescriptions[column] = text16(rows.get(), 2);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    std::string dataDate;
    if (argc == 5 && std::strcmp(argv[3], "--data-date") == 0)
        dataDate = argv[4];
    else if (argc != 3) {
        std::fputs("usage: tappolin-jetwriter SOURCE OUTPUT.mdb [--data-date YYYY-MM-DD]\n",
                   stderr);
        return 2;
    }
    try {
        sqlite3* opened = nullptr;
        const int rc = sqlite3_open_v2(argv[1], &opened, SQLITE_OPEN_READONLY, nullptr);
        Database database(opened, &sqlite3_close);
        if (rc != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(opened));

        std::vector<jet::Table> tables;
        bool described = false;
        Query names = prepare(database.get(),
                              "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT "
                              "LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid");
        while (sqlite3_step(names.get()) == SQLITE_ROW) {
            const std::string name =
                reinterpret_cast<const char*>(sqlite3_column_text(names.get(), 0));
            if (!dataDate.empty() && name == "DataInfo")
                continue;
            if (name == kDescriptions) {
                described = true;
                continue;
            }
            tables.push_back(readTable(database.get(), name));
        }
        if (!dataDate.empty()) {
            jet::Table info;
            info.name = "DataInfo";
            info.columns = {"DataDate"};
            info.declaredTypes = {"TEXT"};
            info.rows = {{std::u16string(dataDate.begin(), dataDate.end())}};
            tables.push_back(std::move(info));
        }
        if (described)
            readDescriptions(database.get(), tables);
        jet::writeJet4(argv[2], tables);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "tappolin-jetwriter: %s\n", failure.what());
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
