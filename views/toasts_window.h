#pragma once

#include "db/recordset.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace views {

// Shows every toast of one category as one centred, scrolling text under the category's name.
class ToastsWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ToastsWindow(db::Recordset& rstToasts);

    // Shows a new result as a fresh load would.
    void load(db::Recordset& rstToasts);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPlainTextEdit* txtToasts;
    QLabel* lblTitle;
};

} // namespace views
