#include "core/saved_files.h"

#include <QFile>
#include <sys/stat.h>

namespace core {

QString fileNameFrom(const QString& text)
{
    QString name;
    name.reserve(text.size());
    for (const QChar character : text) {
        const bool separator = character == u'/' || character == u'\\';
        if (character.category() == QChar::Other_Control)
            continue;
        name += separator ? u'-' : character;
    }
    while (name.startsWith(u'.') || name.startsWith(u' '))
        name.remove(0, 1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("untitled") : name;
}

QString cannotReplace(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || S_ISREG(status.st_mode))
        return {};
    return S_ISDIR(status.st_mode) ? QStringLiteral("it is a folder")
                                   : QStringLiteral("it is not a plain file");
}

} // namespace core
