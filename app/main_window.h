#pragma once

#include "core/form.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {

// The main window: title artwork, the option box, the search box and Go. Choosing an option
// records it as the current selection; Go dispatches that selection.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    MainWindow();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void fillOptions();
    void addCategories(const QString& statement, qint32 itemDataOffset);
    void EnableFind(bool enabled);
    void cmbOptions_Click();
    void cmdGo_Click();
    void dispatch();
    void dispatchByText(const QString& option);

    QLabel* Image1;
    QComboBox* cmbOptions;
    QLineEdit* txtFind;
    QPushButton* cmdGo;
};

core::Form<MainWindow>& frmMain();

} // namespace app
