#pragma once

#include <QApplication>
#include <exception>

namespace app {

// The program's application object, and the last boundary of every event it handles: a
// failure that no window caught is told in a box instead of ending the program, which an
// exception passing through Qt's event loop would.
class Application : public QApplication
{
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Tells the user, in a box, of a failure that nothing else caught.
    static void tellOf(const std::exception& failure);
};

} // namespace app
