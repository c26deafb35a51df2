#include "views/glasses_window.h"

#include "assets/assets.h"
#include "core/widgets.h"
#include "views/glassware_text.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace views {

namespace {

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
    : Image1(core::placed(new QLabel(this), "Image1", 0, 960, 6450, 6195)),
      Label1(whiteLabel(core::placed(new QLabel(QStringLiteral("Glassware"), this), "Label1", 120,
                                     120, 3375, 495))),
      Image2(core::placed(new QLabel(this), "Image2", 6360, 840, 6450, 6285)),
      Label2(whiteLabel(
          core::placed(new QLabel(glasswareParagraph(), this), "Label2", 2880, 120, 8415, 855))),
      cmdClose(core::placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", 11280, 120,
                            1215, 375))
{
    setObjectName(QStringLiteral("frmGlasses"));
    setWindowTitle(QStringLiteral("Glassware"));
    core::makeFixedWindow(*this, core::pixelSize(12615, 7230));
    core::paintBackground(*this, Qt::white);

    Label1->setFont(core::sansSerif(24, QFont::Bold));
    // The paragraph is set in the small default size it was written for; should the system's
    // face run longer than the designed box, the box grows down over the picture's blank top.
    Label2->setFont(core::sansSerif(8));
    Label2->setWordWrap(true);
    Label2->resize(Label2->width(),
                   std::max(Label2->height(), Label2->heightForWidth(Label2->width())));
    Image1->setPixmap(assets::glasswareStemware());
    Image2->setPixmap(assets::glasswareTumblers());
    core::paintBackground(*cmdClose, Qt::white);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    setWindowIcon(QGuiApplication::windowIcon());
}

} // namespace views
