#include "web/browser_form.h"

#include "core/form.h"
#include "core/runtime_error.h"
#include "web/browser/browser_module.h"
#include "web/links.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace web {

namespace {

CreateBrowserWindow browserFactory()
{
    static QLibrary module(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tappolin_browser")));
    const auto create = reinterpret_cast<CreateBrowserWindow>(module.resolve(kCreateBrowserWindow));
    if (create == nullptr)
        throw core::RuntimeError::libraryLoad(module.errorString());
    return create;
}

} // namespace

void BrowserForm::show()
{
    if (window_) {
        core::bringToFront(*window_);
        return;
    }
    if (sURL.isEmpty())
        sURL = QLatin1String(kSiteAddress);
    window_ = browserFactory()(sURL);
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->show();
}

BrowserForm& frmBrowser()
{
    static BrowserForm form;
    return form;
}

} // namespace web
