#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace views {

// The application's title, its version and the licence agreement.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    AboutWindow();

private:
    QPlainTextEdit* licence_;
    QLabel* icon_;
    QPushButton* okButton_;
    QFrame* lineShadow_;
    QLabel* title_;
    QFrame* lineHighlight_;
    QLabel* version_;
};

} // namespace views
