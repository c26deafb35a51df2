#include "update/jet_database.h"

#include "db/connection.h"
#include "db/drink_schema.h"
#include "update/drink_data.h"
#include "update/drink_rules.h"
#include "update/import_failure.h"
#include "update/work_folder.h"

namespace update {

void openJetDatabase(db::Connection& connection, const QString& path, const ReaderOptions& reader)
{
    const WorkFolder work;
    if (!work.isValid())
        throw ImportFailure(
            QStringLiteral("No temporary folder could be made: %1.").arg(work.errorString()));
    const QString read = work.filePath(QStringLiteral("read.sqlite"));
    readJetFile(path, read, reader);
    {
        db::Connection tables;
        tables.open(read, db::Connection::Mode::Create);
        checkHoldsOnlyData(tables);
        completeDrinkDatabase(tables, QString(), QString());
        checkStoredDrinkDatabase(tables);
    }
    // The tables are read into memory, and the file goes with the temporary folder.
    connection.open(QStringLiteral(":memory:"), db::Connection::Mode::Create);
    db::Statement attach = connection.prepare(QStringLiteral("ATTACH DATABASE ?1 AS source"));
    attach.bind(1, read);
    attach.step();
    QString copy = QStringLiteral("BEGIN;");
    for (const rules::TableRule& table : rules::kTables)
        copy += QStringLiteral("INSERT INTO main.%1 SELECT * FROM source.%1;")
                    .arg(QLatin1String(table.name));
    connection.execute(QString::fromStdString(db::schema::drinkDatabase()) + copy +
                       QStringLiteral("COMMIT; DETACH DATABASE source; PRAGMA query_only = ON;"));
}

} // namespace update
