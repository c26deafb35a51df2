#include "app/application.h"
#include "core/runtime_error.h"
#include "support/message_recorder.h"

#include <QCoreApplication>
#include <QEvent>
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

namespace {

// Fails at every event it is sent, as a slot may that no window guards. (Driven through a
// widget's mouse handling instead, the unwinding leaks Qt's own copies of the event: Qt is
// not written for exceptions, which is why none may pass through it unseen.)
class FailingReceiver : public QObject
{
public:
    FailingReceiver(bool programFailure, const QString& told)
        : programFailure_(programFailure), told_(told)
    {}
    int received = 0;

    bool event(QEvent* /*event*/) override
    {
        ++received;
        if (programFailure_)
            throw core::RuntimeError(3709, told_);
        throw std::runtime_error(told_.toStdString());
    }

private:
    bool programFailure_;
    QString told_;
};

} // namespace

void TestApplication::uncaughtFailureIsToldAndTheProgramGoesOn()
{
    QFETCH(bool, programFailure);
    QFETCH(QString, told);
    MessageRecorder boxes;
    FailingReceiver receiver(programFailure, told);
    for (int sent = 1; sent <= 2; ++sent) {
        QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
        QCoreApplication::sendPostedEvents(&receiver);
        QCOMPARE(receiver.received, sent);
        QCOMPARE(boxes.messages().size(), sent);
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
