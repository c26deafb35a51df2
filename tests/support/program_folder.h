#pragma once

#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "app/user_data.h"
#include "db/connection.h"

namespace app {
class MainWindow;
}

// A program directory of the test's own, with a drink database and glass pictures in it,
// and the program started from it.
class ProgramFolder
{
public:
    ProgramFolder();
    ~ProgramFolder();

    // A folder with the drink database written from the statements, and the program started
    // from it: the fixture of the tests that use its windows.
    static std::unique_ptr<ProgramFolder> withProgramStarted(const QString& statements);

    QString path() const { return folder_.path(); }
    QString databasePath() const;
    QString glassFolder() const;

    // Writes the drink database from the given statements.
    void writeDatabase(const QString& statements) const;
    // Writes a small picture of the given size into images/glasses/; false when it cannot.
    [[nodiscard]] bool writeGlassPicture(const QString& name, QSize size = QSize(20, 30)) const;

    // Runs start-up for this folder, as a new start of the program would (the windows of a
    // start before are closed, the user's data read anew), and returns the main window.
    app::MainWindow& startProgram();
    // The drink database connection that start-up opens, as the program's main() owns it.
    db::Connection& connection() { return drinks_; }

private:
    QTemporaryDir folder_;
    db::Connection drinks_;
    std::unique_ptr<app::UserData> user_;
    bool ownsDataHome_ = false;
};

// Closes every window the program opened, as the user's close boxes would.
void closeAllWindows();
