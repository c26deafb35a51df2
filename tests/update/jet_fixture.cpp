#include "jet_fixture.h"

#include "db/connection.h"
#include "support/fixture_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QtEndian>
#include <functional>
#include <vector>

namespace jetfixture {

namespace {

quint32 get32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

void put32(QByteArray& bytes, qsizetype at, quint32 value)
{
    qToLittleEndian(value, bytes.data() + at);
}

// Where a row of a Jet file starts and ends, given its page/row pointer: rows are packed
// from the end of the page down, each ending where the one before it starts.
struct RowPlace
{
    qsizetype start = 0;
    qsizetype end = 0;
    qsizetype offsetAt = 0; // where the page keeps the row's start
};

RowPlace rowPlace(const QByteArray& bytes, quint32 pageRow)
{
    const qsizetype page = qsizetype{pageRow >> 8} * 4096;
    const qsizetype row = pageRow & 0xFF;
    auto offset = [&](qsizetype index) {
        return page +
               (qFromLittleEndian<quint16>(bytes.constData() + page + 14 + 2 * index) & 0x1FFF);
    };
    return {offset(row), row == 0 ? page + 4096 : offset(row - 1), page + 14 + 2 * row};
}

} // namespace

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

namespace {

// The 12-byte header of the one long value whose chain starts on a long-value page and that
// picks out (given the header's place and its first piece), or -1 with a warning.
qsizetype findLongValue(const QByteArray& bytes,
                        const std::function<bool(qsizetype, const RowPlace&)>& picks,
                        const char* what)
{
    qsizetype header = -1;
    for (qsizetype at = 0; at + 12 <= bytes.size(); ++at) {
        const quint32 length = get32(bytes, at);
        if (length == 0 || (length & 0xF0000000u) != 0 || get32(bytes, at + 8) != 0)
            continue;
        const qsizetype page = qsizetype{get32(bytes, at + 4) >> 8} * 4096;
        if (page <= 0 || page + 4096 > bytes.size() || bytes.mid(page + 4, 4) != "LVAL")
            continue;
        const RowPlace first = rowPlace(bytes, get32(bytes, at + 4));
        if (first.start < page || first.end > page + 4096 || !picks(at, first))
            continue;
        if (header >= 0) {
            qWarning("%s: more than one", what);
            return -1;
        }
        header = at;
    }
    if (header < 0)
        qWarning("%s: not found", what);
    return header;
}

bool breakChain(QByteArray& bytes, qsizetype header, const QString& damage)
{
    std::vector<quint32> chain{get32(bytes, header + 4)};
    // At most one piece more than expected: a chain already broken could loop.
    for (quint32 next = get32(bytes, rowPlace(bytes, chain.back()).start);
         next != 0 && chain.size() <= 3; next = get32(bytes, rowPlace(bytes, next).start))
        chain.push_back(next);
    if (chain.size() != 3) {
        qWarning("breakChain: the long value is not a chain of three pieces");
        return false;
    }

    // A piece made four bytes long: only its pointer to the next.
    auto emptyPiece = [&](quint32 piece, quint32 next) {
        const RowPlace place = rowPlace(bytes, piece);
        qToLittleEndian(static_cast<quint16>(place.end - 4 - (place.offsetAt / 4096 * 4096)),
                        bytes.data() + place.offsetAt);
        put32(bytes, place.end - 4, next);
    };
    if (damage == QLatin1String("empty-self"))
        emptyPiece(chain[0], chain[0]);
    else if (damage == QLatin1String("empty-last"))
        emptyPiece(chain[2], 0);
    else if (damage == QLatin1String("end-second"))
        put32(bytes, rowPlace(bytes, chain[1]).start, 0);
    else if (damage == QLatin1String("loop-second"))
        put32(bytes, rowPlace(bytes, chain[1]).start, chain[0]);
    else if (damage == QLatin1String("loop-last"))
        put32(bytes, rowPlace(bytes, chain[2]).start, chain[0]);
    else if (damage == QLatin1String("short-length"))
        put32(bytes, header, 4000);
    else
        return false;
    return true;
}

} // namespace

bool breakLongTextChain(QByteArray& bytes, const QString& damage)
{
    // The memo's header: its length (12000 bytes), the page/row of its first piece, 0.
    const qsizetype header = findLongValue(
        bytes, [&bytes](qsizetype at, const RowPlace&) { return get32(bytes, at) == 12000; },
        "breakLongTextChain: a long memo of 12000 bytes");
    return header >= 0 && breakChain(bytes, header, damage);
}

bool cutTextByOneByte(QByteArray& bytes, const QString& text)
{
    const QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    const qsizetype at = bytes.indexOf(units);
    if (at < 0 || bytes.indexOf(units, at + 1) >= 0) {
        qWarning("cutTextByOneByte: the text is not stored once, as two bytes a character");
        return false;
    }
    const qsizetype page = at / 4096 * 4096;
    const quint16 rows = qFromLittleEndian<quint16>(bytes.constData() + page + 12);
    for (quint32 row = 0; row < rows; ++row) {
        const RowPlace place = rowPlace(bytes, static_cast<quint32>(page / 4096) << 8 | row);
        if (at < place.start || at >= place.end)
            continue;
        // The row ends with the offsets of its variable columns (from the row's start, the
        // last column's first), their count and the null mask.
        const quint16 columns = qFromLittleEndian<quint16>(bytes.constData() + place.start);
        const qsizetype countAt = place.end - (columns + 7) / 8 - 2;
        const quint16 variable = qFromLittleEndian<quint16>(bytes.constData() + countAt);
        for (qsizetype entry = countAt - 2; entry >= countAt - 2 * qsizetype{variable};
             entry -= 2) {
            const quint16 offset = qFromLittleEndian<quint16>(bytes.constData() + entry);
            if (place.start + offset == at) {
                qToLittleEndian(static_cast<quint16>(offset + 1), bytes.data() + entry);
                return true;
            }
        }
    }
    qWarning("cutTextByOneByte: no row offset leads to the text");
    return false;
}

QString describedContent()
{
    return QStringLiteral(R"sql(
CREATE TABLE JetDescriptions (TableName TEXT, ColumnName TEXT, Description TEXT);
INSERT INTO JetDescriptions VALUES
    ('Drinks', NULL, printf('%.5000c', 'd')),
    ('Drinks', 'Name', 'What the drink is called'),
    ('Glasses', NULL, 'The glasses drinks are served in');
)sql");
}

bool breakPropertyData(QByteArray& bytes, const QString& damage)
{
    // The property data of Drinks: a chain whose first piece, after the page/row of the next,
    // starts "MR2", then its first record (of the names): a length and a kind.
    const qsizetype header = findLongValue(
        bytes,
        [&bytes](qsizetype, const RowPlace& first) {
            return bytes.mid(first.start + 4, 4) == QByteArray("MR2\0", 4);
        },
        "breakPropertyData: the property data of Drinks");
    if (header < 0)
        return false;
    const qsizetype record = rowPlace(bytes, get32(bytes, header + 4)).start + 8;
    if (damage == QLatin1String("record-unknown")) {
        put32(bytes, record, 0);
        qToLittleEndian(quint16{0x99}, bytes.data() + record + 4);
        return true;
    }
    if (damage == QLatin1String("record-names")) {
        put32(bytes, record, 0);
        return true;
    }
    return breakChain(bytes, header, damage);
}

} // namespace jetfixture
