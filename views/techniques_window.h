#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace views {

// A small guide to mixing techniques: one tab a technique, and one text box shared by all.
class TechniquesWindow : public QWidget
{
    Q_OBJECT

public:
    TechniquesWindow();

private:
    void onTabChosen();

    QTabWidget* tabs_;
    QPlainTextEdit* techniqueText_;
    QPushButton* closeButton_;
};

} // namespace views
