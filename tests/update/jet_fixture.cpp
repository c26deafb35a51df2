#include "jet_fixture.h"

#include "db/connection.h"
#include "support/fixture_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

namespace jetfixture {

QString tool(const QString& name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

bool writeJet(const QString& sqlitePath, const QString& statements, const QString& jetPath,
              const QString& dataDate)
{
    QFile::remove(sqlitePath);
    fixture::createDatabase(sqlitePath, statements);
    QStringList arguments{sqlitePath, jetPath};
    if (!dataDate.isEmpty())
        arguments << QStringLiteral("--data-date") << dataDate;
    QProcess writer;
    writer.start(tool(QStringLiteral("tappolin-jetwriter")), arguments);
    if (!writer.waitForFinished(60000)) {
        qWarning("tappolin-jetwriter: %s", qPrintable(writer.errorString()));
        return false;
    }
    if (writer.exitStatus() != QProcess::NormalExit || writer.exitCode() != 0) {
        qWarning("tappolin-jetwriter: %s", writer.readAllStandardError().constData());
        return false;
    }
    return true;
}

QString richContent()
{
    return fixture::sampleContent() + QStringLiteral(R"sql(
INSERT INTO Glasses VALUES (2, 'Verre à pied «ballon»', 'glasses\ballon.gif');
INSERT INTO DrinkCategories VALUES (9999, 'Сезонные 季節 🍂');
INSERT INTO Drinks VALUES
    (5, 'Piña Colada 🍍', 2, '', NULL),
    (6, 'Mojito', NULL, NULL, ''),
    (7, 'Ā一 "quoted" and ''apostrophes''', 0, 'line one' || char(13, 10) || 'line two',
        'Ends in a tab' || char(9)),
    (2147483647, 'Largest key', 1, 'x', printf('%.6000c', 'm'));
INSERT INTO DrinkLookup VALUES (3, 7), (5, 9999), (6, 9999), (7, 3), (2147483647, 7);
INSERT INTO ToastCategories VALUES (2147473647, 'Largest toast category');
INSERT INTO Toasts VALUES (100, 2147473647, NULL), (101, 0, '🥂 Cheers' || char(13, 10) || 'again');
INSERT INTO OtherNames VALUES (5, 'Pineapple Colada'), (6, 'Mojito Cubano 🇨🇺');
)sql");
}

QStringList tableRows(const QString& databasePath, const QString& table)
{
    db::Connection database;
    database.open(databasePath);
    db::Statement columns =
        database.prepare(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    QStringList quoted;
    while (columns.step())
        quoted << QStringLiteral("quote(\"%1\")").arg(columns.value(0).asText());
    db::Statement rows =
        database.prepare(QStringLiteral("SELECT %1 FROM \"%2\" ORDER BY rowid")
                             .arg(quoted.join(QStringLiteral(" || '|' || ")), table));
    QStringList result;
    while (rows.step())
        result << rows.value(0).asText();
    return result;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace jetfixture
