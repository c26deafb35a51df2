#pragma once

#include <QString>
#include <QTime>
#include <QUrl>

namespace web {

// The program's own page for an address that could not be loaded: it says so and offers
// Retry, which says that it is trying and opens the address again. After a retry that failed
// too (triedAgain valid), the page says when it tried.
QString offlinePage(const QUrl& address, const QTime& triedAgain = {});

} // namespace web
