#pragma once

#include "core/message_box.h"

#include <QList>

// Answers every message box with OK while it lives, and keeps what each box said.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QList<core::Message>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

private:
    QList<core::Message> messages_;
};
