#pragma once

#include <QString>
#include <QUrl>

namespace web {

// The program's own page for an address that could not be loaded: it says so and offers
// Retry, which opens the address again.
QString offlinePage(const QUrl& address);

} // namespace web
