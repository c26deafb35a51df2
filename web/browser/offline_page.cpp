#include "web/browser/offline_page.h"

namespace web {

QString offlinePage(const QUrl& address, const QTime& triedAgain)
{
    const QString shown = address.toDisplayString().toHtmlEscaped();
    const QString target = QString::fromLatin1(address.toEncoded()).toHtmlEscaped();
    const QString again =
        triedAgain.isValid()
            ? QStringLiteral("<p id=\"tried\">Tried again at %1: still not reachable.</p>")
                  .arg(triedAgain.toString(QStringLiteral("HH:mm:ss")))
            : QString();
    // The click changes the page at once, before the engine leaves it, so that a try that
    // takes a while shows that it is under way.
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Page not loaded</title>"
               "<style>body{font-family:sans-serif;margin:2em;color:#222}"
               "a.retry{display:inline-block;padding:.4em 1.4em;border:1px solid #888;"
               "border-radius:3px;background:#eee;color:#000;text-decoration:none}"
               "a.busy{color:#777;cursor:progress;pointer-events:none}</style>"
               "</head><body><h2>The page could not be loaded</h2>"
               "<p><b>%1</b> could not be reached. Check the connection to the internet, "
               "then try again.</p>%3<p><a class=\"retry\" id=\"retry\" href=\"%2\" "
               "onclick=\"this.textContent='Trying\u2026';this.className='retry busy';"
               "document.body.style.cursor='progress'\">Retry</a></p>"
               "</body></html>")
        .arg(shown, target, again);
}

} // namespace web
