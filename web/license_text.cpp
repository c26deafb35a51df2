#include "web/license_text.h"

#include "core/text.h"

#include <QString>
#include <QStringView>

namespace web {

namespace {

// Line breaks are CR LF, like those in the drink database's stored texts.
constexpr QLatin1String crlf = core::kLineBreak;

// Headings and paragraphs in order; each paragraph is a single line.
// clang-format off
constexpr QStringView pieces[] = {
    u"GRANT OF LICENSE",
    u"Orvane grants you a non-exclusive, non-transferable license to install and use Tappolin, together with its drink database, on any computers that you own or use, free of charge. Orvane keeps the copyright and all other rights in the program and its data that this license does not expressly give to you.",
    u"You may copy Tappolin and pass copies on to others, provided that each copy is complete and unmodified, that it keeps all credits, copyright notices and this license, and that you charge nothing for it. You may not sell, rent or lease the program or its drink database, on their own or as part of another product, and you may not distribute modified copies of them.",
    u"LIMITED WARRANTY",
    u"Tappolin and its drink database are provided \"as is\", without warranty of any kind, express or implied, including any warranty of merchantability, of fitness for a particular purpose or of the accuracy of the recipes. The recipes are meant for adults of legal drinking age in the place where they live. Know your limits, never drink and drive, and drink responsibly.",
    u"To the fullest extent permitted by law, Orvane is not liable for any damages of any kind, whether direct, indirect, incidental or consequential, that arise from using or being unable to use the program or its data, even if Orvane has been told that such damages are possible. Because the program is free of charge, your only remedy if you are not satisfied with it is to stop using it and remove it from your computer.",
    u"OTHER PROVISIONS",
    u"This license is the whole agreement between you and Orvane about Tappolin and replaces any earlier understanding. If any part of it is found invalid or unenforceable, the remaining parts stay in full force. This license is governed by the laws of the Netherlands. It ends automatically if you break any of its terms; you must then stop using the program and destroy every copy of it in your possession.",
};
// clang-format on

} // namespace

// Pieces are separated by an empty line; nothing follows the last one.
QString licenseText()
{
    QString text;
    for (const QStringView piece : pieces) {
        if (!text.isEmpty())
            text.append(crlf).append(crlf);
        text.append(piece);
    }
    return text;
}

} // namespace web
