#include "views/license_text.h"

#include "core/text.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace views {

QString licenseText()
{
    // Built in from LICENSE itself (views/CMakeLists.txt), so the two cannot drift apart.
    QFile file(QStringLiteral(":/views/LICENSE"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // The file wraps its paragraphs and starts with the copyright line.
    QStringList paragraphs =
        QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\n\\s*\n")));
    paragraphs.removeFirst();
    for (QString& paragraph : paragraphs)
        paragraph = paragraph.simplified();
    paragraphs.removeAll(QString());
    const QString emptyLine = QString(core::kLineBreak) + core::kLineBreak;
    return paragraphs.join(emptyLine);
}

} // namespace views
