#include "views/drinks_window.h"

#include "core/message_box.h"
#include "core/runtime_error.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets.h"
#include "db/drink_queries.h"
#include "views/breakable_text.h"
#include "views/glass_picture.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <utility>

namespace views {

namespace {
const QString kFreshTitle = QStringLiteral("Bourbon");
} // namespace

DrinksWindow::DrinksWindow(const db::Connection& drinks, const QString& programDirectory,
                           const QString& caption, db::Recordset result, const QWidget& owner)
    : drinks_(drinks), programDirectory_(programDirectory),
      listCaption_(
          core::placed(new QLabel(QStringLiteral("Drinks:"), this), "Label1", 120, 120, 1455, 255)),
      drinkList_(core::placed(new QListWidget(this), "lstDrinks", 120, 360, 2895, 3960)),
      drinkName_(core::placed(new QLabel(this), "lblTitle", 3120, 240, 6975, 495)),
      recipe_(core::placed(new BreakableTextBox(this), "txtHowTo", 3120, 720, 5055, 3735)),
      glassPicture_(core::placed(new QLabel(this), "imgGlass", 8400, 720, 1935, 2295)),
      closeButton_(core::placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", 8400,
                                4080, 1935, 375))
{
    setObjectName(QStringLiteral("frmDrinks"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(core::pixelSize(10455, 4605));
    core::centreOn(*this, owner);
    core::useDesignedFace(*this);
    core::closeOnEscape(*this);

    drinkList_->setUniformItemSizes(true);
    drinkName_->setFont(core::sansSerif(18, QFont::Bold));
    drinkName_->setTextFormat(Qt::PlainText);
    recipe_->setTabChangesFocus(true);
    recipe_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A recipe longer than the box shows a scroll bar; one that fits looks as designed.
    recipe_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    closeButton_->setAutoDefault(true);
    glassPicture_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTabOrder(drinkList_, recipe_);
    setTabOrder(recipe_, closeButton_);
    drinkList_->setFocus();

    connect(drinkList_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            onDrinkPicked();
    });
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    load(caption, std::move(result));
}

void DrinksWindow::load(const QString& caption, db::Recordset result)
{
    drinkName_->setText(kFreshTitle);
    recipe_->clear();
    glassPicture_->clear();
    setWindowTitle(caption + QStringLiteral(" Drinks"));
    fillList(result);
    // A list that never had a current entry makes its first one current when it gets the
    // focus, which would look that drink up unasked; setting "no entry" counts as set.
    drinkList_->setCurrentIndex(QModelIndex());
}

void DrinksWindow::fillList(db::Recordset& result)
{
    drinkList_->clear();
    if (result.isNothing())
        return; // the runner has shown the failure: the list stays empty
    try {
        result.moveFirst();
        while (!result.atEnd()) {
            drinkList_->addItem(result.field(QStringLiteral("Name")).asText());
            drinkList_->item(drinkList_->count() - 1)
                ->setData(kDrinkKeyRole, result.field(QStringLiteral("ID")).asInt32());
            result.moveNext();
        }
    } catch (const core::RuntimeError&) {
        // A bad row ends the list quietly; the entries so far stay.
    }
}

void DrinksWindow::onDrinkPicked()
{
    try {
        const qint32 drinkKey = drinkList_->currentItem()->data(kDrinkKeyRole).toInt();
        const db::Recordset drink = db::runQuery(drinks_, db::queries::drinkByKey(drinkKey));
        if (drink.isNothing())
            return; // the runner has shown the failure
        const QString name = drink.field(QStringLiteral("Name")).asText();
        qint16 glassKey = 0;
        if (drink.field(QStringLiteral("GlassID")).differsFromEmptyText())
            glassKey = drink.field(QStringLiteral("GlassID")).asInt16();
        const QString recipe = drink.field(QStringLiteral("Ingredients")).asJoinedText() +
                               core::kLineBreak + core::kLineBreak +
                               drink.field(QStringLiteral("Notes")).asJoinedText();
        drinkName_->setText(name);
        recipe_->showText(recipe);
        showGlass(glassKey);
    } catch (const core::RuntimeError& failure) {
        core::MessageBox::show({failure.description(), QString::number(failure.number()),
                                QMessageBox::NoIcon, QMessageBox::Ok});
    }
}

void DrinksWindow::showGlass(qint16 glassKey)
{
    if (glassKey < 1) {
        glassPicture_->clear();
        return;
    }
    const db::Recordset glass = db::runQuery(drinks_, db::queries::glassPicture(glassKey));
    if (glass.isNothing())
        return; // the runner has shown the failure
    const QString imgLoc = glass.field(QStringLiteral("ImgLoc")).asText();
    const QPixmap picture = loadGlassPicture(programDirectory_, imgLoc);
    glassPicture_->setPixmap(picture);
    // Shown at its own size, from the same top-left corner.
    glassPicture_->resize(picture.deviceIndependentSize().toSize());
}

} // namespace views
