#include "update/jet_database.h"

#include "db/connection.h"
#include "update/drink_data.h"
#include "update/import_failure.h"
#include "update/import_leftovers.h"

#include <QTemporaryDir>

namespace update {

void openJetDatabase(db::Connection& connection, const QString& path, const ReaderOptions& reader)
{
    QTemporaryDir work(workFolderTemplate());
    if (!work.isValid())
        throw ImportFailure(
            QStringLiteral("No temporary folder could be made: %1.").arg(work.errorString()));
    const QString read = work.filePath(QStringLiteral("read.sqlite"));
    readJetFile(path, read, reader);
    QString date;
    {
        db::Connection tables;
        tables.open(read);
        checkReadTables(tables);
        date = recordedDataDate(tables);
    }
    connection.open(QStringLiteral(":memory:"), db::Connection::Mode::Create);
    writeDrinkDatabase(connection, read, QString(), date);
    connection.execute(QStringLiteral("PRAGMA query_only = ON"));
}

} // namespace update
