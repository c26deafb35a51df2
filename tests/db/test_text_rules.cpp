#include "db/connection.h"
#include "db/like_pattern.h"
#include "db/recordset.h"
#include "db/text_rules.h"

#include <QTest>
#include <string>

// LIKE and name order as the drink database applies them, checked through SQL on a
// connection with the program's text rules.
class TestTextRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void like_data();
    void like();
    void likeWithNull();
    void shortcutsAgreeWithTheTokenMatcher_data();
    void shortcutsAgreeWithTheTokenMatcher();
    void namesSortWithoutCaseAndAccentsNearTheirLetters();

private:
    db::Connection connection_;
};

void TestTextRules::initTestCase()
{
    connection_.open(QStringLiteral(":memory:"), db::Connection::Mode::Create);
}

void TestTextRules::like_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("matches");

    QTest::newRow("contains") << "Piña Colada"
                              << "%piña%" << true;
    QTest::newRow("case folds beyond ASCII") << "piña colada"
                                             << "%PIÑA%" << true;
    QTest::newRow("Greek case") << "σοφία"
                                << "%ΣΟΦ%" << true;
    QTest::newRow("Cyrillic case") << "Белый русский"
                                   << "%РУССКИЙ" << true;
    QTest::newRow("plain letters find accented ones") << "Piña Colada"
                                                      << "%pina%" << true;
    QTest::newRow("accented letters find plain ones") << "Vieux Carre"
                                                      << "%CARRÉ" << true;
    QTest::newRow("accents and case together") << "Crème de Menthe Frappé"
                                               << "%creme de menthe frappe%" << true;
    QTest::newRow("accent written as a separate mark") << "Pin\u0303a"
                                                       << "piña" << true;
    QTest::newRow("separate mark in the pattern") << "Piña"
                                                  << "pin\u0303a" << true;
    QTest::newRow("a Greek letter after a letter is no accent") << "a\u037B"
                                                                << "a_" << true;
    QTest::newRow("an accented letter is still one character") << "Café"
                                                               << "caf_" << true;
    QTest::newRow("letters that only look alike stay apart") << "Øl"
                                                             << "ol" << false;
    QTest::newRow("accents of a set") << "Éclair"
                                      << "[a-e]clair" << true;
    QTest::newRow("Cyrillic accent folds too") << "Ёлка"
                                               << "елка" << true;
    QTest::newRow("apostrophe is plain text") << "Planter's Punch"
                                              << "%r's P%" << true;
    QTest::newRow("empty pattern text matches all") << "Gimlet"
                                                    << "%%" << true;
    QTest::newRow("%% matches the empty name") << ""
                                               << "%%" << true;
    QTest::newRow("_ needs one character") << ""
                                           << "%_%" << false;
    QTest::newRow("_ is any one character") << "Martini"
                                            << "M_rtini" << true;
    QTest::newRow("_ is exactly one") << "Martini"
                                      << "M_tini" << false;
    QTest::newRow("set") << "Gimlet"
                         << "[mg]%" << true;
    QTest::newRow("negated set") << "Gimlet"
                                 << "[!mg]%" << false;
    QTest::newRow("negated set passes others") << "Sazerac"
                                               << "[!mg]%" << true;
    QTest::newRow("range") << "Bramble"
                           << "[a-c]%" << true;
    QTest::newRow("range in other case") << "bramble"
                                         << "[A-C]%" << true;
    QTest::newRow("range excludes") << "Zombie"
                                    << "[a-c]%" << false;
    QTest::newRow("unclosed bracket is literal") << "a[b"
                                                 << "%[b" << true;
    QTest::newRow("backtracks over runs") << "aXbYb"
                                          << "%a%b" << true;
    QTest::newRow("backtracks to the last run") << "abbbc"
                                                << "a%b%c" << true;
    QTest::newRow("end must match") << "abcbd"
                                    << "a%bc" << false;
    QTest::newRow("a run stops at an accented letter that folds to the next") << "Café"
                                                                              << "%e" << true;
    QTest::newRow("a run stops at a letter that folds to ASCII") << "\u212Aey"
                                                                 << "%k%" << true;
    QTest::newRow("a run finds the letter in either case") << "Gin and TONIC"
                                                           << "%tonic" << true;
    QTest::newRow("a run retries after a false start") << "abbbc"
                                                       << "%bc" << true;
    QTest::newRow("a set before a letter after a run") << "ginger gin"
                                                       << "%[! ]gin" << false;
    QTest::newRow("a set before a letter, found") << "ginger, gin"
                                                  << "%[ ]gin" << true;
    QTest::newRow("a set takes an accented letter before the letter") << "xég"
                                                                      << "%[e]g" << true;
    QTest::newRow("a set at the very start") << "gin"
                                             << "%[g]in" << true;
    QTest::newRow("a run skips long plain text to the letter")
        << "Shake with ice and strain into a chilled coupe; garnish with LIME"
        << "%lime" << true;
    QTest::newRow("a run finds the letter at a word boundary") << "12345678Gin"
                                                               << "%gin" << true;
    QTest::newRow("a run finds the letter just before one") << "1234567Gin"
                                                            << "%gin" << true;
    QTest::newRow("a run through long text without the letter")
        << "Shake with ice and strain into a chilled coupe"
        << "%z%" << false;
    QTest::newRow("a run stops at an accented letter in long text")
        << "Shake with ice and strain into a chilled coupe or a Tumbler Ž"
        << "%ž" << true;
    QTest::newRow("outside the BMP") << "Tiki 🍹 Bowl"
                                     << "%🍹%" << true;
    QTest::newRow("whole text without wildcards") << "Gimlet"
                                                  << "gimlet" << true;
    QTest::newRow("no partial match without wildcards") << "Gimlets"
                                                        << "gimlet" << false;
}

void TestTextRules::like()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, matches);
    db::Recordset result = db::Recordset::execute(
        connection_, QStringLiteral("SELECT ?1 LIKE ?2 AS Matched"), {text, pattern});
    QCOMPARE(result.field(QStringLiteral("Matched")).asInt32(), matches ? 1 : 0);
}

void TestTextRules::likeWithNull()
{
    db::Recordset result = db::Recordset::execute(
        connection_, QStringLiteral("SELECT NULL LIKE '%' AS A, 'x' LIKE NULL AS B"));
    QVERIFY(result.field(QStringLiteral("A")).isNull());
    QVERIFY(result.field(QStringLiteral("B")).isNull());
}

void TestTextRules::shortcutsAgreeWithTheTokenMatcher_data()
{
    QTest::addColumn<QByteArray>("pattern");
    for (const char* pattern : {"%",
                                "%%",
                                "%%%",
                                "%fizz%",
                                "%FIZZ%",
                                "%z%",
                                "%ölfass%",
                                "%olfass%",
                                "%OLFASS 0%",
                                "%piña%",
                                "%pina%",
                                "%ñ%",
                                "%n\u0303%",
                                "%σοφ%",
                                "%ΣΟΦΙΑ%",
                                "%🍹%",
                                "%k%",
                                "%e%",
                                "%aab%",
                                "%lime juice%",
                                "% %",
                                "%'s%",
                                "%\r\n3%",
                                "%ß%",
                                "%[!a-z0-9]gin[!a-z0-9]%",
                                "%@@%",
                                "%{%",
                                "%`%",
                                "%zzzz aaaa%",
                                "%[!a-z0-9]lime juice[!a-z0-9]%",
                                "%[ ]gin%",
                                "%gin[!a-z]%",
                                "%[!a-z0-9]ß[!a-z0-9]%",
                                "%[!a-z0-9]é[!a-z0-9]%",
                                "%[a-c]%",
                                "%_%",
                                "%gin",
                                "gin%",
                                "%g_n%"})
        QTest::newRow(pattern) << QByteArray(pattern);
}

void TestTextRules::shortcutsAgreeWithTheTokenMatcher()
{
    QFETCH(QByteArray, pattern);
    // Names, ingredients and awkward bytes: accents written both ways, case beyond ASCII,
    // a letter outside the BMP, one that folds to ASCII, a mark with nothing before it and
    // a broken UTF-8 sequence.
    // Longer than the shortcuts fold in one go.
    const std::string longText = "Ölfass " + std::string(300, 'x') + " fizz gin";
    const std::string_view texts[] = {"",
                                      longText,
                                      "Ølfass",
                                      "Öl ZZZZZZZZ AAAAAAAA @@@@@@@@ [[[[[[[[ ````````",
                                      "{ and }",
                                      "Fizz",
                                      "Gin Fizz",
                                      "fizZ",
                                      "Ölfass 001234 Fizz",
                                      "O\u0308lfass 001234",
                                      "Piña Colada",
                                      "Pin\u0303a",
                                      "σοφία",
                                      "ΣΟΦΊΑ",
                                      "Tiki 🍹 Bowl",
                                      "\u212Aey",
                                      "Café",
                                      "Cafe\u0301",
                                      "aaab",
                                      "aab",
                                      "2 oz (60 ml) gin\r\n3/4 oz (22.5 ml) fresh lime juice",
                                      " ginger ale ",
                                      " gin ",
                                      " GIN, lime juice ",
                                      "gin",
                                      "(gin)",
                                      "xgin ",
                                      "café au lait é ",
                                      "Pink gin",
                                      "Planter's Punch",
                                      "Weißbier",
                                      "groß ß klein",
                                      "\u0301x",
                                      "\314aab fizz",
                                      "a\314aab",
                                      "fiz\377",
                                      "\360\237"};
    const db::LikePattern shortcuts(pattern.toStdString());
    const db::LikePattern tokenByToken(pattern.toStdString(),
                                       db::LikePattern::Matcher::TokenByToken);
    bool anyMatched = false;
    for (const std::string_view text : texts) {
        const bool matched = shortcuts.matches(text);
        QVERIFY2(matched == tokenByToken.matches(text), text.data());
        anyMatched = anyMatched || matched;
    }
    // Every pattern here matches some of the texts, so that the agreement is not only on "no".
    QVERIFY(anyMatched);
}

void TestTextRules::namesSortWithoutCaseAndAccentsNearTheirLetters()
{
    const QStringList expected = {
        QStringLiteral("apple"),  QStringLiteral("Banana"), QStringLiteral("eclair"),
        QStringLiteral("Éclair"), QStringLiteral("Ölfass"), QStringLiteral("Orange"),
        QStringLiteral("Zombie"), QStringLiteral("Абсент"), QStringLiteral("Ящик")};
    connection_.execute(QStringLiteral("CREATE TEMP TABLE Names (Name TEXT COLLATE %1)")
                            .arg(QLatin1String(db::kNameCollation)));
    // Inserted in reverse, so that a sort that does nothing fails.
    for (auto name = expected.crbegin(); name != expected.crend(); ++name) {
        db::Statement insert = connection_.prepare(QStringLiteral("INSERT INTO Names VALUES (?1)"));
        insert.bind(1, *name);
        insert.step();
    }
    db::Recordset sorted =
        db::Recordset::execute(connection_, QStringLiteral("SELECT Name FROM Names ORDER BY Name"));
    QStringList names;
    for (sorted.moveFirst(); !sorted.atEnd(); sorted.moveNext())
        names << sorted.field(QStringLiteral("Name")).asText();
    QCOMPARE(names, expected);
}

QTEST_GUILESS_MAIN(TestTextRules)
#include "test_text_rules.moc"
