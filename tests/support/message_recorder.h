#pragma once

#include "core/message_box.h"

#include <QList>

// Answers every message box while it lives (with OK unless told otherwise), and keeps what
// each box said.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QList<core::Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }
    // The button every following box is answered with; OK unless set.
    void answerWith(QMessageBox::StandardButton answer) { answer_ = answer; }

private:
    QList<core::Message> messages_;
    QMessageBox::StandardButton answer_ = QMessageBox::Ok;
};
