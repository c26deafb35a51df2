#pragma once

#include <QProxyStyle>

namespace core {

// The desktop's style, with the keyboard focus always in sight: the usual style draws a
// default button the same with or without the focus, and a read-only text box, which shows
// no text cursor, not at all, nor a list with no current entry. A button with the focus gets a
// dotted rectangle inside its face; such a box with the focus, a frame in the highlight
// colour.
class FocusShowingStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

// Puts the style on the application, once.
void showFocusEverywhere();

} // namespace core
