#pragma once

#include <QtPlugin>
#include <functional>

class QPagedPaintDevice;
class QString;
class QWidget;

namespace views {

// Printing through the desktop's print dialog, in a plugin the program loads on the first
// Print: Qt Print Support (and the print system it brings) stays out of start-up.
class RecipePrinter
{
public:
    virtual ~RecipePrinter() = default;

    // Shows the print dialog for the document; on OK, paint draws it on the printer.
    // False when the user cancelled.
    virtual bool print(QWidget* parent, const QString& documentName,
                       const std::function<void(QPagedPaintDevice&)>& paint) = 0;
};

// Loads the plugin beside the program; null, with the reason in error, when it cannot.
RecipePrinter* loadRecipePrinter(QString* error);

} // namespace views

#define TAPPOLIN_RECIPE_PRINTER_IID "example.orvane.Tappolin.RecipePrinter/1"
Q_DECLARE_INTERFACE(views::RecipePrinter, TAPPOLIN_RECIPE_PRINTER_IID)
