#include "views/techniques_window.h"

#include "core/widgets.h"
#include "views/technique_texts.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace views {

namespace {
constexpr int kTechniques = 7;
} // namespace

TechniquesWindow::TechniquesWindow()
    : tabs_(core::placed(new QTabWidget(this), "SSTab1", 120, 120, 9525, 3255)),
      techniqueText_(core::placed(new QPlainTextEdit(this), "txtInfo", 360, 600, 9015, 2415)),
      closeButton_(core::placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", 8400,
                                3480, 1215, 375))
{
    setObjectName(QStringLiteral("frmTechniques"));
    setWindowTitle(QStringLiteral("Techniques"));
    core::makeFixedWindow(*this, core::pixelSize(9735, 3975));
    core::useDesignedFace(*this);
    core::closeOnEscape(*this);
    core::paintBackground(*this, Qt::white);
    core::centreOnScreen(*this);

    // All seven tabs in one row. The captions carry spaces of their own at both ends; with the
    // style's usual padding besides, the row would run past the bar, so it is kept small.
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; }"));
    tabs_->setUsesScrollButtons(false);
    tabs_->tabBar()->setExpanding(true);
    tabs_->setElideMode(Qt::ElideNone);
    // The pages stay empty: the one text box lies in front of the page area.
    for (int index = 0; index < kTechniques; ++index)
        tabs_->addTab(new QWidget, QStringLiteral("Tab %1").arg(index));
    techniqueText_->setReadOnly(true);
    techniqueText_->setTabChangesFocus(true);
    techniqueText_->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    techniqueText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    techniqueText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    techniqueText_->setFont(core::sansSerif(9.75));
    QPalette buttonFace = techniqueText_->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    techniqueText_->setPalette(buttonFace);
    techniqueText_->raise();
    core::paintBackground(*closeButton_, Qt::white);
    closeButton_->setAutoDefault(true);
    setTabOrder(tabs_, closeButton_);

    // A click on the tab already selected sets its text again, as a change of tab does.
    connect(tabs_, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == tabs_->currentIndex())
            onTabChosen();
    });
    connect(tabs_, &QTabWidget::currentChanged, this, &TechniquesWindow::onTabChosen);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    for (int index = 0; index < kTechniques; ++index)
        tabs_->setTabText(index, techniqueCaption(index));
    tabs_->setCurrentIndex(0);
    onTabChosen();
}

void TechniquesWindow::onTabChosen()
{
    techniqueText_->clear();
    techniqueText_->setPlainText(techniqueText(tabs_->currentIndex()));
}

} // namespace views
