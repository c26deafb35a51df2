#include "views/toasts_text.h"

namespace views {

namespace {

constexpr QChar kLineInParagraph = QChar::LineSeparator;
constexpr QLatin1Char kParagraphEnd('\n');

// A toast's own line breaks, in whichever form it holds them, kept inside its paragraph.
QString linesHeldTogether(QString toast)
{
    toast.replace(QLatin1String("\r\n"), QString(kLineInParagraph));
    for (const QChar paragraphBreak :
         {QChar(u'\r'), QChar(u'\n'), QChar(QChar::ParagraphSeparator)})
        toast.replace(paragraphBreak, kLineInParagraph);
    return toast;
}

} // namespace

QString toastsText(db::Recordset& toasts)
{
    const QString separatorBlock = QString(2, kLineInParagraph) + QString(36, QLatin1Char('=')) +
                                   kLineInParagraph + kParagraphEnd;
    QString text(kParagraphEnd);
    toasts.moveFirst();
    while (!toasts.atEnd()) {
        text += linesHeldTogether(toasts.field(QStringLiteral("Toast")).asJoinedText());
        text += separatorBlock;
        toasts.moveNext();
    }
    return text;
}

} // namespace views
