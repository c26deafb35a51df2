#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace web {

// The application's title, its version and the licence agreement.
class AboutWindow : public QDialog
{
    Q_OBJECT

public:
    AboutWindow();

private:
    QPlainTextEdit* txtLicense;
    QLabel* picIcon;
    QPushButton* cmdOK;
    QFrame* lineShadow;
    QLabel* lblTitle;
    QFrame* lineHighlight;
    QLabel* lblVersion;
};

} // namespace web
