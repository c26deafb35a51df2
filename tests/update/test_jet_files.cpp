#include "db/connection.h"
#include "jet_fixture.h"
#include "support/file_bytes.h"
#include "support/fixture_database.h"
#include "support/program_folder.h"
#include "tools/jetwriter/import_harm.h"
#include "tools/jetwriter/jet_damage.h"
#include "update/drink_list_import.h"
#include "update/import_failure.h"
#include "update/work_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace jetfixture;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Run run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Run result;
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    return result;
}

const QStringList kTables = {QStringLiteral("Glasses"),         QStringLiteral("DrinkCategories"),
                             QStringLiteral("Drinks"),          QStringLiteral("DrinkLookup"),
                             QStringLiteral("ToastCategories"), QStringLiteral("Toasts"),
                             QStringLiteral("OtherNames"),      QStringLiteral("DataInfo")};

// An environment variable set for as long as this lives, then as it was.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), was_(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (wasSet_)
            qputenv(name_, was_);
        else
            qunsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray was_;
};

} // namespace

// The Jet files themselves: what tappolin-jetwriter writes, as two independent readers see
// it, and the reader process against damaged files.
class TestJetFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mdbtoolsSeeEveryTableAndRow();
    void mdbReaderSeesEveryValue();
    void damagedFilesNeverHarmTheProgram_data();
    void damagedFilesNeverHarmTheProgram();
    void propertyDataIsWhatLibmdbReads();
    void brokenChainsEndInSeconds_data();
    void brokenChainsEndInSeconds();
    void readerFailsWithWhatItWasReading_data();
    void readerFailsWithWhatItWasReading();

private:
    QTemporaryDir work_;
    QString source_;
    QString jet_;
    QString described_;
};

void TestJetFiles::initTestCase()
{
    source_ = work_.filePath(QStringLiteral("rich.sqlite"));
    jet_ = work_.filePath(QStringLiteral("rich.mdb"));
    QVERIFY(writeJet(source_,
                     richContent() + QStringLiteral(";INSERT INTO DataInfo VALUES ('2026-02-01')"),
                     jet_));
    described_ = work_.filePath(QStringLiteral("described.mdb"));
    QVERIFY(writeJet(work_.filePath(QStringLiteral("described.sqlite")),
                     richContent() + describedContent() +
                         QStringLiteral(";INSERT INTO DataInfo VALUES ('2026-02-01')"),
                     described_));
}

void TestJetFiles::mdbtoolsSeeEveryTableAndRow()
{
    const Run tables = run(QStringLiteral("mdb-tables"), {QStringLiteral("-1"), jet_});
    QCOMPARE(tables.exitCode, 0);
    // Listed in the order they were made, which is the schema's.
    QStringList listed =
        QString::fromUtf8(tables.output).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected = kTables;
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    for (const QString& table : kTables) {
        // mdb-json prints one JSON object per row; libmdb leaves a Null out of it.
        const Run rows = run(QStringLiteral("mdb-json"), {jet_, table});
        QCOMPARE(rows.exitCode, 0);
        const QList<QByteArray> lines = rows.output.trimmed().split('\n');
        const QStringList expected = tableRows(source_, table);
        QCOMPARE(lines.size(), expected.size());
        const QJsonObject first = QJsonDocument::fromJson(lines.first()).object();
        QVERIFY2(!first.isEmpty(), lines.first().constData());
    }
    const Run drinks = run(QStringLiteral("mdb-json"), {jet_, QStringLiteral("Drinks")});
    const QJsonObject mojito = QJsonDocument::fromJson(drinks.output.split('\n').value(5)).object();
    QCOMPARE(mojito.value(QLatin1String("Name")).toString(), QStringLiteral("Mojito"));
    QVERIFY(!mojito.contains(QLatin1String("GlassID")));
}

void TestJetFiles::mdbReaderSeesEveryValue()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        QSKIP("Node.js is not installed; the mdb-reader cross-check needs it");
    // With Node there, the check runs: a missing or outdated install fails the test.
    const QString folder = QStringLiteral(TAPPOLIN_MDB_READER_DIR);
    const QFileInfo installed(folder + QStringLiteral("/node_modules/.package-lock.json"));
    QVERIFY2(installed.exists() &&
                 installed.lastModified() >=
                     QFileInfo(folder + QStringLiteral("/package-lock.json")).lastModified(),
             "mdb-reader is not installed for this build: run tools/setup-test-tools BUILD");
    const Run dump = run(node, {folder + QStringLiteral("/dump.mjs"), jet_});
    QVERIFY2(dump.exitCode == 0, dump.errors.constData());
    const QJsonObject tables = QJsonDocument::fromJson(dump.output).object();
    QCOMPARE(tables.keys().size(), kTables.size());

    db::Connection source;
    source.open(source_);
    for (const QString& table : kTables) {
        const QJsonObject read = tables.value(table).toObject();
        db::Statement rows =
            source.prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        QStringList columns;
        for (int column = 0; column < rows.columnCount(); ++column)
            columns << rows.columnName(column);
        QCOMPARE(read.value(QLatin1String("columns")).toVariant().toStringList(), columns);
        const QJsonArray readRows = read.value(QLatin1String("rows")).toArray();
        int index = 0;
        while (rows.step()) {
            QVERIFY(index < readRows.size());
            const QJsonArray values = readRows.at(index++).toArray();
            for (int column = 0; column < columns.size(); ++column) {
                const db::FieldValue expected = rows.value(column);
                const QJsonValue actual = values.at(column);
                const QString where =
                    QStringLiteral("%1.%2 row %3").arg(table, columns[column]).arg(index);
                QVERIFY2(expected.isNull() == actual.isNull(), qPrintable(where));
                if (actual.isString())
                    QCOMPARE(actual.toString(), expected.asText());
                else if (actual.isDouble())
                    QCOMPARE(QString::number(actual.toInteger()), expected.asText());
            }
        }
        QCOMPARE(index, readRows.size());
    }
}

void TestJetFiles::damagedFilesNeverHarmTheProgram_data()
{
    QTest::addColumn<QString>("goodFile");
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("copies");
    // A fixed sample that guards every kind of damage on each run; the long campaign, with
    // many more copies, is bench/fuzz_import.sh. A copy that ever finds a fault joins here as
    // a row of its own.
    QTest::newRow("fixed sample") << "rich" << 20251212U << 100;
    QTest::newRow("fixed sample with property data") << "described" << 20261213U << 60;
}

void TestJetFiles::damagedFilesNeverHarmTheProgram()
{
    QFETCH(QString, goodFile);
    QFETCH(quint32, seed);
    QFETCH(int, copies);
    // Damaged copies of a good file, each imported through the reader process with a short
    // time limit. Whatever libmdb makes of them, the import either goes through with data
    // that passed every check or is refused with a reason, leaving the current database as
    // it was and nothing behind; and this process never goes down.
    const QString goodPath = goodFile == QLatin1String("rich") ? jet_ : described_;
    const QByteArray good = fileBytes(goodPath);
    // Work folders and temporary files in folders of this test's own, to see what is left.
    QTemporaryDir cache;
    QTemporaryDir temporary;
    const ScopedVariable cacheHome("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const ScopedVariable temporaryHome("TMPDIR", QFile::encodeName(temporary.path()));
    ProgramFolder program;
    program.writeDatabase(fixture::sampleContent()); // no date: any file is newer
    const QString mutant = work_.filePath(QStringLiteral("mutant.mdb"));
    // What the good file imports as: the values a damaged copy may change but should not lose.
    QFile::remove(mutant);
    QVERIFY(QFile::copy(goodPath, mutant));
    const QByteArray current = fileBytes(program.databasePath());
    update::importDrinkList(program.path(), mutant);
    const importharm::Contents goodImport = importharm::drinkTables(program.databasePath());
    QVERIFY(QFile::remove(program.databasePath() + QStringLiteral(".bak")));
    QVERIFY(writeFileBytes(program.databasePath(), current));
    const importharm::Leftovers leftovers(
        {program.path(), update::workFolderPlace(), temporary.path()});

    QRandomGenerator random(seed);
    update::ImportOptions options;
    options.reader.timeLimitMs = 5000;
    QMap<QString, int> outcomes;
    for (int copy = 0; copy < copies; ++copy) {
        const QByteArray bytes = jetdamage::damagedCopy(good, random);
        QVERIFY(writeFileBytes(mutant, bytes));

        const QByteArray before = fileBytes(program.databasePath());
        try {
            if (update::importDrinkList(program.path(), mutant, options) ==
                update::ImportResult::Older) {
                ++outcomes[QStringLiteral("older than the current database")];
                QCOMPARE(fileBytes(program.databasePath()), before);
                continue;
            }
            ++outcomes[QStringLiteral("imported (passed every check)")];
            // Damage may change values that still read as valid, or make one Null through
            // its null mask, which no checksum guards; never lose rows silently.
            const importharm::Losses losses =
                importharm::compare(goodImport, importharm::drinkTables(program.databasePath()));
            QVERIFY2(
                losses.rows == 0,
                qPrintable(QStringLiteral("copy %1 lost rows: %2").arg(copy).arg(losses.first)));
            if (losses.values > 0)
                ++outcomes[QStringLiteral("imported with values lost (null mask or lengths)")];
            QVERIFY(QFile::remove(program.databasePath() + QStringLiteral(".bak")));
            QVERIFY(writeFileBytes(program.databasePath(), before));
        } catch (const update::ImportFailure& failure) {
            QVERIFY(!failure.reason().isEmpty());
            QCOMPARE(fileBytes(program.databasePath()), before);
            // Grouped by the reason's first words, without row numbers and values.
            QString kind = failure.reason().section(QLatin1Char(';'), 0, 0);
            kind = kind.section(QLatin1Char(' '), 0, 6).replace(QRegularExpression("[0-9]+"), "N");
            ++outcomes[QStringLiteral("refused: ") + kind];
        }
        QVERIFY2(leftovers.found().isEmpty(),
                 qPrintable(QStringLiteral("copy %1 left %2")
                                .arg(copy)
                                .arg(leftovers.found().join(QStringLiteral(", ")))));
    }
    QVERIFY(!outcomes.isEmpty());
    qInfo("Reader fuzzing, %d damaged copies:", copies);
    for (auto outcome = outcomes.cbegin(); outcome != outcomes.cend(); ++outcome)
        qInfo("  %4d  %s", outcome.value(), qPrintable(outcome.key()));
}

void TestJetFiles::propertyDataIsWhatLibmdbReads()
{
    // The descriptions the tests below damage are property data as libmdb itself reads it.
    const Run drinks = run(QStringLiteral("mdb-prop"), {described_, QStringLiteral("Drinks")});
    QCOMPARE(drinks.exitCode, 0);
    QVERIFY2(drinks.output.contains("Description: " + QByteArray(5000, 'd') + '\n'),
             drinks.output.left(200).constData());
    QVERIFY2(drinks.output.contains("name: Name\n\tDescription: What the drink is called\n"),
             drinks.output.right(200).constData());
    const Run glasses = run(QStringLiteral("mdb-prop"), {described_, QStringLiteral("Glasses")});
    QVERIFY(glasses.output.contains("Description: The glasses drinks are served in\n"));
    QVERIFY2(drinks.errors.isEmpty() && glasses.errors.isEmpty(),
             (drinks.errors + glasses.errors).constData());
}

void TestJetFiles::brokenChainsEndInSeconds_data()
{
    // Two chains of pieces, each piece starting with the page/row of the next. The long memo
    // of the rich content (6000 characters, 12000 bytes) is three rows, first to last; so is
    // the property data of Drinks, which libmdb's own read of the catalog followed until it
    // ran out of memory, and on whose records it spun, or warned, without end.
    QTest::addColumn<QString>("chain"); // "long text" or "property data"
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason"); // empty: the file imports
    const QString memo = QStringLiteral("long text is damaged: ");
    const QString properties = QStringLiteral("the property data of the table Drinks is damaged: ");
    QTest::newRow("long text: first piece holds nothing and points to itself")
        << "long text"
        << "empty-self" << memo + "a piece of it holds nothing";
    QTest::newRow("long text: last piece holds nothing")
        << "long text"
        << "empty-last" << memo + "a piece of it holds nothing";
    QTest::newRow("long text: second piece points back to the first")
        << "long text"
        << "loop-second" << memo + "its pieces run in a loop";
    // Jet keeps no checksums: only the memo's length shows that it was cut short.
    QTest::newRow("long text: second piece points to no next piece")
        << "long text"
        << "end-second" << memo + "it is shorter or longer than it says";
    QTest::newRow("long text: last piece points back to the first")
        << "long text"
        << "loop-last" << memo + "its pieces run on past its length";
    QTest::newRow("long text: length shorter than its pieces")
        << "long text"
        << "short-length" << memo + "its pieces run on past its length";
    QTest::newRow("property data: second piece points back to the first")
        << "property data"
        << "loop-second" << properties + "its pieces run in a loop";
    QTest::newRow("property data: last piece points back to the first")
        << "property data"
        << "loop-last" << properties + "its pieces run on";
    QTest::newRow("property data: first piece holds nothing and points to itself")
        << "property data"
        << "empty-self" << properties + "a piece of it holds nothing";
    // Properties the import never uses: not read, so the file is as good as its tables.
    QTest::newRow("property data: a record of no length and of no known kind") << "property data"
                                                                               << "record-unknown"
                                                                               << "";
    QTest::newRow("property data: a list of names of no length") << "property data"
                                                                 << "record-names"
                                                                 << "";
}

void TestJetFiles::brokenChainsEndInSeconds()
{
    QFETCH(QString, chain);
    QFETCH(QString, damage);
    QFETCH(QString, reason);

    const bool memo = chain == QLatin1String("long text");
    QByteArray bytes = fileBytes(memo ? jet_ : described_);
    QVERIFY(memo ? breakLongTextChain(bytes, damage) : breakPropertyData(bytes, damage));
    const QString broken = work_.filePath(QStringLiteral("broken-chain.mdb"));
    QVERIFY(writeFileBytes(broken, bytes));

    ProgramFolder program;
    program.writeDatabase(fixture::sampleContent()); // no date: any file is newer
    const QByteArray before = fileBytes(program.databasePath());
    update::ImportOptions options;
    // Far more than a refusal or an import takes: a reader still held by the file is stopped,
    // and its reason then names no damage.
    options.reader.timeLimitMs = 20000;
    try {
        update::importDrinkList(program.path(), broken, options);
        QVERIFY2(reason.isEmpty(), "the import went through");
        for (const QString& table : kTables.sliced(0, 7))
            QCOMPARE(tableRows(program.databasePath(), table), tableRows(source_, table));
    } catch (const update::ImportFailure& failure) {
        QVERIFY2(!reason.isEmpty() && failure.reason().contains(reason),
                 qPrintable(failure.reason()));
        QCOMPARE(fileBytes(program.databasePath()), before);
    }
}

void TestJetFiles::readerFailsWithWhatItWasReading_data()
{
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<QString>("reason");
    // libmdb, where it steps over damage, only warns and goes on; on some damage it went on
    // without end. The reader stops at the first warning, long before the program would stop
    // it, with a reason about the file.
    QTest::newRow("a call that warns and never returns")
        << TAPPOLIN_STALLED_LIBMDB
        << "The file's list of tables cannot be read: the table MSysObjects is damaged: some of "
           "its data cannot be read.";
    // The reason must not depend on whether the reader's own check or its watcher saw the
    // warning first: the watcher sees this one long before the call returns.
    QTest::newRow("a call that warns and returns late")
        << TAPPOLIN_SLOW_LIBMDB
        << "The file's list of tables cannot be read: the definition of the table MSysObjects "
           "cannot be read.";
}

void TestJetFiles::readerFailsWithWhatItWasReading()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer must be the first library loaded; a stand-in cannot go first");
#endif
    QFETCH(QString, standIn);
    QFETCH(QString, reason);
    ProgramFolder program;
    program.writeDatabase(fixture::sampleContent());
    const QByteArray before = fileBytes(program.databasePath());
    const ScopedVariable preloaded("LD_PRELOAD", standIn.toLocal8Bit());
    update::ImportOptions options;
    options.reader.timeLimitMs = 20000;
    try {
        update::importDrinkList(program.path(), jet_, options);
        QFAIL("the import went through");
    } catch (const update::ImportFailure& failure) {
        QCOMPARE(failure.reason(), reason);
    }
    QCOMPARE(fileBytes(program.databasePath()), before);
}

QTEST_MAIN(TestJetFiles)
#include "test_jet_files.moc"
