#include "views/toasts_text.h"

#include "core/text.h"

namespace views {

QString toastsText(db::Recordset& toasts)
{
    const QString crlf = QString(core::kLineBreak);
    const QString separatorBlock = crlf + crlf + QString(36, QLatin1Char('=')) + crlf + crlf;
    QString text = crlf;
    toasts.moveFirst();
    while (!toasts.atEnd()) {
        text += toasts.field(QStringLiteral("Toast")).asJoinedText();
        text += separatorBlock;
        toasts.moveNext();
    }
    return text;
}

} // namespace views
