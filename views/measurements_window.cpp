#include "views/measurements_window.h"

#include "assets/assets.h"
#include "core/widgets.h"

#include <QLabel>
#include <QPushButton>

namespace views {

MeasurementsWindow::MeasurementsWindow()
    : title_(core::placed(new QLabel(QStringLiteral("Measurements"), this), "Label1", 120, 120,
                          3975, 495)),
      closeButton_(core::placed(new QPushButton(QStringLiteral("&Close"), this), "cmdClose", 6840,
                                120, 1215, 375)),
      chart_(core::placed(new QLabel(this), "Image1", 120, 840, 8085, 6315))
{
    setObjectName(QStringLiteral("frmMeasurements"));
    // Sizable, but nothing follows the size: the chart stays at the top left.
    resize(core::pixelSize(8340, 7230));
    core::useDesignedFace(*this);
    core::closeOnEscape(*this);
    core::paintBackground(*this, Qt::white);
    core::centreOnScreen(*this);

    title_->setFont(core::sansSerif(24, QFont::Bold));
    core::paintBackground(*title_, Qt::white);
    core::paintBackground(*closeButton_, Qt::white);
    closeButton_->setAutoDefault(true);
    chart_->setPixmap(assets::measurementsChart(devicePixelRatioF()));
    chart_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(closeButton_, &QPushButton::clicked, this, &QWidget::close);

    setWindowTitle(QStringLiteral("Measurements"));
}

} // namespace views
