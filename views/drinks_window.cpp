#include "views/drinks_window.h"

#include "core/message_box.h"
#include "core/program_directory.h"
#include "core/runtime_error.h"
#include "core/selection.h"
#include "core/twips.h"
#include "core/widgets.h"
#include "db/query_runner.h"
#include "db/statements.h"
#include "views/breakable_text.h"
#include "views/glass_picture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace views {

namespace {
const QString kFreshTitle = QStringLiteral("Bourbon");
const QString kCrlf = QStringLiteral("\r\n");
} // namespace

DrinksWindow::DrinksWindow(db::Recordset& rstDrinks)
    : Label1(
          core::placed(new QLabel(QStringLiteral("Drinks:"), this), "Label1", 120, 120, 1455, 255)),
      lstDrinks(core::placed(new QListWidget(this), "lstDrinks", 120, 360, 2895, 3960)),
      lblTitle(core::placed(new QLabel(this), "lblTitle", 3120, 240, 6975, 495)),
      txtHowTo(core::placed(new QPlainTextEdit(this), "txtHowTo", 3120, 720, 5055, 3735)),
      imgGlass(core::placed(new QLabel(this), "imgGlass", 8400, 720, 1935, 2295)),
      cmdClose(core::placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", 8400, 4080,
                            1935, 375))
{
    setObjectName(QStringLiteral("frmDrinks"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(core::pixelSize(10455, 4605));

    lstDrinks->setUniformItemSizes(true);
    lblTitle->setFont(core::sansSerif(18, QFont::Bold));
    txtHowTo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtHowTo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    imgGlass->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTabOrder(lstDrinks, txtHowTo);
    setTabOrder(txtHowTo, cmdClose);
    lstDrinks->setFocus();

    connect(lstDrinks, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstDrinks_Click();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    load(rstDrinks);
}

void DrinksWindow::load(db::Recordset& rstDrinks)
{
    lblTitle->setText(kFreshTitle);
    txtHowTo->clear();
    imgGlass->clear();
    try {
        setWindowTitle(core::currentSelection().sOption + QStringLiteral(" Drinks"));
        setWindowIcon(QGuiApplication::windowIcon());
        lstDrinks->clear();
        rstDrinks.moveFirst();
        while (!rstDrinks.atEnd()) {
            lstDrinks->addItem(rstDrinks.field(QStringLiteral("Name")).asText());
            lstDrinks->item(lstDrinks->count() - 1)
                ->setData(Qt::UserRole, rstDrinks.field(QStringLiteral("ID")).asInt32());
            rstDrinks.moveNext();
        }
    } catch (const core::RuntimeError&) {
        // A missing result or a bad row ends the list quietly; the entries so far stay.
    }
}

void DrinksWindow::lstDrinks_Click()
{
    try {
        const qint32 drinkKey = lstDrinks->currentItem()->data(Qt::UserRole).toInt();
        const db::Recordset drink = modADODB::RunQuery(db::statements::drinkById(drinkKey));
        const QString name = drink.field(QStringLiteral("Name")).asText();
        qint16 glassKey = 0;
        if (drink.field(QStringLiteral("GlassID")).differsFromEmptyText())
            glassKey = drink.field(QStringLiteral("GlassID")).asInt16();
        const QString recipe = drink.field(QStringLiteral("Ingredients")).asJoinedText() + kCrlf +
                               kCrlf + drink.field(QStringLiteral("Notes")).asJoinedText();
        lblTitle->setText(name);
        txtHowTo->setPlainText(withBreakOpportunities(recipe));
        showGlass(glassKey);
    } catch (const core::RuntimeError& failure) {
        core::MessageBox::show({failure.description(), QString::number(failure.number()),
                                QMessageBox::NoIcon, QMessageBox::Ok});
    }
}

void DrinksWindow::showGlass(qint16 glassKey)
{
    if (glassKey < 1) {
        imgGlass->clear();
        return;
    }
    const db::Recordset glass = modADODB::RunQuery(db::statements::glassPicture(glassKey));
    const QString imgLoc = glass.field(QStringLiteral("ImgLoc")).asText();
    const QPixmap picture = loadGlassPicture(core::programDirectory(), imgLoc);
    imgGlass->setPixmap(picture);
    // Shown at its own size, from the same top-left corner.
    imgGlass->resize(picture.deviceIndependentSize().toSize());
}

} // namespace views
