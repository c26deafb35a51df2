// tappolin-browser: the program's browser window, in a process of its own so that the program
// never loads the web engine or the OpenGL stack it needs. It reads the program's messages on
// its standard input and answers on its standard output: it shows the window when asked,
// reports where its page is, and ends when the window closes or when the program has gone.

#include "assets/assets.h"
#include "core/single_window.h"
#include "web/browser/browser_channel.h"
#include "web/browser/browser_window.h"
#include "web/browser/engine_access.h"
#include "web/browser/standard_input.h"

#include <QApplication>
#include <QFile>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Message = web::BrowserChannel::Message;

// Tells the program where the newly loaded window's page is, now and whenever it changes.
void reportPages(web::BrowserWindow& window, web::BrowserChannel& channel)
{
    QObject::connect(
        &window, &web::BrowserWindow::addressChanged, &channel,
        [&channel](const QUrl& address) { channel.send(Message::Address, address.toString()); });
    QObject::connect(&window, &web::BrowserWindow::pageLoaded, &channel,
                     [&channel](bool ok, const QString& title) {
                         channel.send(Message::PageLoaded, title, ok);
                     });
    channel.send(Message::Address, window.address().toString());
}

} // namespace

int main(int argc, char* argv[])
{
    // The web engine composites through OpenGL contexts that must be shared from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The answers get a descriptor of their own; whatever else writes to standard output, the
    // engine's helper processes included, lands on standard error instead.
    const int answers = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    QApplication application(argc, argv);
    QFile output;
    if (answers < 0 || !output.open(answers, QIODevice::WriteOnly | QIODevice::Unbuffered,
                                    QFileDevice::AutoCloseHandle))
        return 1;
    web::StandardInput input;
    // The window must not outlive the program that opened it.
    QObject::connect(&input, &web::StandardInput::ended, &application, &QCoreApplication::quit);

    QGuiApplication::setWindowIcon(assets::programIcon());
    const QString refusal =
        web::engineRefusal(::geteuid(), QProcessEnvironment::systemEnvironment());
    web::BrowserChannel channel(input, output);
    // What the program would never send: this is not the program's conversation.
    QObject::connect(&channel, &web::BrowserChannel::broke, &application, &QCoreApplication::quit);
    core::SingleWindow<web::BrowserWindow> form;
    QObject::connect(&channel, &web::BrowserChannel::received,
                     [&](Message message, const QString& text, bool, const QRect& ownerFrame) {
                         if (message == Message::Ping) {
                             channel.send(Message::Pong);
                         } else if (message == Message::Close && form.isLoaded()) {
                             form.window()->close();
                         } else if (message == Message::Show) {
                             const bool loading = !form.isLoaded();
                             web::BrowserWindow& window = form.show(text, refusal, ownerFrame);
                             if (loading)
                                 reportPages(window, channel);
                         }
                     });
    return QApplication::exec();
}
