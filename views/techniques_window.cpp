#include "views/techniques_window.h"

#include "core/widgets.h"
#include "views/technique_texts.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

namespace views {

namespace {
constexpr int kTechniques = 7;
} // namespace

TechniquesWindow::TechniquesWindow()
    : SSTab1(core::placed(new QTabWidget(this), "SSTab1", 120, 120, 9525, 3255)),
      txtInfo(core::placed(new QPlainTextEdit(this), "txtInfo", 360, 600, 9015, 2415)),
      cmdClose(core::placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", 8400, 3480,
                            1215, 375))
{
    setObjectName(QStringLiteral("frmTechniques"));
    setWindowTitle(QStringLiteral("Techniques"));
    core::makeFixedWindow(*this, core::pixelSize(9735, 3975));
    core::paintBackground(*this, Qt::white);
    core::centreOnScreen(*this);

    // All seven tabs in one row, in the small default size the captions were written for.
    SSTab1->tabBar()->setFont(core::sansSerif(8));
    SSTab1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 2px; }"));
    SSTab1->setUsesScrollButtons(false);
    SSTab1->tabBar()->setExpanding(true);
    SSTab1->setElideMode(Qt::ElideNone);
    // The pages stay empty: the one text box lies in front of the page area.
    for (int index = 0; index < kTechniques; ++index)
        SSTab1->addTab(new QWidget, QStringLiteral("Tab %1").arg(index));
    txtInfo->setReadOnly(true);
    txtInfo->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    txtInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtInfo->setFont(core::sansSerif(9.75));
    QPalette buttonFace = txtInfo->palette();
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    txtInfo->setPalette(buttonFace);
    txtInfo->raise();
    setTabOrder(SSTab1, cmdClose);

    // A click on the tab already selected sets its text again, as a change of tab does.
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this](int index) {
        if (index == SSTab1->currentIndex())
            SSTab1_Click();
    });
    connect(SSTab1, &QTabWidget::currentChanged, this, &TechniquesWindow::SSTab1_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    setWindowIcon(QGuiApplication::windowIcon());
    for (int index = 0; index < kTechniques; ++index)
        SSTab1->setTabText(index, techniqueCaption(index));
    SSTab1->setCurrentIndex(0);
    SSTab1_Click();
}

void TechniquesWindow::SSTab1_Click()
{
    txtInfo->clear();
    txtInfo->setPlainText(techniqueText(SSTab1->currentIndex()));
}

} // namespace views
