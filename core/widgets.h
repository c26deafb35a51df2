#pragma once

#include "core/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QWidget>
#include <algorithm>

namespace core {

// Names a control (its objectName is the name the program knows it by) and places it
// by its designed position in twips.
template <typename Widget>
Widget* placed(Widget* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(pixelRect(left, top, width, height));
    return widget;
}

// The face the windows are laid out in, at a designed point size: Liberation Sans has the
// metrics of the narrow sans-serif faces the layouts were drawn for (DejaVu Sans, the usual
// Linux default, runs about 15 % wider and overflows them).
inline QFont sansSerif(qreal points, QFont::Weight weight = QFont::Normal)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

// The default face of every window the program lays out, set on the window so that each
// control without a face of its own takes it. Message boxes and file dialogs are windows of
// their own and keep the desktop's face.
inline void useDesignedFace(QWidget& window)
{
    window.setFont(sansSerif(8));
}

// Esc closes a secondary window, as its close box does.
inline void closeOnEscape(QWidget& window)
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(escape, &QShortcut::activated, &window, &QWidget::close);
}

// A list that has no current entry (a freshly filled one) takes End and Page Down from its
// top, as from its first entry, instead of making its first entry current, which the item
// views do for any key that moves without a current entry. Nothing is made current before
// the key's own move.
inline void pageFromTheTop(QAbstractItemView& list)
{
    class FromTheTop : public QObject
    {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* view = static_cast<QAbstractItemView*>(watched);
            if (event->type() != QEvent::KeyPress || view->currentIndex().isValid() ||
                view->model() == nullptr || view->model()->rowCount(view->rootIndex()) == 0)
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            const QAbstractItemModel& model = *view->model();
            const int last = model.rowCount(view->rootIndex()) - 1;
            if (key == Qt::Key_End) {
                view->setCurrentIndex(model.index(last, 0, view->rootIndex()));
                return true;
            }
            if (key == Qt::Key_PageDown) {
                // The first entry becomes the starting point unannounced; the page move
                // that follows is what the list reports.
                const QSignalBlocker quiet(view->selectionModel());
                view->selectionModel()->setCurrentIndex(model.index(0, 0, view->rootIndex()),
                                                        QItemSelectionModel::NoUpdate);
            }
            return false;
        }
    };
    list.installEventFilter(new FromTheTop(&list));
}

// A window with a single fixed border: a close box, no minimize or maximize box, no resizing.
inline void makeFixedWindow(QWidget& window, QSize clientSize)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
}

inline void paintBackground(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

// How far a window's frame reaches beyond its client area on each side.
inline QMargins frameOf(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// The frame the window manager gives the program's windows, as it framed one already on
// screen; none before the first window is framed, or where there is no window manager.
inline QMargins knownFrame()
{
    for (const QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible() && !frameOf(*shown).isNull())
            return frameOf(*shown);
    }
    return {};
}

// Puts a window's frame in the middle of the screen's free area.
inline void moveFrameToCentre(QWidget& window, const QMargins& frame)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect placed = window.rect().marginsAdded(frame);
        placed.moveCenter(screen->availableGeometry().center());
        window.move(placed.topLeft()); // a window's position is its frame's
    }
}

// Centres the whole window on the screen, frame and title bar included. Before the window
// is shown it has no frame: one like the other windows' is allowed for, and the window is
// put right once the window manager has framed it (for the first window, the only guess).
inline void centreOnScreen(QWidget& window)
{
    moveFrameToCentre(window, knownFrame());

    class WhenFramed : public QObject
    {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* framed = static_cast<QWidget*>(watched);
            // Framed by the time it moves into its frame, or at the latest when it is first
            // painted; a move the user makes later is left alone.
            const bool framing = event->type() == QEvent::Move || event->type() == QEvent::Paint;
            if (framing && framed->isVisible() && !frameOf(*framed).isNull()) {
                framed->removeEventFilter(this);
                deleteLater();
                moveFrameToCentre(*framed, frameOf(*framed));
            }
            return false;
        }
    };
    window.installEventFilter(new WhenFramed(&window));
}

// Centres a window on the window that opened it, as far as the owner's screen allows. Not
// shown yet, the window has no frame of its own; it will get one like its owner's.
inline void centreOn(QWidget& window, const QWidget& owner)
{
    const QRect ownerFrame = owner.frameGeometry();
    QRect placed = window.rect().marginsAdded(frameOf(owner));
    placed.moveCenter(ownerFrame.center());
    if (const QScreen* screen = owner.screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveLeft(
            std::max(room.left(), std::min(placed.left(), room.right() - placed.width() + 1)));
        placed.moveTop(
            std::max(room.top(), std::min(placed.top(), room.bottom() - placed.height() + 1)));
    }
    window.move(placed.topLeft());
}

} // namespace core
