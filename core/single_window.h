#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

namespace core {

// Restores a minimized window and puts it in front of the others.
inline void bringToFront(QWidget& window)
{
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

// A window of which the program shows one at a time: the drinks window, the About window.
// The object outlives its widget. Showing it loads the widget (its constructor builds the
// content) when the window is not open, and otherwise brings the open window to the front.
// Closing the window deletes the widget, so the next show loads it anew.
template <typename Window> class SingleWindow
{
public:
    Window* window() const { return window_.data(); }
    bool isLoaded() const { return !window_.isNull(); }

    template <typename... LoadArguments> Window& show(LoadArguments&&... arguments)
    {
        if (window_) {
            bringToFront(*window_);
            return *window_;
        }
        // A load that throws leaves no half-built window behind.
        auto loaded = std::make_unique<Window>(std::forward<LoadArguments>(arguments)...);
        loaded->setAttribute(Qt::WA_DeleteOnClose);
        window_ = loaded.release();
        window_->show();
        return *window_;
    }

private:
    QPointer<Window> window_;
};

} // namespace core
