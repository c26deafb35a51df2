#include "web/links.h"

#include <QDesktopServices>
#include <QUrl>

namespace modOrvane {

QString recommendationsAddress()
{
    return QLatin1String(kSiteAddress) + QStringLiteral("software/Tappolin/");
}

QString supportAddress()
{
    return QLatin1String(kSiteAddress) + QStringLiteral("~redirectSupport.cfm?prod=") +
           QStringLiteral("Tappolin");
}

void OpenWebPage(const QString& address)
{
    // Whether a browser starts is the desktop's business; the program carries on either way.
    QDesktopServices::openUrl(QUrl(address));
}

void OpenSupportPage()
{
    OpenWebPage(supportAddress());
}

} // namespace modOrvane
