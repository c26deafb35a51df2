#include "app/main_window.h"
#include "app/windows.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

// A database whose drinks cover the look-up's paths. Glass 1's picture is written by the
// tests; glass 2's file is missing; glass 3's file is not a picture.
const QString kDrinks = QStringLiteral(R"sql(
INSERT INTO Glasses VALUES (1, 'Cocktail glass', 'cocktail.png'), (2, 'Lost', 'lost.png'),
                           (3, 'Broken', 'broken.png'), (4, 'Wide', 'wide.png');
INSERT INTO DrinkCategories VALUES (1, 'Gin'), (2, 'Odd');
INSERT INTO Drinks VALUES
    (1, 'Martini', 1, '2 oz (60 ml) gin', 'Stir and strain.'),
    (2, 'Gimlet', 4, '2 oz (60 ml) gin' || char(13, 10) || '3/4 oz (22.5 ml) lime cordial', 'Shake.'),
    (3, 'Aviation', 2, 'gin', 'Shake.'),
    (4, 'Bee''s Knees', 3, 'gin, honey, lemon', 'Shake.'),
    (5, 'Pink Gin', NULL, 'gin, bitters', 'Swirl.'),
    (6, 'Tom Collins', 99, 'gin', 'Build.');
INSERT INTO DrinkLookup VALUES (1, 1), (2, 1), (3, 1), (4, 1), (5, 1), (6, 1);
)sql");

QListWidget* drinksList()
{
    return app::windows().drinks.window()->findChild<QListWidget*>(QStringLiteral("lstDrinks"));
}

template <typename Widget> Widget* drinksControl(const char* name)
{
    return app::windows().drinks.window()->findChild<Widget*>(QLatin1String(name));
}

QString title()
{
    return drinksControl<QLabel>("lblTitle")->text();
}

QString recipeText()
{
    return drinksControl<QPlainTextEdit>("txtHowTo")->toPlainText();
}

// The size the picture is laid out at.
QSize pictureSize()
{
    const QPixmap picture = drinksControl<QLabel>("imgGlass")->pixmap();
    return picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
}

// Activates the window as a window manager does when it shows one; false when it does not
// become active.
[[nodiscard]] bool activate(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// Picks the drink; false when the list does not hold it.
[[nodiscard]] bool pick(const QString& name)
{
    const QList<QListWidgetItem*> found = drinksList()->findItems(name, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    drinksList()->setCurrentItem(found.first());
    return true;
}

} // namespace

// The drinks window: the list of a result, and the look-up of the drink picked.
class TestDrinksWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensFreshWithItsLayout();
    void showsTheRecipeAndGlassOfThePickedDrink();
    void arrowKeysLookUpEveryDrinkPassed();
    void firstPageKeysOfAFreshListMoveFromTheTop_data();
    void firstPageKeysOfAFreshListMoveFromTheTop();
    void drinkWithoutGlassClearsThePicture_data();
    void drinkWithoutGlassClearsThePicture();
    void emptyColumnsStillFrameTheRecipe_data();
    void emptyColumnsStillFrameTheRecipe();
    void lookUpFailuresKeepTheOldPicture_data();
    void lookUpFailuresKeepTheOldPicture();
    void glassPicturesCannotLeadOutOfTheirFolder_data();
    void glassPicturesCannotLeadOutOfTheirFolder();
    void badRowsEndTheListQuietly();
    void failedLookUpShowsTheRunnersBoxThenItsOwn_data();
    void failedLookUpShowsTheRunnersBoxThenItsOwn();
    void closeUnloadsTheWindow();
    void largeAndForeignData();
    void entriesCutAtTheEdgeTipTheirWholeText();
    void recipeScrollsOnlyWhenItDoesNotFit_data();
    void recipeScrollsOnlyWhenItDoesNotFit();

private:
    [[nodiscard]] bool startWith(const QString& content,
                                 const QString& option = QStringLiteral("Gin"));

    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestDrinksWindow::init()
{
    program_ = std::make_unique<ProgramFolder>();
    QVERIFY(program_->writeGlassPicture(QStringLiteral("cocktail.png"), QSize(40, 60)));
    QVERIFY(program_->writeGlassPicture(QStringLiteral("wide.png"), QSize(90, 30)));
    QVERIFY(program_->writeGlassPicture(QStringLiteral("wide@2x.png"), QSize(180, 60)));
    QFile broken(QDir(program_->glassFolder()).filePath(QStringLiteral("broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture");
    boxes_.clear();
}

void TestDrinksWindow::cleanup()
{
    program_.reset();
}

bool TestDrinksWindow::startWith(const QString& content, const QString& option)
{
    program_->writeDatabase(content);
    program_->startProgram();
    return driver::goTo(option) && app::windows().drinks.isLoaded();
}

void TestDrinksWindow::opensFreshWithItsLayout()
{
    QVERIFY(startWith(fixture::schema() + kDrinks));
    QWidget* window = app::windows().drinks.window();
    // Its title, size and icon: test_secondary_windows.
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(title(), QStringLiteral("Bourbon"));
    QVERIFY(recipeText().isEmpty());
    QVERIFY(!pictureSize().isValid());
    QCOMPARE(drinksList()->count(), 6);
    QVERIFY(drinksList()->currentRow() < 0);
    QCOMPARE(drinksControl<QLabel>("Label1")->text(), QStringLiteral("Drinks:"));
    QCOMPARE(drinksControl<QPushButton>("cmdClose")->text(), QStringLiteral("&Close"));
    QCOMPARE(drinksList()->geometry(), QRect(8, 24, 193, 264));
    QVERIFY(boxes_.messages().isEmpty());

    // The list gets the focus when the window is activated, and still no drink is looked up
    // until the user picks one; the first Down picks the first drink.
    QVERIFY(activate(window));
    QTRY_COMPARE(QApplication::focusWidget(), drinksList());
    QTest::qWait(50); // any look-up the focus set off would have run by now
    QCOMPARE(title(), QStringLiteral("Bourbon"));
    QVERIFY(recipeText().isEmpty());
    QVERIFY(!pictureSize().isValid());
    QVERIFY(drinksList()->currentRow() < 0);
    QTest::keyClick(drinksList(), Qt::Key_Down);
    QCOMPARE(drinksList()->currentRow(), 0);
    QCOMPARE(title(), drinksList()->item(0)->text());
}

void TestDrinksWindow::showsTheRecipeAndGlassOfThePickedDrink()
{
    QVERIFY(startWith(fixture::schema() + kDrinks));
    QVERIFY(pick(QStringLiteral("Gimlet")));
    QCOMPARE(title(), QStringLiteral("Gimlet"));
    QCOMPARE(recipeText(),
             QStringLiteral("2 oz (60 ml) gin\n3/4 oz (22.5 ml) lime cordial\n\nShake."));
    QCOMPARE(pictureSize(), QSize(90, 30));
    // Shown at its own size from the designed corner; on a screen of twice the density (run
    // at QT_SCALE_FACTOR=2 as well), from its @2x twin at the same size.
    QCOMPARE(drinksControl<QLabel>("imgGlass")->geometry(), QRect(560, 48, 90, 30));
    QCOMPARE(drinksControl<QLabel>("imgGlass")->pixmap().devicePixelRatio(),
             app::windows().drinks.window()->devicePixelRatioF());
    QVERIFY(pick(QStringLiteral("Martini")));
    QCOMPARE(pictureSize(), QSize(40, 60));
    QCOMPARE(drinksList()->currentItem()->data(views::kDrinkKeyRole).toInt(), 1);
    QVERIFY(boxes_.messages().isEmpty());
}

void TestDrinksWindow::arrowKeysLookUpEveryDrinkPassed()
{
    QVERIFY(startWith(fixture::schema() + kDrinks));
    QVERIFY(pick(QStringLiteral("Martini")));
    const int start = drinksList()->currentRow();
    QTest::keyClick(drinksList(), Qt::Key_Down);
    QCOMPARE(title(), drinksList()->item(start + 1)->text());
    QTest::keyClick(drinksList(), Qt::Key_Up);
    QCOMPARE(title(), QStringLiteral("Martini"));
}

void TestDrinksWindow::firstPageKeysOfAFreshListMoveFromTheTop_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("toTheLast");
    QTest::newRow("End") << int(Qt::Key_End) << true;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false;
}

void TestDrinksWindow::firstPageKeysOfAFreshListMoveFromTheTop()
{
    QFETCH(int, key);
    QFETCH(bool, toTheLast);
    // More drinks than the list shows at once.
    QString drinks = QStringLiteral("INSERT INTO DrinkCategories VALUES (1, 'Gin');");
    for (int number = 1; number <= 80; ++number)
        drinks += QStringLiteral("INSERT INTO Drinks VALUES (%1, 'Drink %2', NULL, 'gin', 'Stir.');"
                                 "INSERT INTO DrinkLookup VALUES (%1, 1);")
                      .arg(number)
                      .arg(number, 2, 10, QLatin1Char('0'));
    QVERIFY(startWith(fixture::schema() + drinks));
    QListWidget* list = drinksList();
    QCOMPARE(list->currentRow(), -1);
    QSignalSpy picked(list, &QListWidget::currentRowChanged);

    QTest::keyClick(list, Qt::Key(key));
    // One move, straight to where the key leads: no look-up of the first drink on the way.
    QCOMPARE(picked.size(), 1);
    const int row = list->currentRow();
    const int visibleRows = list->viewport()->height() / list->sizeHintForRow(0);
    if (toTheLast)
        QCOMPARE(row, list->count() - 1);
    else
        QVERIFY2(
            row >= visibleRows - 2 && row < 2 * visibleRows,
            qPrintable(QStringLiteral("row %1 with %2 rows in view").arg(row).arg(visibleRows)));
    QCOMPARE(title(), list->item(row)->text());
    QVERIFY(boxes_.messages().isEmpty());
}

void TestDrinksWindow::drinkWithoutGlassClearsThePicture_data()
{
    QTest::addColumn<QString>("glassId");
    QTest::newRow("Null") << "NULL";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-3";
}

void TestDrinksWindow::drinkWithoutGlassClearsThePicture()
{
    QFETCH(QString, glassId);
    // No glasses at all: a glass look-up would find no row and show a box.
    QVERIFY(startWith(QStringLiteral(R"sql(
        CREATE TABLE Glasses (ID, Name, ImgLoc);
        CREATE TABLE Toasts (ID, CatID, Toast);
        CREATE TABLE DrinkCategories (ID, Category);
        CREATE TABLE ToastCategories (ID, Category);
        CREATE TABLE Drinks (ID, Name, GlassID, Ingredients, Notes);
        CREATE TABLE DrinkLookup (DrinkID, CatID);
        INSERT INTO DrinkCategories VALUES (1, 'Gin');
        INSERT INTO Drinks VALUES (1, 'Pink Gin', %1, 'gin', 'Swirl.');
        INSERT INTO DrinkLookup VALUES (1, 1);
    )sql")
                          .arg(glassId)));
    QVERIFY(pick(QStringLiteral("Pink Gin")));
    QCOMPARE(title(), QStringLiteral("Pink Gin"));
    QVERIFY(!pictureSize().isValid());
    QVERIFY(boxes_.messages().isEmpty());
}

void TestDrinksWindow::emptyColumnsStillFrameTheRecipe_data()
{
    QTest::addColumn<QString>("ingredients");
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no ingredients") << "NULL"
                                    << "'Stir.'"
                                    << "\n\nStir.";
    QTest::newRow("no notes") << "'gin'"
                              << "NULL"
                              << "gin\n\n";
    QTest::newRow("numbers as text") << "2"
                                     << "0.5"
                                     << "2\n\n0.5";
}

void TestDrinksWindow::emptyColumnsStillFrameTheRecipe()
{
    QFETCH(QString, ingredients);
    QFETCH(QString, notes);
    QFETCH(QString, shown);
    QVERIFY(startWith(fixture::looseSchema() + QStringLiteral(R"sql(
        INSERT INTO DrinkCategories VALUES (1, 'Gin');
        INSERT INTO Drinks VALUES (1, 'Plain', NULL, %1, %2);
        INSERT INTO DrinkLookup VALUES (1, 1);
    )sql")
                                                   .arg(ingredients, notes)));
    QVERIFY(pick(QStringLiteral("Plain")));
    QCOMPARE(recipeText(), shown);
}

void TestDrinksWindow::lookUpFailuresKeepTheOldPicture_data()
{
    QTest::addColumn<QString>("drink");
    QTest::addColumn<int>("failureNumber");
    QTest::addColumn<QString>("prompt"); // %1 is the glass folder
    QTest::newRow("picture file missing") << "Aviation" << 53 << "File not found: %1/lost.png";
    QTest::newRow("file is not a picture")
        << "Bee's Knees" << 481 << "Invalid picture: %1/broken.png (Unsupported image format)";
    QTest::newRow("no glass of that key")
        << "Tom Collins" << 3021
        << "Either BOF or EOF is True, or the current record has been deleted. Requested "
           "operation requires a current record.";
}

void TestDrinksWindow::lookUpFailuresKeepTheOldPicture()
{
    QFETCH(QString, drink);
    QFETCH(int, failureNumber);
    QFETCH(QString, prompt);
    QVERIFY(startWith(fixture::schema() + kDrinks));
    QVERIFY(pick(QStringLiteral("Martini")));
    QVERIFY(pick(drink));
    QCOMPARE(boxes_.messages().size(), 1);
    const core::Message& box = boxes_.messages().first();
    QCOMPARE(box.title, QString::number(failureNumber));
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(box.prompt,
             prompt.contains(QLatin1String("%1")) ? prompt.arg(program_->glassFolder()) : prompt);
    // The new drink's title and recipe are shown beside the old picture.
    QCOMPARE(title(), drink);
    QVERIFY(recipeText().endsWith(QStringLiteral("\n\nShake.")) ||
            recipeText().endsWith(QStringLiteral("\n\nBuild.")));
    QCOMPARE(pictureSize(), QSize(40, 60));
}

void TestDrinksWindow::glassPicturesCannotLeadOutOfTheirFolder_data()
{
    QTest::addColumn<QString>("imgLoc");
    QTest::newRow("parent folder") << "../secret.png";
    QTest::newRow("deeper parent") << "sub/../../secret.png";
    QTest::newRow("absolute path") << "ABSOLUTE";
    QTest::newRow("drive") << "C:\\secret.png";
    QTest::newRow("backslashes") << "..\\secret.png";
    QTest::newRow("link that escapes") << "escape.png";
}

void TestDrinksWindow::glassPicturesCannotLeadOutOfTheirFolder()
{
    QFETCH(QString, imgLoc);
    // A real picture outside the folder, so that only the refusal keeps it from showing.
    QVERIFY(program_->writeGlassPicture(QStringLiteral("../../secret.png"), QSize(77, 77)));
    const QString secret = QDir(program_->path()).filePath(QStringLiteral("secret.png"));
    QVERIFY(
        QFile::link(secret, QDir(program_->glassFolder()).filePath(QStringLiteral("escape.png"))));
    if (imgLoc == QLatin1String("ABSOLUTE"))
        imgLoc = secret;
    QVERIFY(
        startWith(fixture::schema() + kDrinks +
                  QStringLiteral("UPDATE Glasses SET ImgLoc = '%1' WHERE ID = 2;").arg(imgLoc)));
    QVERIFY(pick(QStringLiteral("Martini")));
    QVERIFY(pick(QStringLiteral("Aviation")));
    QCOMPARE(boxes_.messages().size(), 1);
    QCOMPARE(boxes_.messages().first().title, QStringLiteral("75"));
    QCOMPARE(pictureSize(), QSize(40, 60));
}

void TestDrinksWindow::badRowsEndTheListQuietly()
{
    // A Null key stops the list after its entry, which keeps key 0.
    QVERIFY(startWith(fixture::looseSchema() + QStringLiteral(R"sql(
        INSERT INTO DrinkCategories VALUES (1, 'Null name');
        INSERT INTO Drinks VALUES (1, 'Alpha', NULL, 'a', 'a'), (NULL, 'Beta', NULL, 'b', 'b'),
                                  (3, 'Gamma', NULL, 'c', 'c'), (4, NULL, NULL, 'd', 'd');
        INSERT INTO DrinkLookup VALUES (1, 1), (4, 1), (3, 1);
    )sql"),
                      QStringLiteral("Quick Find")));
    QCOMPARE(drinksList()->count(), 2);
    QCOMPARE(drinksList()->item(1)->text(), QStringLiteral("Beta"));
    QCOMPARE(drinksList()->item(1)->data(views::kDrinkKeyRole).toInt(), 0);
    QVERIFY(boxes_.messages().isEmpty());
    QVERIFY(pick(QStringLiteral("Beta")));
    QCOMPARE(boxes_.messages().size(), 1);
    QCOMPARE(boxes_.messages().first().title, QStringLiteral("3021"));

    // A Null name stops the list at its row; sorted by name, it comes first.
    QVERIFY(driver::goTo(QStringLiteral("Null name")));
    QCOMPARE(drinksList()->count(), 0);
    QCOMPARE(boxes_.messages().size(), 1);
}

void TestDrinksWindow::failedLookUpShowsTheRunnersBoxThenItsOwn_data()
{
    QTest::addColumn<QString>("broken");
    QTest::addColumn<QString>("statement");
    QTest::newRow("drink look-up: connection closed") << "connection"
                                                      << "SELECT * FROM Drinks WHERE ID = 1";
    QTest::newRow("glass look-up: table gone") << "DROP TABLE Glasses"
                                               << "SELECT ImgLoc FROM Glasses WHERE ID = 1";
}

void TestDrinksWindow::failedLookUpShowsTheRunnersBoxThenItsOwn()
{
    QFETCH(QString, broken);
    QFETCH(QString, statement);
    QVERIFY(startWith(fixture::schema() + kDrinks));
    if (broken == QLatin1String("connection"))
        program_->connection().close();
    else
        program_->writeDatabase(broken);
    QVERIFY(pick(QStringLiteral("Martini")));
    QCOMPARE(boxes_.messages().size(), 2);
    const core::Message& runner = boxes_.messages().first();
    QVERIFY2(runner.title.startsWith(QStringLiteral("SQL Error ")), qPrintable(runner.title));
    QVERIFY2(runner.prompt.endsWith(QStringLiteral("\r\n\r\n") + statement),
             qPrintable(runner.prompt));
    // The window's own box for the result that did not come.
    const core::Message& own = boxes_.messages().last();
    QCOMPARE(own.title, QStringLiteral("91"));
    QCOMPARE(own.prompt, QStringLiteral("Object variable or With block variable not set"));
    QCOMPARE(own.icon, QMessageBox::NoIcon);
    QCOMPARE(own.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TestDrinksWindow::closeUnloadsTheWindow()
{
    QVERIFY(startWith(fixture::schema() + kDrinks));
    QTest::mouseClick(drinksControl<QPushButton>("cmdClose"), Qt::LeftButton);
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!app::windows().drinks.isLoaded());
    driver::pressGo();
    QCOMPARE(drinksList()->count(), 6);
}

void TestDrinksWindow::largeAndForeignData()
{
    // Nearly the 64 KiB of notes a drink may have, in lines of prose.
    const QString longNotes =
        (QStringLiteral("Stir gently over plenty of ice and serve at once. ").repeated(20) +
         QStringLiteral("\n"))
            .repeated(62);
    QVERIFY(startWith(fixture::schema() + QStringLiteral(R"sql(
        INSERT INTO DrinkCategories VALUES (1, 'World');
        INSERT INTO Drinks VALUES (1, 'Кровавая Мэри', NULL, 'водка', '%1'),
                                  (2, 'マティーニ', NULL, 'ジン', 'ステア'),
                                  (3, '🍹 Tiki Bowl', NULL, 'rum', 'Share.'),
                                  (4, 'שיכר', NULL, 'x', 'y');
        INSERT INTO DrinkLookup VALUES (1, 1), (2, 1), (3, 1), (4, 1);
    )sql")
                                              .arg(longNotes),
                      QStringLiteral("World")));
    QCOMPARE(drinksList()->count(), 4);
    QVERIFY(pick(QStringLiteral("Кровавая Мэри")));
    QCOMPARE(title(), QStringLiteral("Кровавая Мэри"));
    QCOMPARE(recipeText(), QStringLiteral("водка\n\n") + longNotes);
    QVERIFY(pick(QStringLiteral("🍹 Tiki Bowl")));
    QCOMPARE(title(), QStringLiteral("🍹 Tiki Bowl"));
    QVERIFY(boxes_.messages().isEmpty());
}

void TestDrinksWindow::entriesCutAtTheEdgeTipTheirWholeText()
{
    const QString longName =
        QStringLiteral("Daiquiri (your white rum for white Cuban rum, your lime for lime juice)");
    QVERIFY(startWith(fixture::schema() + QStringLiteral(R"sql(
        INSERT INTO DrinkCategories VALUES (1, 'Rum');
        INSERT INTO Drinks VALUES (1, '%1', NULL, 'rum', 'Shake.'), (2, 'Mojito', NULL, 'rum', '');
        INSERT INTO DrinkLookup VALUES (1, 1), (2, 1);
    )sql")
                                              .arg(longName),
                      QStringLiteral("Rum")));
    QListWidget* list = drinksList();
    // A tip shown stays a moment after it is hidden: the entry shown in full is asked first.
    const auto tipOver = [list](const QString& name) {
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        const QPoint at = list->visualItemRect(found.value(0)).center();
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(tipOver(QStringLiteral("Mojito")), QString());
    QCOMPARE(tipOver(longName), longName);
}

void TestDrinksWindow::recipeScrollsOnlyWhenItDoesNotFit_data()
{
    QTest::addColumn<int>("noteLines");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("fits") << 3 << false;
    QTest::newRow("longer than the box") << 40 << true;
}

void TestDrinksWindow::recipeScrollsOnlyWhenItDoesNotFit()
{
    QFETCH(int, noteLines);
    QFETCH(bool, scrolls);
    const QString notes =
        QStringLiteral("Shake well.")
            .repeated(noteLines)
            .replace(QStringLiteral(".S"), QStringLiteral(".' || char(13, 10) || 'S"));
    QVERIFY(startWith(fixture::schema() + QStringLiteral(R"sql(
        INSERT INTO DrinkCategories VALUES (1, 'Gin');
        INSERT INTO Drinks VALUES (1, 'Ramos Fizz', NULL, 'gin', '%1');
        INSERT INTO DrinkLookup VALUES (1, 1);
    )sql")
                                              .arg(notes)));
    QVERIFY(pick(QStringLiteral("Ramos Fizz")));
    auto* box = drinksControl<QPlainTextEdit>("txtHowTo");
    QCOMPARE(recipeText().count(QLatin1Char('\n')), noteLines + 1);
    QTest::qWait(20); // the box lays its text out when events are processed
    QCOMPARE(box->verticalScrollBar()->isVisible(), scrolls);
    QCOMPARE(box->geometry(), QRect(208, 48, 337, 249));
}

QTEST_MAIN(TestDrinksWindow)
#include "test_drinks_window.moc"
