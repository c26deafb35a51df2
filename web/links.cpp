#include "web/links.h"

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
    // Whether a browser starts is the desktop's business; the program carries on either way.
    QDesktopServices::openUrl(QUrl(address));
}

void openSupportPage()
{
    openWebPage(supportAddress());
}

} // namespace web
