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
    QLabel* Image1;
    QLabel* Label1;
    QLabel* Image2;
    QLabel* Label2;
    QPushButton* cmdClose;
};

} // namespace views
