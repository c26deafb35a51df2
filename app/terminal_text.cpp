#include "app/terminal_text.h"

namespace app {

QByteArray terminalText(const QString& text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        const bool control = code < 0x20 || (code >= 0x7f && code < 0xa0) ||
                             character.category() == QChar::Other_Format || code == 0x2028 ||
                             code == 0x2029;
        if (!control)
            shown += character;
        else if (code < 0x100)
            shown += QStringLiteral("\\x%1").arg(code, 2, 16, QLatin1Char('0'));
        else
            shown += QStringLiteral("\\u{%1}").arg(code, 4, 16, QLatin1Char('0'));
    }
    return shown.toLocal8Bit();
}

} // namespace app
