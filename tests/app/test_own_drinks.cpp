#include "app/windows.h"
#include "core/file_dialog.h"
#include "support/fixture_database.h"
#include "support/main_window_driver.h"
#include "support/message_recorder.h"
#include "support/program_folder.h"
#include "user/exchange_file.h"
#include "user/user_store.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace {

QWidget* drinksWindow()
{
    return driver::openWindow(QStringLiteral("frmDrinks"));
}

QListWidget* drinkList()
{
    return drinksWindow()->findChild<QListWidget*>(QStringLiteral("lstDrinks"));
}

QListWidgetItem* listed(const QString& name)
{
    const QList<QListWidgetItem*> found = drinkList()->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList listedNames()
{
    QStringList names;
    for (int row = 0; row < drinkList()->count(); ++row)
        names << drinkList()->item(row)->text();
    return names;
}

QString recipeText()
{
    return drinksWindow()->findChild<QPlainTextEdit*>(QStringLiteral("txtHowTo"))->toPlainText();
}

void pick(const QString& name)
{
    drinkList()->setCurrentItem(listed(name));
}

void fillOwnDrink(QWidget& dialog, const QString& name, const QString& category,
                  const QString& ingredients)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(name);
    auto* categories = dialog.findChild<QListWidget*>(QStringLiteral("lstCategories"));
    for (int row = 0; row < categories->count(); ++row) {
        if (categories->item(row)->text() == category)
            categories->item(row)->setCheckState(Qt::Checked);
    }
    dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtIngredients"))->setPlainText(ingredients);
}

QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QLatin1String(name));
}

} // namespace

// Favourites, notes and drinks of the user's own, used from the program's windows.
class TestOwnDrinks : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void favouriteIsMarkedAndListed();
    void noFavouritesSaysHowToMakeOne();
    void noteAndRatingShowBelowTheRecipe();
    void ownDrinkJoinsTheDrinkList();
    void takenNameIsRefusedWithEverythingKept();
    void ownCopyStartsFromTheDrinkOnShow();
    void ownDrinksShowAfterARestart();
    void barMakesOwnDrinksAsSoonAsTheyAreKept();
    void windowsOutliveTheMainWindow();
    void exportAddsItsSuffixToTheFileName();
    void importAsksAScreenfulAndTellsWhatItTook();

private:
    std::unique_ptr<ProgramFolder> program_;
    MessageRecorder boxes_;
};

void TestOwnDrinks::init()
{
    program_ = std::make_unique<ProgramFolder>();
    program_->writeDatabase(fixture::sampleContent());
    QVERIFY(program_->writeGlassPicture(QStringLiteral("cocktail.png")));
    program_->startProgram();
    boxes_.clear();
}

void TestOwnDrinks::cleanup()
{
    closeAllWindows();
    program_.reset();
}

void TestOwnDrinks::favouriteIsMarkedAndListed()
{
    QVERIFY(driver::goTo(QStringLiteral("Gin")));
    pick(QStringLiteral("Martini"));
    auto* star = drinksWindow()->findChild<QToolButton*>(QStringLiteral("cmdFavourite"));
    QVERIFY(!star->isChecked());
    QVERIFY(listed(QStringLiteral("Martini"))->icon().isNull());
    drinksWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(drinksWindow()));
    QTest::keyClick(drinksWindow(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(star->isChecked());
    QVERIFY(!listed(QStringLiteral("Martini"))->icon().isNull());
    QCOMPARE(listed(QStringLiteral("Martini"))->text(), QStringLiteral("Martini"));
    QVERIFY(user::UserStore(user::UserStore::defaultPath()).isFavourite(QStringLiteral("martini")));
    // The star button does the same.
    pick(QStringLiteral("Gimlet"));
    star->click();
    QVERIFY(star->isChecked());

    QVERIFY(driver::goTo(QStringLiteral("Favourite Drinks")));
    QCOMPARE(listedNames(), (QStringList{"Gimlet", "Martini"}));
    QCOMPARE(drinksWindow()->windowTitle(), QStringLiteral("Favourite Drinks"));
    QVERIFY(!listed(QStringLiteral("Gimlet"))->icon().isNull());
    pick(QStringLiteral("Gimlet"));
    QTest::keyClick(drinksWindow(), Qt::Key_D, Qt::ControlModifier);
    QVERIFY(!star->isChecked());
    QVERIFY(listed(QStringLiteral("Gimlet"))->icon().isNull());
    QCOMPARE(user::UserStore(user::UserStore::defaultPath()).favourites(), QStringList{"Martini"});
    QVERIFY(boxes_.messages().isEmpty());
}

void TestOwnDrinks::noFavouritesSaysHowToMakeOne()
{
    QVERIFY(driver::goTo(QStringLiteral("Favourite Drinks")));
    QCOMPARE(boxes_.messages().size(), 1);
    QVERIFY(boxes_.messages().first().prompt.contains(QLatin1String("Ctrl+D")));
    QVERIFY(!drinksWindow());
    // A favourite kept from another drink list names no drink of this one.
    user::UserStore(user::UserStore::defaultPath()).setFavourite(QStringLiteral("Zombie"), true);
    QVERIFY(driver::goTo(QStringLiteral("Favourite Drinks")));
    QCOMPARE(boxes_.messages().size(), 2);
    QVERIFY2(boxes_.messages().last().prompt.contains(QLatin1String("None of your favourite")),
             qPrintable(boxes_.messages().last().prompt));
    QVERIFY(!drinksWindow());
}

void TestOwnDrinks::noteAndRatingShowBelowTheRecipe()
{
    QVERIFY(driver::goTo(QStringLiteral("Gin")));
    pick(QStringLiteral("Martini"));
    QVERIFY(!recipeText().contains(QLatin1String("Your note")));
    driver::whenDialogShows([](QWidget& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("frmDrinkNote"));
        dialog.findChild<QComboBox*>(QStringLiteral("cmbRating"))->setCurrentIndex(4);
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtNote"))
            ->setPlainText(QStringLiteral("Lemon twist, not olive."));
        button(dialog, "cmdOK")->click();
    });
    drinksWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(drinksWindow()));
    QTest::keyClick(drinksWindow(), Qt::Key_E, Qt::ControlModifier);
    const QString shown = recipeText();
    // After the publisher's notes, under a heading of its own.
    QVERIFY2(shown.indexOf(QLatin1String("Stir with ice and strain.")) <
                 shown.indexOf(QLatin1String("Your note")),
             qPrintable(shown));
    QVERIFY(shown.contains(QString::fromUtf8("★★★★☆\nLemon twist, not olive.")));
    QCOMPARE(user::UserStore(user::UserStore::defaultPath()).note(QStringLiteral("Martini")),
             (user::DrinkNote{QStringLiteral("Lemon twist, not olive."), 4}));
    pick(QStringLiteral("Gimlet"));
    QVERIFY(!recipeText().contains(QLatin1String("Your note")));
}

void TestOwnDrinks::ownDrinkJoinsTheDrinkList()
{
    QVERIFY(driver::goTo(QStringLiteral("My Drinks")));
    QWidget* myDrinks = driver::openWindow(QStringLiteral("frmMyDrinks"));
    QVERIFY(myDrinks);
    QString unknown;
    driver::whenDialogShows([&unknown](QWidget& dialog) {
        fillOwnDrink(dialog, QStringLiteral("Garden Gimlet"), QStringLiteral("Gin"),
                     QStringLiteral("2 oz (60 ml) gin\n1 oz (30 ml) snozzberry cordial"));
        unknown = dialog.findChild<QLabel*>(QStringLiteral("lblUnknown"))->text();
        button(dialog, "cmdOK")->click();
    });
    button(*myDrinks, "cmdNew")->click();
    QVERIFY2(unknown.contains(QLatin1String("snozzberry cordial")), qPrintable(unknown));
    QVERIFY(!unknown.contains(QLatin1String("\"gin\"")));
    auto* own = myDrinks->findChild<QListWidget*>(QStringLiteral("lstMyDrinks"));
    QCOMPARE(own->count(), 1);
    QCOMPARE(own->item(0)->text(), QStringLiteral("Garden Gimlet"));

    // In its category, by name and by ingredient, marked as the user's own.
    QVERIFY(driver::goTo(QStringLiteral("Gin")));
    QCOMPARE(listedNames(), (QStringList{"Garden Gimlet", "Gimlet", "Martini"}));
    QVERIFY(!listed(QStringLiteral("Garden Gimlet"))->icon().isNull());
    pick(QStringLiteral("Garden Gimlet"));
    QVERIFY(recipeText().contains(QLatin1String("snozzberry cordial")));
    QVERIFY(recipeText().contains(QLatin1String("Your own drink")));
    for (const auto& [option, text] :
         {std::pair{"Quick Find", "garden"}, std::pair{"Ingredient Find", "snozzberry"},
          // Its gin line, through the vocabulary: no line says "spirits".
          std::pair{"Ingredient Find", "snozzberry, spirits"}}) {
        QVERIFY(driver::choose(QLatin1String(option)));
        driver::mainWindow()
            .findChild<QLineEdit*>(QStringLiteral("txtFind"))
            ->setText(QLatin1String(text));
        driver::pressGo();
        QCOMPARE(listedNames(), QStringList{"Garden Gimlet"});
    }

    // Deleted after a question, and gone from the list.
    myDrinks = driver::openWindow(QStringLiteral("frmMyDrinks"));
    own->setCurrentRow(0);
    boxes_.clear();
    button(*myDrinks, "cmdDelete")->click();
    QCOMPARE(boxes_.messages().size(), 1);
    QCOMPARE(boxes_.messages().first().buttons, QMessageBox::Yes | QMessageBox::No);
    // The recorder answers OK, which is not Yes: nothing is deleted.
    QCOMPARE(own->count(), 1);
    boxes_.answerWith(QMessageBox::Yes);
    button(*myDrinks, "cmdDelete")->click();
    boxes_.answerWith(QMessageBox::Ok);
    QCOMPARE(own->count(), 0);
    QVERIFY(driver::goTo(QStringLiteral("Gin")));
    QCOMPARE(listedNames(), (QStringList{"Gimlet", "Martini"}));
}

void TestOwnDrinks::takenNameIsRefusedWithEverythingKept()
{
    QVERIFY(driver::goTo(QStringLiteral("My Drinks")));
    QWidget* myDrinks = driver::openWindow(QStringLiteral("frmMyDrinks"));
    QStringList seen;
    driver::whenDialogShows([this, &seen](QWidget& dialog) {
        fillOwnDrink(dialog, QStringLiteral("MARTINI"), QStringLiteral("Gin"),
                     QStringLiteral("3 oz gin"));
        button(dialog, "cmdOK")->click();
        // Still open, with what was typed.
        seen << dialog.findChild<QLineEdit*>(QStringLiteral("txtName"))->text();
        for (const core::Message& message : boxes_.messages())
            seen << message.prompt;
        button(dialog, "cmdCancel")->click();
    });
    button(*myDrinks, "cmdNew")->click();
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen.first(), QStringLiteral("MARTINI"));
    QVERIFY2(seen.last().contains(QLatin1String("already has a drink named")),
             qPrintable(seen.last()));
    QVERIFY(user::UserStore(user::UserStore::defaultPath()).ownDrinks().isEmpty());
}

void TestOwnDrinks::ownCopyStartsFromTheDrinkOnShow()
{
    QVERIFY(driver::goTo(QStringLiteral("Gin")));
    pick(QStringLiteral("Martini"));
    QAction* copy = nullptr;
    for (QAction* action : drinksWindow()->actions()) {
        if (action->text() == QLatin1String("Make My &Own Copy..."))
            copy = action;
    }
    QVERIFY(copy);
    QString glass;
    driver::whenDialogShows([&glass](QWidget& dialog) {
        glass = dialog.findChild<QComboBox*>(QStringLiteral("cmbGlass"))->currentText();
        button(dialog, "cmdOK")->click();
    });
    copy->trigger();
    QCOMPARE(glass, QStringLiteral("Cocktail glass"));
    const std::optional<user::OwnDrink> made =
        user::UserStore(user::UserStore::defaultPath()).ownDrink(QStringLiteral("My Martini"));
    QVERIFY(made);
    QCOMPARE(made->categories, QStringList{"Gin"});
    QCOMPARE(made->ingredients, QStringLiteral("2 oz (60 ml) gin\r\n1/2 oz (15 ml) dry vermouth"));
    QCOMPARE(made->notes, QStringLiteral("Stir with ice and strain."));
}

void TestOwnDrinks::ownDrinksShowAfterARestart()
{
    {
        user::UserStore store(user::UserStore::defaultPath());
        store.keepOwnDrink({QStringLiteral("Nightcap"),
                            QStringLiteral("Cocktail glass"),
                            {QStringLiteral("Whiskey")},
                            QStringLiteral("2 oz rye whiskey"),
                            {}});
        store.setFavourite(QStringLiteral("Nightcap"), true);
    }
    closeAllWindows();
    program_->startProgram();
    QVERIFY(driver::goTo(QStringLiteral("Whiskey")));
    // The fixture links the Manhattan to its category twice.
    QCOMPARE(listedNames(), (QStringList{"Manhattan", "Manhattan", "Nightcap"}));
    QVERIFY(driver::goTo(QStringLiteral("Favourite Drinks")));
    QCOMPARE(listedNames(), QStringList{"Nightcap"});
    pick(QStringLiteral("Nightcap"));
    QVERIFY(!drinksWindow()->findChild<QLabel*>(QStringLiteral("imgGlass"))->pixmap().isNull());
}

void TestOwnDrinks::barMakesOwnDrinksAsSoonAsTheyAreKept()
{
    user::UserStore(user::UserStore::defaultPath()).setOnBar(QStringLiteral("gin"), true);
    QVERIFY(driver::goTo(QStringLiteral("What Can I Make")));
    QCOMPARE(listedNames(), QStringList{"Gimlet"});
    QVERIFY(driver::goTo(QStringLiteral("My Drinks")));
    driver::whenDialogShows([](QWidget& dialog) {
        fillOwnDrink(dialog, QStringLiteral("Gin Highball"), QStringLiteral("Gin"),
                     QStringLiteral("2 oz (60 ml) gin\nLemon twist, to garnish"));
        button(dialog, "cmdOK")->click();
    });
    button(*driver::openWindow(QStringLiteral("frmMyDrinks")), "cmdNew")->click();
    QVERIFY(driver::goTo(QStringLiteral("What Can I Make")));
    QCOMPARE(listedNames(), (QStringList{"Gimlet", "Gin Highball"}));
    QVERIFY(boxes_.messages().isEmpty());
}

void TestOwnDrinks::windowsOutliveTheMainWindow()
{
    // The user's data belongs to the program, not to the main window: every window it opened
    // goes on keeping the user's choices once the main window is closed.
    QVERIFY(driver::goTo(QStringLiteral("My Bar")));
    QPointer<QWidget> myBar = driver::openWindow(QStringLiteral("frmMyBar"));
    QVERIFY(driver::goTo(QStringLiteral("My Drinks")));
    QPointer<QWidget> myDrinks = driver::openWindow(QStringLiteral("frmMyDrinks"));
    QVERIFY(driver::goTo(QStringLiteral("Gin")));
    pick(QStringLiteral("Martini"));
    QPointer<QWidget> mainWindow = &driver::mainWindow();
    mainWindow->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!mainWindow);
    QVERIFY(myBar && myDrinks && drinksWindow());

    auto* units = drinksWindow()->findChild<QComboBox*>(QStringLiteral("cmbUnits"));
    units->setCurrentIndex(units->findText(QStringLiteral("ml")));
    drinksWindow()->findChild<QSpinBox*>(QStringLiteral("spnServings"))->setValue(3);
    QVERIFY(recipeText().contains(QLatin1String("ml")));
    drinksWindow()->findChild<QToolButton*>(QStringLiteral("cmdFavourite"))->click();
    driver::whenDialogShows([](QWidget& dialog) {
        dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtNote"))
            ->setPlainText(QStringLiteral("After the main window"));
        button(dialog, "cmdOK")->click();
    });
    drinksWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(drinksWindow()));
    QTest::keyClick(drinksWindow(), Qt::Key_E, Qt::ControlModifier);
    const QList<QTreeWidgetItem*> gin =
        myBar->findChild<QTreeWidget*>(QStringLiteral("tvwIngredients"))
            ->findItems(QStringLiteral("gin"), Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(!gin.isEmpty());
    gin.first()->setCheckState(0, Qt::Checked);

    QTemporaryDir exported;
    QString file = exported.filePath(QStringLiteral("mine.jsonld"));
    core::FileDialog::setHandler([&file](const core::FileRequest&) { return file; });
    button(*myDrinks, "cmdExport")->click();
    core::FileDialog::setHandler({});

    const user::UserStore kept(user::UserStore::defaultPath());
    QCOMPARE(kept.setting(QStringLiteral("units"), {}), QStringLiteral("ml"));
    QVERIFY(kept.isFavourite(QStringLiteral("Martini")));
    QCOMPARE(kept.note(QStringLiteral("Martini")).text, QStringLiteral("After the main window"));
    QCOMPARE(kept.bar(), QStringList{"gin"});
    const auto read = user::exchange::readFile(file);
    QVERIFY(std::holds_alternative<user::exchange::Contents>(read));
    QCOMPARE(std::get<user::exchange::Contents>(read).bar, QStringList{"gin"});
    QVERIFY(boxes_.messages().isEmpty());
}

void TestOwnDrinks::exportAddsItsSuffixToTheFileName()
{
    QVERIFY(driver::goTo(QStringLiteral("My Drinks")));
    QTemporaryDir home;
    // A dot in a folder's name is no suffix of the file's.
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("my.backups")));
    QString chosen = home.filePath(QStringLiteral("my.backups/mine"));
    core::FileDialog::setHandler([&chosen](const core::FileRequest&) { return chosen; });
    button(*driver::openWindow(QStringLiteral("frmMyDrinks")), "cmdExport")->click();
    core::FileDialog::setHandler({});
    QVERIFY(QFileInfo::exists(chosen + QStringLiteral(".jsonld")));
    QVERIFY(!QFileInfo::exists(chosen));
    QVERIFY(boxes_.messages().isEmpty());
}

void TestOwnDrinks::importAsksAScreenfulAndTellsWhatItTook()
{
    QJsonArray recipes;
    {
        user::UserStore store(user::UserStore::defaultPath());
        for (int drink = 1; drink <= 12; ++drink) {
            const QString name = QStringLiteral("Sour %1").arg(drink);
            store.keepOwnDrink({name, {}, {}, QStringLiteral("2 oz (60 ml) gin"), {}});
            recipes.append(QJsonObject{{QStringLiteral("@type"), QStringLiteral("Recipe")},
                                       {QStringLiteral("name"), name},
                                       {QStringLiteral("recipeIngredient"),
                                        QJsonArray{QStringLiteral("2 oz (60 ml) rum")}}});
        }
    }
    recipes.append(QJsonObject{{QStringLiteral("@type"), QStringLiteral("Recipe")},
                               {QStringLiteral("name"), QStringLiteral("New One")}});
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("theirs.jsonld"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(QJsonDocument(QJsonObject{{QStringLiteral("@graph"), recipes}}).toJson());
    written.close();

    QVERIFY(driver::goTo(QStringLiteral("My Drinks")));
    core::FileDialog::setHandler([&file](const core::FileRequest&) { return file; });
    boxes_.answerWith(QMessageBox::No);
    button(*driver::openWindow(QStringLiteral("frmMyDrinks")), "cmdImport")->click();
    boxes_.answerWith(QMessageBox::Ok);
    core::FileDialog::setHandler({});
    QCOMPARE(boxes_.messages().size(), 2);
    const QString asked = boxes_.messages().first().prompt;
    QVERIFY2(asked.contains(QLatin1String("12 drinks or notes")) &&
                 asked.contains(QLatin1String("Sour 10")) &&
                 asked.contains(QLatin1String("and 2 more")) &&
                 !asked.contains(QLatin1String("Sour 11")),
             qPrintable(asked));
    // Kept as the user's, the twelve are not counted as imported.
    QVERIFY2(boxes_.messages().last().prompt.startsWith(
                 QLatin1String("Imported from the file: 1 drink, 0 favourites, 0 notes")),
             qPrintable(boxes_.messages().last().prompt));
    QCOMPARE(user::UserStore(user::UserStore::defaultPath())
                 .ownDrink(QStringLiteral("Sour 1"))
                 ->ingredients,
             QStringLiteral("2 oz (60 ml) gin"));
}

QTEST_MAIN(TestOwnDrinks)
#include "test_own_drinks.moc"
