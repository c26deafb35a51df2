#include "web/browser/offline_page.h"

namespace web {

QString offlinePage(const QUrl& address)
{
    const QString shown = address.toDisplayString().toHtmlEscaped();
    const QString target = QString::fromLatin1(address.toEncoded()).toHtmlEscaped();
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Page not loaded</title>"
               "<style>body{font-family:sans-serif;margin:2em;color:#222}"
               "a.retry{display:inline-block;padding:.4em 1.4em;border:1px solid #888;"
               "border-radius:3px;background:#eee;color:#000;text-decoration:none}</style>"
               "</head><body><h2>The page could not be loaded</h2>"
               "<p><b>%1</b> could not be reached. Check the connection to the internet, "
               "then try again.</p><p><a class=\"retry\" id=\"retry\" href=\"%2\">Retry</a></p>"
               "</body></html>")
        .arg(shown, target);
}

} // namespace web
