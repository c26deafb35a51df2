#pragma once

#include "db/recordset.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace views {

class BreakableTextBox;

// The role of each list entry's drink key.
inline constexpr int kDrinkKeyRole = Qt::UserRole;

// Lists the drinks of one result; for the drink picked, looks up its name, recipe and glass
// on the drink database and shows them, with the glass picture from the program's folder.
class DrinksWindow : public QWidget
{
    Q_OBJECT

public:
    // Opens centred on owner, the window it was opened from.
    DrinksWindow(const db::Connection& drinks, const QString& programDirectory,
                 const QString& caption, db::Recordset result, const QWidget& owner);

    // Shows a new result as a fresh load would: caption, list, and the drink area cleared.
    void load(const QString& caption, db::Recordset result);

private:
    void fillList(db::Recordset& result);
    void onDrinkPicked();
    void showGlass(qint16 glassKey);

    const db::Connection& drinks_;
    QString programDirectory_;

    QLabel* listCaption_;
    QListWidget* drinkList_;
    QLabel* drinkName_;
    BreakableTextBox* recipe_;
    QLabel* glassPicture_;
    QPushButton* closeButton_;
};

} // namespace views
