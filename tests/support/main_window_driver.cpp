#include "support/main_window_driver.h"

#include "app/windows.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace driver {

app::MainWindow& mainWindow()
{
    return *app::windows().main.window();
}

void choose(int index)
{
    auto* options = mainWindow().findChild<QComboBox*>(QStringLiteral("cmbOptions"));
    options->setCurrentIndex(index);
    emit options->activated(index);
}

void choose(const QString& option)
{
    const int index =
        mainWindow().findChild<QComboBox*>(QStringLiteral("cmbOptions"))->findText(option);
    QVERIFY2(index >= 0, qPrintable(option));
    choose(index);
}

void pressGo()
{
    QTest::mouseClick(mainWindow().findChild<QPushButton*>(QStringLiteral("cmdGo")),
                      Qt::LeftButton);
}

void goTo(const QString& option)
{
    choose(option);
    pressGo();
}

} // namespace driver
