#include "support/message_recorder.h"

MessageRecorder::MessageRecorder()
{
    core::MessageBox::setHandler([this](const core::Message& message) {
        messages_.append(message);
        return answer_;
    });
}

MessageRecorder::~MessageRecorder()
{
    core::MessageBox::setHandler({});
}
