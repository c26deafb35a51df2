#include "web/browser/engine_access.h"

namespace web {

QString engineRefusal(uint userId, const QProcessEnvironment& environment)
{
    constexpr uint kAdministrator = 0;
    const bool sandboxTurnedOff =
        environment.value(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX")) == QLatin1String("1") ||
        environment.value(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts)
            .contains(QLatin1String("--no-sandbox"));
    if (userId != kAdministrator || sandboxTurnedOff)
        return {};
    return QStringLiteral("Web pages are not shown to the administrator account (root), "
                          "for the safety of the whole system.\n\n"
                          "Start the program as an ordinary user to see this page.");
}

} // namespace web
