#include "support/main_window_driver.h"

#include "app/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace driver {

app::MainWindow& mainWindow()
{
    return *app::windows().main.window();
}

bool choose(int index)
{
    auto* options = mainWindow().findChild<QComboBox*>(QStringLiteral("cmbOptions"));
    if (index < 0 || index >= options->count()) {
        qWarning("the option list has no entry %d", index);
        return false;
    }
    options->setCurrentIndex(index);
    emit options->activated(index);
    return true;
}

bool choose(const QString& option)
{
    const int index =
        mainWindow().findChild<QComboBox*>(QStringLiteral("cmbOptions"))->findText(option);
    if (index < 0) {
        qWarning("the option list has no entry \"%s\"", qPrintable(option));
        return false;
    }
    return choose(index);
}

void pressGo()
{
    QTest::mouseClick(mainWindow().findChild<QPushButton*>(QStringLiteral("cmdGo")),
                      Qt::LeftButton);
}

bool goTo(const QString& option)
{
    if (!choose(option))
        return false;
    pressGo();
    return true;
}

QWidget* openWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

void whenDialogShows(const std::function<void(QWidget&)>& answer)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->deleteLater();
            timer->stop();
            answer(*dialog);
        }
    });
    timer->start(20);
}

} // namespace driver
