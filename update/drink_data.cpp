#include "update/drink_data.h"

#include "core/runtime_error.h"
#include "db/connection.h"
#include "db/key_ranges.h"
#include "db/schema.h"
#include "db/sql_identifier.h"
#include "update/drink_limits.h"
#include "update/import_failure.h"

#include <QTimeZone>
#include <limits>

namespace update {

namespace {

enum class Kind { WholeNumber, Text };

struct ColumnRule
{
    const char* table;
    const char* column;
    Kind kind;
    bool required; // Null is not allowed
    bool unique = false;
    qint64 minimum = std::numeric_limits<qint32>::min();
    qint64 maximum = std::numeric_limits<qint32>::max();
};

// What the program's statements read, and what its option list and windows rely on:
// category keys apart by range, glass keys small enough for the picture lookup.
const ColumnRule kDrinkRules[] = {
    {"Glasses", "ID", Kind::WholeNumber, true, true, db::keys::kFirstGlass, db::keys::kLastGlass},
    {"Glasses", "Name", Kind::Text, true},
    {"Glasses", "ImgLoc", Kind::Text, true},
    {"DrinkCategories", "ID", Kind::WholeNumber, true, true, db::keys::kFirstDrinkCategory,
     db::keys::kLastDrinkCategory},
    {"DrinkCategories", "Category", Kind::Text, true},
    {"Drinks", "ID", Kind::WholeNumber, true, true},
    {"Drinks", "Name", Kind::Text, true},
    {"Drinks", "GlassID", Kind::WholeNumber, false, false, std::numeric_limits<qint16>::min(),
     std::numeric_limits<qint16>::max()},
    {"Drinks", "Ingredients", Kind::Text, false},
    {"Drinks", "Notes", Kind::Text, false},
    {"DrinkLookup", "DrinkID", Kind::WholeNumber, true},
    {"DrinkLookup", "CatID", Kind::WholeNumber, true},
};
const ColumnRule kToastRules[] = {
    {"ToastCategories", "ID", Kind::WholeNumber, true, true, db::keys::kFirstToastCategory,
     db::keys::kLastToastCategory},
    {"ToastCategories", "Category", Kind::Text, true},
    {"Toasts", "ID", Kind::WholeNumber, true, true},
    {"Toasts", "CatID", Kind::WholeNumber, true},
    {"Toasts", "Toast", Kind::Text, false},
};
// Other names are optional: a file without the table has none.
const ColumnRule kOtherNameRules[] = {
    {"OtherNames", "DrinkID", Kind::WholeNumber, true},
    {"OtherNames", "Name", Kind::Text, true},
};

// A value SQLite keeps as a whole number, or as a floating-point number without fraction
// (a Jet Double column holding keys).
const QString kIsWhole = QStringLiteral(
    "(typeof(%1) = 'integer' OR (typeof(%1) = 'real' AND %1 = CAST(%1 AS INTEGER) AND "
    "abs(%1) < 9.2e18))");

QString quoted(const QString& name)
{
    return QString::fromStdString(db::quotedIdentifier(name.toStdString()));
}

[[noreturn]] void fail(const QString& reason)
{
    throw ImportFailure(reason);
}

bool hasTable(db::Connection& database, const QString& table)
{
    db::Statement query = database.prepare(QStringLiteral(
        "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?1 COLLATE NOCASE"));
    query.bind(1, table);
    return query.step();
}

bool hasColumn(db::Connection& database, const QString& table, const QString& column)
{
    db::Statement query = database.prepare(
        QStringLiteral("SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE"));
    query.bind(1, table);
    query.bind(2, column);
    return query.step();
}

// The position (from 1, in table order) of the row with the given rowid.
qint64 rowPosition(db::Connection& database, const QString& table, qint64 rowid)
{
    db::Statement query = database.prepare(
        QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?1").arg(quoted(table)));
    query.bind(1, rowid);
    query.step();
    return query.value(0).asText().toLongLong();
}

// A rule on a column's values: the condition that a bad value meets (%1 stands for the
// column in it) and the reason given for it (%1 the column, %2 the row, %3 the value).
struct ValueTest
{
    QString condition;
    QString reason;
};

// A rule on one column of a table.
struct ColumnTest
{
    QString column;
    ValueTest test;
};

// Finds the first row (by its position in the table) that fails any of the tests, in one
// scan of the table, and fails with the reason of the first test that this row fails.
void checkValues(db::Connection& database, const QString& table, const QList<ColumnTest>& tests)
{
    if (tests.isEmpty())
        return;
    QStringList conditions;
    QStringList values;
    for (const ColumnTest& test : tests) {
        conditions << QStringLiteral("(%1)").arg(test.test.condition.arg(quoted(test.column)));
        values << QStringLiteral("quote(%1)").arg(quoted(test.column));
    }
    // A plain scan in table order: it stops at the first bad row and quotes only its values.
    db::Statement query = database.prepare(
        QStringLiteral("SELECT rowid, %2, %4 FROM %1 WHERE %3 ORDER BY rowid LIMIT 1")
            .arg(quoted(table), values.join(QStringLiteral(", ")),
                 conditions.join(QStringLiteral(" OR ")), conditions.join(QStringLiteral(", "))));
    if (!query.step())
        return;
    const qint64 row = rowPosition(database, table, query.value(0).asText().toLongLong());
    const auto count = static_cast<int>(tests.size());
    for (int test = 0; test < count; ++test) {
        if (query.value(1 + count + test).asText() != QLatin1String("1"))
            continue;
        QString value = query.value(1 + test).asText();
        if (value.size() > 40)
            value = value.left(37) + QStringLiteral("...");
        const QString reason =
            tests[test].test.reason.arg(table + QLatin1Char('.') + tests[test].column).arg(row);
        fail(reason.contains(QLatin1String("%3")) ? reason.arg(value) : reason);
    }
}

// How far the values are checked: every rule on every value (the tables as read from a
// file), only the key ranges (the new database, whose schema already holds its values to
// the rest and which is written from tables checked in full), or only the limits of what a
// drink database may hold (a database opened at start-up).
enum class Depth { EveryValue, KeyRanges, Limits };

qint64 maxCharacters(const ColumnRule& rule)
{
    for (const limits::TextLimit& limit : limits::kTextLimits)
        if (qstrcmp(limit.table, rule.table) == 0 && qstrcmp(limit.column, rule.column) == 0)
            return limit.maxCharacters;
    return 0;
}

ValueTest tooLong(qint64 most)
{
    return {QStringLiteral("length(%1) > ") + QString::number(most),
            QStringLiteral("%1 in row %2 is longer than ") + QString::number(most) +
                QStringLiteral(" characters, the most a drink database may hold there.")};
}

void checkRowCounts(db::Connection& database, bool withToasts)
{
    for (const limits::RowLimit& limit : limits::kRowLimits) {
        const QString table = QString::fromLatin1(limit.table);
        const bool toastTable = table.startsWith(QLatin1String("Toast"));
        if ((toastTable && !withToasts) || !hasTable(database, table))
            continue;
        db::Statement count =
            database.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(table)));
        count.step();
        const qint64 rows = count.value(0).asText().toLongLong();
        if (rows > limit.maxRows)
            fail(QStringLiteral("The table %1 holds %2 rows; a drink database may hold at most %3.")
                     .arg(table)
                     .arg(rows)
                     .arg(limit.maxRows));
    }
}

// The tests on the values of one column, at the given depth.
QList<ColumnTest> columnTests(const ColumnRule& rule, Depth depth)
{
    const QString column = QString::fromLatin1(rule.column);
    const ValueTest outOfRange{
        QStringLiteral("%1 IS NOT NULL AND (%1 < ") + QString::number(rule.minimum) +
            QStringLiteral(" OR %1 > ") + QString::number(rule.maximum) + QLatin1Char(')'),
        QStringLiteral("%1 must lie between ") + QString::number(rule.minimum) +
            QStringLiteral(" and ") + QString::number(rule.maximum) +
            QStringLiteral("; row %2 holds %3.")};
    const qint64 most = maxCharacters(rule);
    QList<ColumnTest> tests;
    if (depth == Depth::Limits) {
        if (most > 0)
            tests.append({column, tooLong(most)});
        return tests;
    }
    if (depth == Depth::KeyRanges) {
        const bool narrowRange = rule.minimum != std::numeric_limits<qint32>::min() ||
                                 rule.maximum != std::numeric_limits<qint32>::max();
        if (rule.kind == Kind::WholeNumber && narrowRange)
            tests.append({column, outOfRange});
        return tests;
    }

    if (rule.required)
        tests.append(
            {column,
             {QStringLiteral("%1 IS NULL"),
              QStringLiteral("%1 is empty (Null) in row %2; every row needs a value there.")}});
    if (rule.kind == Kind::Text) {
        tests.append({column,
                      {QStringLiteral("%1 IS NOT NULL AND typeof(%1) <> 'text'"),
                       QStringLiteral("%1 must hold text; row %2 holds %3.")}});
        if (most > 0)
            tests.append({column, tooLong(most)});
    } else {
        tests.append({column,
                      {QStringLiteral("%1 IS NOT NULL AND NOT ") + kIsWhole,
                       QStringLiteral("%1 must hold whole numbers; row %2 holds %3.")}});
        tests.append({column, outOfRange});
    }
    return tests;
}

void checkUnique(db::Connection& database, const ColumnRule& rule)
{
    const QString table = QString::fromLatin1(rule.table);
    const QString column = QString::fromLatin1(rule.column);
    db::Statement query = database.prepare(
        QStringLiteral("SELECT CAST(%2 AS INTEGER) FROM %1 GROUP BY CAST(%2 AS INTEGER) "
                       "HAVING count(*) > 1 LIMIT 1")
            .arg(quoted(table), quoted(column)));
    if (query.step())
        fail(QStringLiteral("%1.%2 %3 appears more than once; each key must be unique.")
                 .arg(table, column, query.value(0).asText()));
}

// The columns of one table: each must be there, and all their values are checked in one
// scan of the table.
template <std::size_t N>
void checkTableColumns(db::Connection& database, const char* table, const ColumnRule (&rules)[N],
                       Depth depth)
{
    const QString name = QString::fromLatin1(table);
    QList<ColumnTest> tests;
    for (const ColumnRule& rule : rules) {
        if (qstrcmp(rule.table, table) != 0)
            continue;
        const QString column = QString::fromLatin1(rule.column);
        if (!hasColumn(database, name, column))
            fail(QStringLiteral("The table %1 has no column %2.").arg(name, column));
        tests += columnTests(rule, depth);
    }
    checkValues(database, name, tests);
    if (depth == Depth::EveryValue)
        for (const ColumnRule& rule : rules)
            if (qstrcmp(rule.table, table) == 0 && rule.unique)
                checkUnique(database, rule);
}

void checkNotEmpty(db::Connection& database, const QString& table, const QString& what)
{
    if (!database.prepare(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(quoted(table))).step())
        fail(QStringLiteral("The table %1 is empty; a drink database needs at least one %2.")
                 .arg(table, what));
}

// A row of from whose column names a key that to does not hold: the reason names both.
void checkLink(db::Connection& database, const QString& from, const QString& column,
               const QString& to, const QString& what)
{
    db::Statement link = database.prepare(
        QStringLiteral("SELECT rowid, CAST(%2 AS INTEGER) FROM %1 WHERE CAST(%2 AS INTEGER) NOT "
                       "IN (SELECT CAST(ID AS INTEGER) FROM %3) ORDER BY rowid LIMIT 1")
            .arg(quoted(from), quoted(column), quoted(to)));
    if (link.step())
        fail(QStringLiteral("Row %1 of %2 names %3 %4, which is not in %5.")
                 .arg(rowPosition(database, from, link.value(0).asText().toLongLong()))
                 .arg(from, what, link.value(1).asText(), to));
}

// Every link leads somewhere and every drink is listed somewhere: a damaged file that lost
// rows shows here when it does not show in the reader.
void checkLinks(db::Connection& database, bool withToasts)
{
    checkNotEmpty(database, QStringLiteral("Drinks"), QStringLiteral("drink"));
    checkNotEmpty(database, QStringLiteral("DrinkCategories"), QStringLiteral("drink category"));
    checkLink(database, QStringLiteral("DrinkLookup"), QStringLiteral("DrinkID"),
              QStringLiteral("Drinks"), QStringLiteral("drink"));
    checkLink(database, QStringLiteral("DrinkLookup"), QStringLiteral("CatID"),
              QStringLiteral("DrinkCategories"), QStringLiteral("category"));
    if (withToasts)
        checkLink(database, QStringLiteral("Toasts"), QStringLiteral("CatID"),
                  QStringLiteral("ToastCategories"), QStringLiteral("category"));
    if (hasTable(database, QStringLiteral("OtherNames")))
        checkLink(database, QStringLiteral("OtherNames"), QStringLiteral("DrinkID"),
                  QStringLiteral("Drinks"), QStringLiteral("drink"));
    db::Statement uncategorised = database.prepare(
        QStringLiteral("SELECT rowid, Name FROM Drinks WHERE CAST(ID AS INTEGER) NOT IN (SELECT "
                       "CAST(DrinkID AS INTEGER) FROM DrinkLookup) ORDER BY rowid LIMIT 1"));
    if (uncategorised.step())
        fail(QStringLiteral("Row %1 of Drinks (\"%2\") is in no category; DrinkLookup must "
                            "list every drink in at least one.")
                 .arg(rowPosition(database, QStringLiteral("Drinks"),
                                  uncategorised.value(0).asText().toLongLong()))
                 .arg(uncategorised.value(1).asText().left(40)));
}

void checkTables(db::Connection& database, bool withToasts, Depth depth)
{
    for (const char* table : {"Glasses", "DrinkCategories", "Drinks", "DrinkLookup"})
        if (!hasTable(database, QString::fromLatin1(table)))
            fail(QStringLiteral("The file has no table %1.").arg(QString::fromLatin1(table)));
    for (const char* table : {"Glasses", "DrinkCategories", "Drinks", "DrinkLookup"})
        checkTableColumns(database, table, kDrinkRules, depth);
    if (withToasts)
        for (const char* table : {"ToastCategories", "Toasts"})
            checkTableColumns(database, table, kToastRules, depth);
    if (hasTable(database, QStringLiteral("OtherNames")))
        checkTableColumns(database, "OtherNames", kOtherNameRules, depth);

    if (depth == Depth::Limits) {
        checkRowCounts(database, withToasts);
        return;
    }
    if (depth == Depth::EveryValue) {
        checkRowCounts(database, withToasts);
        checkLinks(database, withToasts);
    }

    db::Statement glass = database.prepare(
        QStringLiteral("SELECT rowid, CAST(GlassID AS INTEGER) FROM Drinks WHERE "
                       "CAST(GlassID AS INTEGER) > 0 AND CAST(GlassID AS INTEGER) NOT IN "
                       "(SELECT CAST(ID AS INTEGER) FROM Glasses) ORDER BY rowid LIMIT 1"));
    if (glass.step())
        fail(QStringLiteral("Row %1 of Drinks names glass %2, which is not in Glasses.")
                 .arg(rowPosition(database, QStringLiteral("Drinks"),
                                  glass.value(0).asText().toLongLong()))
                 .arg(glass.value(1).asText()));
}

// The toast tables of an attached database (source or kept), copied into the new one.
QString copyToastsSql(const QString& from)
{
    return QStringLiteral(R"sql(
INSERT INTO main.ToastCategories (ID, Category)
    SELECT CAST(ID AS INTEGER), Category FROM %1.ToastCategories ORDER BY rowid;
INSERT INTO main.Toasts (ID, CatID, Toast)
    SELECT CAST(ID AS INTEGER), CAST(CatID AS INTEGER), Toast FROM %1.Toasts ORDER BY rowid;
)sql")
        .arg(from);
}

void attach(db::Connection& target, const QString& path, const QString& name)
{
    db::Statement attachment = target.prepare(QStringLiteral("ATTACH DATABASE ?1 AS ") + name);
    attachment.bind(1, path);
    attachment.step();
}

[[noreturn]] void keptToastsUnreadable(const core::RuntimeError& failure)
{
    fail(QStringLiteral("The file has no toasts, and those of the current drink database "
                        "cannot be read: %1")
             .arg(failure.description()));
}

// A drink database holds data only: a view or trigger would run as the program reads it.
void checkOnlyTables(db::Connection& database)
{
    db::Statement code = database.prepare(
        QStringLiteral("SELECT type, name FROM sqlite_schema WHERE type NOT IN ('table', 'index') "
                       "OR (type = 'table' AND sql LIKE 'CREATE VIRTUAL%') LIMIT 1"));
    if (code.step())
        fail(QStringLiteral("The file holds a %1 named \"%2\"; a drink database holds only "
                            "tables of data.")
                 .arg(code.value(0).asText() == QLatin1String("table")
                          ? QStringLiteral("virtual table")
                          : code.value(0).asText(),
                      code.value(1).asText().left(40)));
}

} // namespace

void checkReadTables(db::Connection& read)
{
    checkOnlyTables(read);
    checkTables(read, hasToasts(read), Depth::EveryValue);
}

void checkStoredDrinkDatabase(db::Connection& database)
{
    checkOnlyTables(database);
    for (const char* table : {"ToastCategories", "Toasts"})
        if (!hasTable(database, QString::fromLatin1(table)))
            fail(QStringLiteral("The file has no table %1.").arg(QString::fromLatin1(table)));
    checkTables(database, true, Depth::Limits);
}

bool hasToasts(db::Connection& read)
{
    const bool toasts = hasTable(read, QStringLiteral("Toasts"));
    const bool categories = hasTable(read, QStringLiteral("ToastCategories"));
    if (toasts != categories)
        fail(QStringLiteral("The file has a table %1 but no table %2.")
                 .arg(toasts ? QStringLiteral("Toasts") : QStringLiteral("ToastCategories"),
                      toasts ? QStringLiteral("ToastCategories") : QStringLiteral("Toasts")));
    return toasts;
}

QString recordedDataDate(db::Connection& database)
{
    if (!hasTable(database, QStringLiteral("DataInfo")))
        return {};
    if (!hasColumn(database, QStringLiteral("DataInfo"), QStringLiteral("DataDate")))
        fail(QStringLiteral("The table DataInfo has no column DataDate."));
    db::Statement query = database.prepare(
        QStringLiteral("SELECT DataDate FROM DataInfo WHERE DataDate IS NOT NULL LIMIT 1"));
    if (!query.step())
        return {};
    QString date = query.value(0).asText();
    if (!parseDataDate(date).isValid())
        fail(QStringLiteral("The date in DataInfo, \"%1\", is not a date of the form 2025-12-31.")
                 .arg(date.left(40)));
    return date;
}

QDateTime parseDataDate(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid() && text.size() == 10)
        return date.startOfDay(QTimeZone::utc());
    QDateTime moment = QDateTime::fromString(text, Qt::ISODate);
    if (moment.isValid() && moment.timeSpec() == Qt::LocalTime)
        moment.setTimeZone(QTimeZone::utc());
    return moment;
}

void writeDrinkDatabase(db::Connection& target, const QString& readPath, const QString& toastsPath,
                        const QString& dataDate)
{
    attach(target, readPath, QStringLiteral("source"));
    const auto sourceHas = [&target](const char* table) {
        db::Statement found = target.prepare(
            QStringLiteral("SELECT 1 FROM source.sqlite_schema WHERE type = 'table' AND name = "
                           "?1 COLLATE NOCASE"));
        found.bind(1, QString::fromLatin1(table));
        return found.step();
    };
    const bool readToasts = sourceHas("Toasts");
    // A file without other names has none: the table stays empty.
    const bool readOtherNames = sourceHas("OtherNames");
    // Without toasts of its own, the file keeps those of the current drink database.
    const bool keepToasts = !readToasts && !toastsPath.isEmpty();
    if (keepToasts) {
        try {
            attach(target, toastsPath, QStringLiteral("kept"));
        } catch (const core::RuntimeError& failure) {
            keptToastsUnreadable(failure);
        }
    }

    target.execute(QStringLiteral("BEGIN"));
    target.execute(db::drinkDatabaseSchema());
    target.execute(QStringLiteral(R"sql(
INSERT INTO main.Glasses (ID, Name, ImgLoc)
    SELECT CAST(ID AS INTEGER), Name, ImgLoc FROM source.Glasses ORDER BY rowid;
INSERT INTO main.DrinkCategories (ID, Category)
    SELECT CAST(ID AS INTEGER), Category FROM source.DrinkCategories ORDER BY rowid;
INSERT INTO main.Drinks (ID, Name, GlassID, Ingredients, Notes)
    SELECT CAST(ID AS INTEGER), Name, CAST(GlassID AS INTEGER), Ingredients, Notes
    FROM source.Drinks ORDER BY rowid;
INSERT INTO main.DrinkLookup (DrinkID, CatID)
    SELECT CAST(DrinkID AS INTEGER), CAST(CatID AS INTEGER) FROM source.DrinkLookup ORDER BY rowid;
)sql"));
    if (readOtherNames)
        target.execute(QStringLiteral(
            "INSERT INTO main.OtherNames (DrinkID, Name) SELECT CAST(DrinkID AS INTEGER), Name "
            "FROM source.OtherNames ORDER BY rowid"));
    if (readToasts) {
        target.execute(copyToastsSql(QStringLiteral("source")));
    } else if (keepToasts) {
        try {
            target.execute(copyToastsSql(QStringLiteral("kept")));
        } catch (const core::RuntimeError& failure) {
            keptToastsUnreadable(failure);
        }
    }
    if (!dataDate.isEmpty()) {
        db::Statement date =
            target.prepare(QStringLiteral("INSERT INTO main.DataInfo (DataDate) VALUES (?1)"));
        date.bind(1, dataDate);
        date.step();
    }
    target.execute(QStringLiteral("COMMIT"));
    target.execute(QStringLiteral("DETACH DATABASE source"));
    if (keepToasts)
        target.execute(QStringLiteral("DETACH DATABASE kept"));
}

void checkDrinkDatabase(db::Connection& database)
{
    checkOnlyTables(database);
    db::Statement integrity = database.prepare(QStringLiteral("PRAGMA integrity_check"));
    if (!integrity.step() || integrity.value(0).asText() != QStringLiteral("ok"))
        fail(QStringLiteral("The new drink database failed SQLite's integrity check."));
    checkTables(database, true, Depth::KeyRanges);
    if (recordedDataDate(database).isEmpty())
        fail(QStringLiteral("The new drink database has no date."));
}

} // namespace update
