#pragma once

#include "db/recordset.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace views {

// Lists the drinks of one result; for the drink picked, shows its name, recipe and glass.
class DrinksWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DrinksWindow(db::Recordset& rstDrinks);

    // Shows a new result as a fresh load would: caption, list, and the drink area cleared.
    void load(db::Recordset& rstDrinks);

private:
    void lstDrinks_Click();
    void showGlass(qint16 glassKey);

    QLabel* Label1;
    QListWidget* lstDrinks;
    QLabel* lblTitle;
    QPlainTextEdit* txtHowTo;
    QLabel* imgGlass;
    QPushButton* cmdClose;
};

} // namespace views
