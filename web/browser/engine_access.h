#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace web {

// Why the web engine must not start for this user, or an empty text when it may. The engine
// runs web pages in a sandbox that refuses the administrator account, and ends the whole
// process when asked to start there; an administrator who has turned the sandbox off
// explicitly (QTWEBENGINE_DISABLE_SANDBOX=1, or --no-sandbox among the engine's flags) has
// chosen to run it unprotected, and gets the pages.
QString engineRefusal(uint userId, const QProcessEnvironment& environment);

} // namespace web
