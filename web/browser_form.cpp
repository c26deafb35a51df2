#include "web/browser_form.h"

#include "web/links.h"

#include <QCoreApplication>
#include <QWidget>
#include <memory>

namespace web {

BrowserProcess& BrowserForm::show(const QString& address, const QWidget* owner)
{
    if (window_) {
        window_->bringToFront();
        return *window_;
    }
    auto loaded = std::make_unique<BrowserProcess>(
        address.isEmpty() ? QString::fromLatin1(kSiteAddress) : address,
        owner != nullptr ? owner->frameGeometry() : QRect());
    // Ends with the application at the latest, which takes the window with it.
    loaded->setParent(QCoreApplication::instance());
    window_ = loaded.release();
    return *window_;
}

BrowserForm& browserWindow()
{
    static BrowserForm form;
    return form;
}

} // namespace web
