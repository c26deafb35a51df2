// The print plugin: the desktop's print dialog and the printer, in Qt Print Support, which
// only this plugin links.

#include "views/recipe_printer.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrinter>

namespace views {

class PrintPlugin : public QObject, public RecipePrinter
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TAPPOLIN_RECIPE_PRINTER_IID)
    Q_INTERFACES(views::RecipePrinter)

public:
    bool print(QWidget* parent, const QString& documentName,
               const std::function<void(QPagedPaintDevice&)>& paint) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(documentName);
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        paint(printer);
        return true;
    }
};

} // namespace views

#include "print_plugin.moc"
