#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Jet files for the drink-list update tests, written by tappolin-jetwriter from small
// SQLite databases that each test describes.
namespace jetfixture {

// A program (tappolin-jetwriter, tappolin-mdb-import) of the build, beside the tests.
QString tool(const QString& name);

// Writes an SQLite database from statements, then the Jet file from it; dataDate, when not
// empty, becomes the file's date record. False, with the writer's reason logged, when the
// writer fails: wrap the call in QVERIFY.
[[nodiscard]] bool writeJet(const QString& sqlitePath, const QString& statements,
                            const QString& jetPath, const QString& dataDate = {});

// A drink database with what an import must carry unchanged: Nulls beside empty texts,
// text outside ASCII and outside the BMP, quotes, line breaks, a long memo.
QString richContent();

// Every row of a table, in its stored order, each value as SQL's quote() writes it, so
// that a Null, a number and a text never look alike.
QStringList tableRows(const QString& databasePath, const QString& table);

// Breaks the chain of pieces of the long memo of richContent() (6000 characters: three
// pieces, each starting with the page/row of the next) in the bytes of its Jet file:
// "empty-self" (the first piece holds nothing and points to itself), "empty-last" (the last
// holds nothing), "end-second" (the second points to no next piece), "loop-second" or
// "loop-last" (that piece points back to the first), "short-length" (the memo says it is
// shorter than its pieces). False, with a warning, when the memo is not found as the writer
// lays it out.
[[nodiscard]] bool breakLongTextChain(QByteArray& bytes, const QString& damage);

// Moves the start of a text one byte on in its row's table of offsets, as one damaged byte
// would: text must be stored once, as two bytes a character (the writer stores so any text
// with a character past U+00FF), and then ends inside a character. False, with a warning,
// when the text or its offset is not found.
[[nodiscard]] bool cutTextByOneByte(QByteArray& bytes, const QString& text);

// Statements that give the Jet file Descriptions, which Jet keeps in the catalog's property
// data (MSysObjects.LvProp): Drinks a long one (5000 characters: three pieces, as a long
// memo), Drinks.Name and Glasses short ones.
QString describedContent();

// Damages the property data of Drinks from describedContent() in the bytes of its Jet file:
// its chain as breakLongTextChain() does, or its first record made of no length, of a kind
// no reader knows ("record-unknown") or still the list of names ("record-names"). False, with
// a warning, when the property data is not found as the writer lays it out.
[[nodiscard]] bool breakPropertyData(QByteArray& bytes, const QString& damage);

} // namespace jetfixture
