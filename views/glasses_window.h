#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace views {

// The glassware chart: two illustrations of drinking glasses under a title and a paragraph.
class GlassesWindow : public QWidget
{
    Q_OBJECT

public:
    GlassesWindow();

private:
    QLabel* stemware_;
    QLabel* title_;
    QLabel* tumblers_;
    QLabel* paragraph_;
    QPushButton* closeButton_;
};

} // namespace views
