#include "tools/jetwriter/import_harm.h"

#include "db/connection.h"
#include "update/drink_rules.h"

#include <QDir>
#include <algorithm>

namespace importharm {

namespace {

QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

bool empty(const QString& quoted)
{
    return quoted == QLatin1String("NULL") || quoted == QLatin1String("''");
}

// A text value quoted is cut short when it is another's beginning, less the closing quote.
bool cutShort(const QString& quoted, const QString& whole)
{
    return quoted.size() < whole.size() && quoted.startsWith(QLatin1Char('\'')) &&
           whole.startsWith(quoted.chopped(1));
}

} // namespace

Contents drinkTables(const QString& databasePath)
{
    db::Connection database;
    database.open(databasePath);
    Contents contents;
    for (const update::rules::TableRule& rule : update::rules::kTables) {
        const QString table = QString::fromLatin1(rule.name);
        db::Statement exists = database.prepare(
            QStringLiteral(
                "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = '%1'")
                .arg(table));
        exists.step();
        if (exists.value(0).asText() == QLatin1String("0"))
            continue;
        db::Statement columns = database.prepare(
            QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(table));
        QStringList quoted;
        while (columns.step())
            quoted << QStringLiteral("quote(\"%1\")").arg(columns.value(0).asText());
        db::Statement rows = database.prepare(
            QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid").arg(quoted.join(u','), table));
        QList<QStringList>& kept = contents[table];
        while (rows.step()) {
            QStringList values;
            for (int column = 0; column < rows.columnCount(); ++column)
                values << rows.value(column).asText();
            kept << values;
        }
    }
    return contents;
}

Losses compare(const Contents& good, const Contents& imported)
{
    Losses losses;
    // The first loss, or while there is none the first change.
    auto note = [&losses](const QString& where, bool lost) {
        if (losses.first.isEmpty() || (lost && !losses.lostAny()))
            losses.first = where;
    };
    for (auto table = good.cbegin(); table != good.cend(); ++table) {
        const QList<QStringList> rows = imported.value(table.key());
        if (rows.size() < table->size()) {
            note(QStringLiteral("%1: %2 of %3 rows")
                     .arg(table.key())
                     .arg(rows.size())
                     .arg(table->size()),
                 true);
            losses.rows += static_cast<int>(table->size() - rows.size());
        }
        for (qsizetype row = 0; row < std::min(rows.size(), table->size()); ++row) {
            const QStringList& expected = table->at(row);
            const QStringList& actual = rows.at(row);
            for (qsizetype column = 0; column < expected.size(); ++column) {
                const QString value = actual.value(column, QStringLiteral("NULL"));
                if (value == expected.at(column))
                    continue;
                const QString where = QStringLiteral("%1 row %2 column %3: %4 for %5")
                                          .arg(table.key())
                                          .arg(row + 1)
                                          .arg(column + 1)
                                          .arg(value.left(40), expected.at(column).left(40));
                const bool lost = (empty(value) && !empty(expected.at(column))) ||
                                  cutShort(value, expected.at(column));
                note(where, lost);
                ++(lost ? losses.values : losses.changed);
            }
        }
    }
    return losses;
}

Leftovers::Leftovers(const QStringList& folders)
{
    for (const QString& folder : folders)
        before_[folder] = entries(folder);
}

QStringList Leftovers::found() const
{
    QStringList found;
    for (auto folder = before_.cbegin(); folder != before_.cend(); ++folder)
        for (const QString& entry : entries(folder.key()))
            if (!folder->contains(entry))
                found << QDir(folder.key()).filePath(entry);
    return found;
}

} // namespace importharm
