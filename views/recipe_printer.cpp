#include "views/recipe_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

namespace views {

RecipePrinter* loadRecipePrinter(QString* error)
{
    // Loaded once and kept: a plugin is unloaded only when the program ends.
    static QPluginLoader loader(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tappolin-print.so")));
    auto* printer = qobject_cast<RecipePrinter*>(loader.instance());
    if (!printer && error)
        *error = loader.errorString();
    return printer;
}

} // namespace views
