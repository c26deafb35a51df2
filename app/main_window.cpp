#include "app/main_window.h"

#include "assets/assets.h"
#include "core/message_box.h"
#include "core/runtime_error.h"
#include "core/selection.h"
#include "core/twips.h"
#include "core/widgets.h"
#include "db/query_runner.h"
#include "db/statements.h"
#include "update/drink_list_update.h"
#include "views/forms.h"
#include "web/browser_form.h"
#include "web/forms.h"
#include "web/links.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace app {

namespace {

// Item data of the option list: 0 for fixed entries, empty entries and headings; a drink
// category's key; 10000 + a toast category's key.
constexpr qint32 kToastCategoryBase = 10000;

const QString kQuickFind = QStringLiteral("Quick Find");

} // namespace

MainWindow::MainWindow()
    : Image1(core::placed(new QLabel(this), "Image1", 0, 0, 10155, 5745)),
      cmbOptions(core::placed(new QComboBox(this), "cmbOptions", 360, 4560, 2415, 315)),
      txtFind(core::placed(new QLineEdit(this), "txtFind", 3000, 4560, 1935, 285)),
      cmdGo(
          core::placed(new QPushButton(QStringLiteral("Go"), this), "cmdGo", 5160, 4560, 735, 375))
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Orvane Tappolin's Duvud"));
    // Every other window takes its icon from the main window, through the application.
    QGuiApplication::setWindowIcon(assets::programIcon());
    setWindowIcon(QGuiApplication::windowIcon());
    core::makeFixedWindow(*this, core::pixelSize(10170, 5730));
    core::paintBackground(*this, Qt::black);
    core::centreOnScreen(*this);

    Image1->setPixmap(assets::titlePicture());
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cmbOptions->setEditable(true);
    // Typing in the option box chooses nothing, not even on Enter or on leaving the box:
    // Go acts on the entry chosen last from the list.
    cmbOptions->setInsertPolicy(QComboBox::NoInsert);
    cmbOptions->setCompleter(nullptr);
    disconnect(cmbOptions->lineEdit(), &QLineEdit::returnPressed, cmbOptions, nullptr);
    disconnect(cmbOptions->lineEdit(), &QLineEdit::editingFinished, cmbOptions, nullptr);
    cmbOptions->setEditText(QStringLiteral("cmbOptions"));
    cmdGo->setAutoDefault(false);
    setTabOrder(cmbOptions, txtFind);
    setTabOrder(txtFind, cmdGo);

    connect(cmbOptions, &QComboBox::activated, this, &MainWindow::cmbOptions_Click);
    connect(cmdGo, &QPushButton::clicked, this, &MainWindow::cmdGo_Click);

    fillOptions();
}

void MainWindow::fillOptions()
{
    EnableFind(false);
    cmbOptions->addItems({kQuickFind, QStringLiteral("Techniques"), QStringLiteral("Glassware"),
                          QStringLiteral("Measurements"), QString(),
                          QStringLiteral("-- DRINKS --")});
    addCategories(db::statements::drinkCategories(), 0);
    cmbOptions->addItems({QString(), QStringLiteral("-- TOASTS --")});
    addCategories(db::statements::toastCategories(), kToastCategoryBase);
    cmbOptions->addItems({QString(), QStringLiteral("Update Drink List"),
                          QStringLiteral("Tappolin Recommends"), QStringLiteral("Web Help"),
                          QStringLiteral("About")});
    // Selecting by program counts as the user's choice.
    cmbOptions->setCurrentIndex(0);
    cmbOptions_Click();
}

void MainWindow::addCategories(const QString& statement, qint32 itemDataOffset)
{
    db::Recordset categories = modADODB::RunQuery(statement);
    try {
        categories.moveFirst();
        while (!categories.atEnd()) {
            cmbOptions->addItem(categories.field(QStringLiteral("Category")).asText());
            // The sum is formed before the conversion, as a number of its own.
            const qint64 key =
                qint64{categories.field(QStringLiteral("ID")).asInt32()} + itemDataOffset;
            if (key > std::numeric_limits<qint32>::max())
                throw core::RuntimeError::overflow();
            cmbOptions->setItemData(cmbOptions->count() - 1, static_cast<qint32>(key));
            categories.moveNext();
        }
    } catch (const core::RuntimeError&) {
        // The runner has reported a failed statement; a bad row ends its group. The rest of
        // the list is built all the same, so that the reference windows still work.
    }
}

void MainWindow::EnableFind(bool enabled)
{
    txtFind->setEnabled(enabled);
    QPalette colours = txtFind->palette();
    colours.setColor(QPalette::Base, enabled ? Qt::white : Qt::black);
    txtFind->setPalette(colours);
}

void MainWindow::cmbOptions_Click()
{
    core::CurrentSelection& selection = core::currentSelection();
    selection.sOption = cmbOptions->currentText();
    EnableFind(false);
    if (selection.sOption.isEmpty()) {
        cmdGo->setEnabled(false);
    } else {
        cmdGo->setEnabled(true);
        selection.lOptionID = cmbOptions->currentData().toInt();
    }
    if (selection.sOption == kQuickFind)
        EnableFind(true);
}

void MainWindow::cmdGo_Click()
{
    try {
        dispatch();
    } catch (const core::RuntimeError& failure) {
        core::MessageBox::show({failure.description(), QString::number(failure.number()),
                                QMessageBox::Critical, QMessageBox::Ok});
    }
}

void MainWindow::dispatch()
{
    const qint32 optionId = core::currentSelection().lOptionID;
    if (optionId <= 0) {
        dispatchByText(core::currentSelection().sOption);
    } else if (optionId < kToastCategoryBase) {
        views::frmDrinks().rstDrinks =
            modADODB::RunQuery(db::statements::drinksInCategory(optionId));
        views::frmDrinks().show();
    } else {
        const qint32 categoryId = optionId - kToastCategoryBase;
        views::frmToasts().rstToasts =
            modADODB::RunQuery(db::statements::toastsInCategory(categoryId));
        views::frmToasts().show();
    }
}

void MainWindow::dispatchByText(const QString& option)
{
    if (option == kQuickFind) {
        views::frmDrinks().rstDrinks =
            modADODB::RunQuery(db::statements::drinksNamed(), {txtFind->text()});
        views::frmDrinks().show();
    } else if (option == QLatin1String("Glassware")) {
        views::frmGlasses().show();
    } else if (option == QLatin1String("Techniques")) {
        views::frmTechniques().show();
    } else if (option == QLatin1String("Measurements")) {
        views::frmMeasurements().show();
    } else if (option == QLatin1String("Tappolin Recommends")) {
        web::frmBrowser().show(modOrvane::recommendationsAddress());
    } else if (option == QLatin1String("Web Help")) {
        modOrvane::OpenSupportPage();
    } else if (option == QLatin1String("About")) {
        web::frmAbout().show();
    } else if (option == QStringLiteral("Update Drink List")) {
        update::UpdateDrinkList(this);
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    modADODB::CloseDatabase();
    QWidget::closeEvent(event);
}

core::Form<MainWindow>& frmMain()
{
    static core::Form<MainWindow> form;
    return form;
}

} // namespace app
