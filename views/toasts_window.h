#pragma once

#include "db/recordset.h"

#include <QWidget>

class QLabel;

namespace views {

class BreakableTextBox;

// Shows every toast of one category as one centred, scrolling text under the category's name.
class ToastsWindow : public QWidget
{
    Q_OBJECT

public:
    ToastsWindow(const QString& caption, db::Recordset result);

    // Shows a new result as a fresh load would.
    void load(const QString& caption, db::Recordset result);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    BreakableTextBox* toasts_;
    QLabel* caption_;
};

} // namespace views
