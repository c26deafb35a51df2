#include "support/program_folder.h"

#include "app/main_window.h"
#include "app/start_up.h"
#include "app/windows.h"
#include "core/app_identity.h"
#include "core/first_paint.h"
#include "support/fixture_database.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

ProgramFolder::ProgramFolder()
{
    QDir(folder_.path()).mkpath(QStringLiteral("images/glasses"));
    // The user's own data of a test stays in the test's folder, unless the test chose a place.
    if (!qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder_.filePath(QStringLiteral("home"))));
        ownsDataHome_ = true;
    }
}

ProgramFolder::~ProgramFolder()
{
    closeAllWindows();
    if (ownsDataHome_)
        qunsetenv("XDG_DATA_HOME");
}

QString ProgramFolder::databasePath() const
{
    return folder_.filePath(QString::fromLatin1(core::kDatabaseFileName));
}

QString ProgramFolder::glassFolder() const
{
    return folder_.filePath(QStringLiteral("images/glasses"));
}

void ProgramFolder::writeDatabase(const QString& statements) const
{
    fixture::createDatabase(databasePath(), statements);
}

bool ProgramFolder::writeGlassPicture(const QString& name, QSize size) const
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return picture.save(QDir(glassFolder()).filePath(name), "PNG");
}

std::unique_ptr<ProgramFolder> ProgramFolder::withProgramStarted(const QString& statements)
{
    auto folder = std::make_unique<ProgramFolder>();
    folder->writeDatabase(statements);
    folder->startProgram();
    return folder;
}

app::MainWindow& ProgramFolder::startProgram()
{
    closeAllWindows();
    user_ = std::make_unique<app::UserData>(drinks_);
    app::startUp(folder_.path(), drinks_, *user_);
    app::MainWindow& main = *app::windows().main.window();
    // As the user meets it: the window has painted, and what waits for that paint is done
    // (queued behind it once more, since this watch runs before the window's own).
    const auto ready = std::make_shared<bool>(false);
    core::afterFirstPaint(main, [ready] {
        QMetaObject::invokeMethod(
            qApp, [ready] { *ready = true; }, Qt::QueuedConnection);
    });
    if (!QTest::qWaitFor([ready] { return *ready; }, 60000))
        qWarning("the main window never painted");
    return main;
}

void closeAllWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // Closed windows delete themselves once the event loop gets to it.
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
