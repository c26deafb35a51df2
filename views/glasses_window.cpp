#include "views/glasses_window.h"

#include "assets/assets.h"
#include "core/widgets.h"
#include "views/glassware_text.h"

#include <QLabel>
#include <QPushButton>

namespace views {

namespace {

constexpr int kGapBeforeClose = 8; // pixels between the paragraph's text and Close

QLabel* whiteLabel(QLabel* label)
{
    core::paintBackground(*label, Qt::white);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Created back to front, so that each control lies over the ones before it: the paragraph
// covers the top of the right-hand picture, which covers the strip where the pictures meet.
GlassesWindow::GlassesWindow()
    : stemware_(core::placed(new QLabel(this), "Image1", 0, 960, 6450, 6195)),
      title_(whiteLabel(core::placed(new QLabel(QStringLiteral("Glassware"), this), "Label1", 120,
                                     120, 3375, 495))),
      tumblers_(core::placed(new QLabel(this), "Image2", 6360, 840, 6450, 6285)),
      paragraph_(whiteLabel(
          core::placed(new QLabel(glasswareParagraph(), this), "Label2", 2880, 120, 8415, 855))),
      closeButton_(core::placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", 11280,
                                120, 1215, 375))
{
    setObjectName(QStringLiteral("frmGlasses"));
    setWindowTitle(QStringLiteral("Glassware"));
    core::makeFixedWindow(*this, core::pixelSize(12615, 7230));
    core::useDesignedFace(*this);
    core::closeOnEscape(*this);
    core::paintBackground(*this, Qt::white);
    core::centreOnScreen(*this);

    title_->setFont(core::sansSerif(24, QFont::Bold));
    paragraph_->setWordWrap(true);
    // The paragraph's label reaches under Close: its text wraps short of the button.
    const int underClose = paragraph_->geometry().right() - closeButton_->geometry().left() + 1;
    paragraph_->setContentsMargins(0, 0, underClose + kGapBeforeClose, 0);
    stemware_->setPixmap(assets::glasswareStemware(devicePixelRatioF()));
    tumblers_->setPixmap(assets::glasswareTumblers(devicePixelRatioF()));
    core::paintBackground(*closeButton_, Qt::white);
    closeButton_->setAutoDefault(true);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace views
