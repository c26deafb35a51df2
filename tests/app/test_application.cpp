#include "app/application.h"
#include "core/runtime_error.h"
#include "support/message_recorder.h"

#include <QPushButton>
#include <QTest>
#include <stdexcept>

// The application's last boundary: a failure that no window caught becomes a box, and the
// program goes on.
class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void uncaughtFailureIsToldAndTheProgramGoesOn_data();
    void uncaughtFailureIsToldAndTheProgramGoesOn();
};

void TestApplication::uncaughtFailureIsToldAndTheProgramGoesOn_data()
{
    QTest::addColumn<bool>("programFailure");
    QTest::addColumn<QString>("told");
    QTest::newRow("the program's own failure") << true << "The store is closed.";
    QTest::newRow("any other exception") << false << "bad thing";
}

void TestApplication::uncaughtFailureIsToldAndTheProgramGoesOn()
{
    QFETCH(bool, programFailure);
    QFETCH(QString, told);
    MessageRecorder boxes;
    QPushButton button(QStringLiteral("Go"));
    int pressed = 0;
    connect(&button, &QPushButton::clicked, this, [&] {
        ++pressed;
        if (programFailure)
            throw core::RuntimeError(3709, told);
        throw std::runtime_error(told.toStdString());
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    for (int click = 1; click <= 2; ++click) {
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(pressed, click);
        QCOMPARE(boxes.messages().size(), click);
        QVERIFY2(boxes.messages().last().prompt.endsWith(told),
                 qPrintable(boxes.messages().last().prompt));
    }
}

int main(int argc, char* argv[])
{
    app::Application application(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_application.moc"
