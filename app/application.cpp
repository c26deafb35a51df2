#include "app/application.h"

#include "core/app_identity.h"
#include "core/message_box.h"
#include "core/runtime_error.h"

namespace app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        tellOf(failure);
    }
    return false;
}

void Application::tellOf(const std::exception& failure)
{
    const auto* described = dynamic_cast<const core::RuntimeError*>(&failure);
    const QString what =
        described != nullptr ? described->description() : QString::fromLocal8Bit(failure.what());
    core::MessageBox::show({QStringLiteral("What you asked for could not be done: %1").arg(what),
                            QString::fromLatin1(core::kApplicationTitle), QMessageBox::Warning,
                            QMessageBox::Ok});
}

} // namespace app
