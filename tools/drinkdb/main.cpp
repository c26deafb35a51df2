// tappolin-drinkdb DATA_DIR OUTPUT: builds the drink database from the JSON sources in
// DATA_DIR (see data/README.md). The output appears whole or not at all.

#include "core/runtime_error.h"
#include "core/text.h"
#include "db/connection.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <stdexcept>

namespace {

const QString crlf = QString(core::kLineBreak);

[[noreturn]] void fail(const QString& message)
{
    throw std::runtime_error(message.toStdString());
}

QJsonArray readArray(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        fail(
            QStringLiteral("%1: %2 at offset %3").arg(path, error.errorString()).arg(error.offset));
    if (!document.isArray())
        fail(QStringLiteral("%1: expected an array").arg(path));
    return document.array();
}

QString joinedLines(const QJsonValue& lines)
{
    QStringList joined;
    for (const QJsonValue line : lines.toArray())
        joined << line.toString();
    return joined.join(crlf);
}

// Names to keys, assigned from 1 in the order of the list.
class Keys
{
public:
    qint64 add(const QString& name, const QString& kind)
    {
        if (keys_.contains(name))
            fail(QStringLiteral("%1 \"%2\" is listed twice").arg(kind, name));
        return keys_[name] = keys_.size() + 1;
    }
    qint64 of(const QString& name, const QString& kind, const QString& user) const
    {
        const auto found = keys_.constFind(name);
        if (found == keys_.constEnd())
            fail(QStringLiteral("%1: no %2 \"%3\"").arg(user, kind, name));
        return *found;
    }

private:
    QHash<QString, qint64> keys_;
};

void insert(db::Connection& database, const QString& sql, const QVariantList& values)
{
    db::Statement statement = database.prepare(sql);
    for (int index = 0; index < values.size(); ++index) {
        const QVariant& value = values[index];
        if (value.isNull())
            statement.bindNull(index + 1);
        else if (value.typeId() == QMetaType::LongLong)
            statement.bind(index + 1, value.toLongLong());
        else
            statement.bind(index + 1, value.toString());
    }
    statement.step();
}

void build(const QDir& data, db::Connection& database)
{
    database.execute(QStringLiteral("BEGIN"));
    database.execute(db::drinkDatabaseSchema());

    Keys glasses;
    for (const QJsonValue glass : readArray(data.filePath(QStringLiteral("glasses.json")))) {
        const QString name = glass[QLatin1String("name")].toString();
        insert(database,
               QStringLiteral("INSERT INTO Glasses (ID, Name, ImgLoc) VALUES (?1, ?2, ?3)"),
               {glasses.add(name, QStringLiteral("glass")), name,
                glass[QLatin1String("image")].toString()});
    }

    Keys categories;
    for (const QJsonValue category :
         readArray(data.filePath(QStringLiteral("drink_categories.json")))) {
        const QString name = category.toString();
        insert(database,
               QStringLiteral("INSERT INTO DrinkCategories (ID, Category) VALUES (?1, ?2)"),
               {categories.add(name, QStringLiteral("drink category")), name});
    }

    Keys drinks;
    const QDir drinkFiles(data.filePath(QStringLiteral("drinks")));
    for (const QString& file :
         drinkFiles.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        for (const QJsonValue drink : readArray(drinkFiles.filePath(file))) {
            const QString name = drink[QLatin1String("name")].toString();
            const qint64 id = drinks.add(name, QStringLiteral("drink"));
            const QString glass = drink[QLatin1String("glass")].toString();
            insert(database,
                   QStringLiteral("INSERT INTO Drinks (ID, Name, GlassID, Ingredients, Notes) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5)"),
                   {id, name,
                    glass.isEmpty() ? QVariant()
                                    : QVariant(glasses.of(glass, QStringLiteral("glass"), name)),
                    joinedLines(drink[QLatin1String("ingredients")]),
                    joinedLines(drink[QLatin1String("notes")])});
            for (const QJsonValue otherName : drink[QLatin1String("other_names")].toArray())
                insert(database,
                       QStringLiteral("INSERT INTO OtherNames (DrinkID, Name) VALUES (?1, ?2)"),
                       {id, otherName.toString()});
            for (const QJsonValue category : drink[QLatin1String("categories")].toArray())
                insert(database,
                       QStringLiteral("INSERT INTO DrinkLookup (DrinkID, CatID) VALUES (?1, ?2)"),
                       {id, categories.of(category.toString(), QStringLiteral("drink category"),
                                          name)});
        }
    }

    Keys toastCategories;
    for (const QJsonValue category : readArray(data.filePath(QStringLiteral("toasts.json")))) {
        const QString name = category[QLatin1String("category")].toString();
        const qint64 categoryId = toastCategories.add(name, QStringLiteral("toast category"));
        insert(database,
               QStringLiteral("INSERT INTO ToastCategories (ID, Category) VALUES (?1, ?2)"),
               {categoryId, name});
        for (const QJsonValue toast : category[QLatin1String("toasts")].toArray()) {
            QString text = toast.toString();
            text.replace(QLatin1Char('\n'), crlf);
            insert(database, QStringLiteral("INSERT INTO Toasts (CatID, Toast) VALUES (?1, ?2)"),
                   {categoryId, text});
        }
    }

    // The date of the data, which the drink-list update compares with an update file's.
    QFile dateFile(data.filePath(QStringLiteral("data_date.txt")));
    if (!dateFile.open(QIODevice::ReadOnly))
        fail(QStringLiteral("%1: %2").arg(dateFile.fileName(), dateFile.errorString()));
    const QString dataDate = QString::fromUtf8(dateFile.readAll()).trimmed();
    if (!QDate::fromString(dataDate, Qt::ISODate).isValid())
        fail(QStringLiteral("%1: \"%2\" is not a date like 2025-12-31")
                 .arg(dateFile.fileName(), dataDate));
    insert(database, QStringLiteral("INSERT INTO DataInfo (DataDate) VALUES (?1)"), {dataDate});
    database.execute(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        QTextStream(stderr) << "usage: tappolin-drinkdb DATA_DIR OUTPUT\n";
        return 2;
    }
    const QString& output = arguments[2];
    const QString building = output + QStringLiteral(".building");
    QFile::remove(building);
    try {
        {
            db::Connection database;
            database.open(building, db::Connection::Mode::Create);
            build(QDir(arguments[1]), database);
        }
        QFile::remove(output);
        if (!QFile::rename(building, output))
            fail(QStringLiteral("cannot write %1").arg(output));
    } catch (const core::RuntimeError& error) {
        QTextStream(stderr) << "tappolin-drinkdb: " << error.description() << '\n';
        QFile::remove(building);
        return 1;
    } catch (const std::exception& error) {
        QTextStream(stderr) << "tappolin-drinkdb: " << error.what() << '\n';
        QFile::remove(building);
        return 1;
    }
    return 0;
}
