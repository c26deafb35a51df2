#include "app/connection_string.h"

namespace modMain {

namespace {
const QString kProvider = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;");
const QString kDataSourceKey = QStringLiteral("Data Source=");
const QString kEngineType = QStringLiteral(";Jet OLEDB:Engine Type=5;");
} // namespace

QString connectionString(const QString& databasePath)
{
    return kProvider + kDataSourceKey + databasePath + kEngineType;
}

QString dataSource(const QString& connectionString)
{
    const qsizetype keyAt = connectionString.indexOf(kDataSourceKey, 0, Qt::CaseInsensitive);
    if (keyAt < 0)
        return {};
    const qsizetype valueAt = keyAt + kDataSourceKey.size();
    qsizetype end =
        connectionString.indexOf(QStringLiteral(";Jet OLEDB:"), valueAt, Qt::CaseInsensitive);
    if (end < 0)
        end = connectionString.endsWith(QLatin1Char(';')) ? connectionString.size() - 1
                                                          : connectionString.size();
    return connectionString.mid(valueAt, end - valueAt);
}

} // namespace modMain
