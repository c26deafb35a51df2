#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace views {

// The chart of bar measures and their equivalents in ounces and millilitres.
class MeasurementsWindow : public QWidget
{
    Q_OBJECT

public:
    MeasurementsWindow();

private:
    QLabel* title_;
    QPushButton* closeButton_;
    QLabel* chart_;
};

} // namespace views
