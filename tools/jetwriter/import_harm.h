#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// What an import of a damaged Jet file may have harmed, for the tests' fixed sample and the
// fuzz campaign (bench/fuzz_import.sh): the values it lost against the good file's import,
// and what it left behind in the folders it works in.
namespace importharm {

// The drink tables of a drink database: each table's rows in their stored order, each row
// its values as SQL's quote() writes them, so that Null, numbers and texts never look alike.
using Contents = QMap<QString, QList<QStringList>>;

Contents drinkTables(const QString& databasePath);

struct Losses
{
    int rows = 0;    // rows of the good import that the import lacks
    int values = 0;  // values it has as Null or empty text, or as text cut short
    int changed = 0; // values it has otherwise different: damage Jet has no checksum for
    QString first;   // where the first loss lies (else the first change), to find it again

    bool lostAny() const { return rows > 0 || values > 0; }
};

// What imported holds of good, row by row and column by column.
Losses compare(const Contents& good, const Contents& imported);

// Whatever is in the folders now and was not when this was made: files beside the drink
// database, work folders, temporary files.
class Leftovers
{
public:
    explicit Leftovers(const QStringList& folders);

    QStringList found() const;

private:
    QMap<QString, QStringList> before_;
};

} // namespace importharm
