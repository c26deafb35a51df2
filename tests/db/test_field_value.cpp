#include "core/runtime_error.h"
#include "db/field_value.h"

#include <QTest>

Q_DECLARE_METATYPE(db::FieldValue)

using db::FieldValue;

// Every conversion that the windows apply to a column value, as one table.
class TestFieldValue : public QObject
{
    Q_OBJECT

private slots:
    void conversions_data();
    void conversions();
};

void TestFieldValue::conversions_data()
{
    QTest::addColumn<FieldValue>("value");
    QTest::addColumn<QString>("conversion");
    QTest::addColumn<QString>("expected");  // the result written as text
    QTest::addColumn<int>("failureNumber"); // 0: no failure expected

    const FieldValue null;
    QTest::newRow("Null as text fails") << null << "text"
                                        << "" << 94;
    QTest::newRow("Null as int32 fails") << null << "int32"
                                         << "" << 94;
    QTest::newRow("Null as int16 fails") << null << "int16"
                                         << "" << 94;
    QTest::newRow("Null joined is empty") << null << "joined"
                                          << "" << 0;
    QTest::newRow("Null does not differ from empty") << null << "differs"
                                                     << "false" << 0;

    QTest::newRow("integer as text") << FieldValue(qint64{-42}) << "text"
                                     << "-42" << 0;
    QTest::newRow("real as text") << FieldValue(2.5) << "text"
                                  << "2.5" << 0;
    QTest::newRow("zero differs from empty") << FieldValue(qint64{0}) << "differs"
                                             << "true" << 0;
    QTest::newRow("real zero differs from empty") << FieldValue(0.0) << "differs"
                                                  << "true" << 0;
    QTest::newRow("empty text") << FieldValue(QString()) << "differs"
                                << "false" << 0;
    QTest::newRow("text differs") << FieldValue(QStringLiteral(" ")) << "differs"
                                  << "true" << 0;
    QTest::newRow("text is itself") << FieldValue(QStringLiteral("Piña")) << "text"
                                    << "Piña" << 0;

    // Rounding goes to the even neighbour on a half.
    QTest::newRow("0.5 rounds to 0") << FieldValue(0.5) << "int32"
                                     << "0" << 0;
    QTest::newRow("1.5 rounds to 2") << FieldValue(1.5) << "int32"
                                     << "2" << 0;
    QTest::newRow("2.5 rounds to 2") << FieldValue(2.5) << "int32"
                                     << "2" << 0;
    QTest::newRow("-2.5 rounds to -2") << FieldValue(-2.5) << "int32"
                                       << "-2" << 0;
    QTest::newRow("2.6 rounds to 3") << FieldValue(2.6) << "int16"
                                     << "3" << 0;

    QTest::newRow("int32 top") << FieldValue(qint64{2147483647}) << "int32"
                               << "2147483647" << 0;
    QTest::newRow("int32 bottom") << FieldValue(qint64{-2147483647 - 1}) << "int32"
                                  << "-2147483648" << 0;
    QTest::newRow("int32 above top") << FieldValue(qint64{2147483648}) << "int32"
                                     << "" << 6;
    QTest::newRow("int32 rounds over top") << FieldValue(2147483647.5) << "int32"
                                           << "" << 6;
    QTest::newRow("int32 huge real") << FieldValue(1e300) << "int32"
                                     << "" << 6;
    QTest::newRow("int16 top") << FieldValue(qint64{32767}) << "int16"
                               << "32767" << 0;
    QTest::newRow("int16 above top") << FieldValue(qint64{32768}) << "int16"
                                     << "" << 6;
    QTest::newRow("int16 below bottom") << FieldValue(qint64{-32769}) << "int16"
                                        << "" << 6;
    QTest::newRow("int16 rounds over top") << FieldValue(32767.5) << "int16"
                                           << "" << 6;

    QTest::newRow("numeric text") << FieldValue(QStringLiteral(" 12 ")) << "int32"
                                  << "12" << 0;
    QTest::newRow("numeric text rounds") << FieldValue(QStringLiteral("12.5")) << "int16"
                                         << "12" << 0;
    QTest::newRow("numeric text too big") << FieldValue(QStringLiteral("40000")) << "int16"
                                          << "" << 6;
    QTest::newRow("word is no number") << FieldValue(QStringLiteral("abc")) << "int32"
                                       << "" << 13;
    QTest::newRow("empty text is no number") << FieldValue(QString()) << "int32"
                                             << "" << 13;
    QTest::newRow("infinity is no number") << FieldValue(QStringLiteral("inf")) << "int32"
                                           << "" << 13;
}

void TestFieldValue::conversions()
{
    QFETCH(FieldValue, value);
    QFETCH(QString, conversion);
    QFETCH(QString, expected);
    QFETCH(int, failureNumber);

    const auto convert = [&]() -> QString {
        if (conversion == QLatin1String("text"))
            return value.asText();
        if (conversion == QLatin1String("int32"))
            return QString::number(value.asInt32());
        if (conversion == QLatin1String("int16"))
            return QString::number(value.asInt16());
        if (conversion == QLatin1String("joined"))
            return value.asJoinedText();
        return value.differsFromEmptyText() ? QStringLiteral("true") : QStringLiteral("false");
    };

    try {
        const QString result = convert();
        QVERIFY2(failureNumber == 0, qPrintable(QStringLiteral("expected failure, got ") + result));
        QCOMPARE(result, expected);
    } catch (const core::RuntimeError& failure) {
        QCOMPARE(failure.number(), failureNumber);
    }
}

QTEST_GUILESS_MAIN(TestFieldValue)
#include "test_field_value.moc"
