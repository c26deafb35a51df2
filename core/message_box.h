#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

namespace core {

struct Message
{
    QString prompt;
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
};

// Every message box of the program goes through here, so that tests can answer the boxes
// without a modal loop. Without a handler the real modal box is shown.
class MessageBox
{
public:
    using Handler = std::function<QMessageBox::StandardButton(const Message&)>;

    static QMessageBox::StandardButton show(const Message& message);

    // Answers every following box with the handler instead of showing it; an empty handler
    // restores the real boxes.
    static void setHandler(Handler handler);
};

} // namespace core
