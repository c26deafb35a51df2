#include "web/links.h"

#include "core/app_identity.h"
#include "core/message_box.h"

#include <QDesktopServices>
#include <QUrl>

namespace web {

QString recommendationsAddress()
{
    return QLatin1String(kSiteAddress) + QStringLiteral("software/Tappolin/");
}

QString supportAddress()
{
    return QLatin1String(kSiteAddress) + QStringLiteral("~redirectSupport.cfm?prod=") +
           QStringLiteral("Tappolin");
}

void openWebPage(const QString& address)
{
    // The desktop says only whether a browser could be started; when none could, the user
    // learns where the page is rather than seeing nothing happen.
    if (QDesktopServices::openUrl(QUrl(address)))
        return;
    core::MessageBox::show({QStringLiteral("No web browser could be started to open the page"
                                           "\r\n%1\r\n\r\nOpen it in a web browser yourself.")
                                .arg(address),
                            QString::fromLatin1(core::kApplicationTitle), QMessageBox::Information,
                            QMessageBox::Ok});
}

void openSupportPage()
{
    openWebPage(supportAddress());
}

} // namespace web
