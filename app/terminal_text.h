#pragma once

#include <QByteArray>
#include <QString>

namespace app {

// Text for a line on the terminal: names and reasons come from files and arguments the user
// was given, and a control character in them (an escape sequence) would act on the terminal
// instead of being read. Each is written as \xHH (\u{HHHH} above the first 256).
QByteArray terminalText(const QString& text);

} // namespace app
