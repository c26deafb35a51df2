#pragma once

#include <QRect>
#include <QSize>

// Window layouts are designed in twips, at 15 twips to the pixel; Qt scales the pixels
// for high-DPI screens.
namespace core {

constexpr int kTwipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr int twips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

constexpr QRect pixelRect(int left, int top, int width, int height)
{
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

constexpr QSize pixelSize(int width, int height)
{
    return {pixels(width), pixels(height)};
}

// The standard frame of a sizable window on the screen the layouts were made for:
// 60 twips each side and at the bottom, 345 for the title bar and top border.
constexpr int kFrameWidthTwips = 120;
constexpr int kFrameHeightTwips = 405;

// Resize rules were designed against a window's outer size. Real frames depend on the
// window manager (and are nil offscreen), so the outer size is worked out from the client
// size and the standard frame: the layout then comes out as designed everywhere.
constexpr QSize standardOuterTwips(QSize clientPixels)
{
    return {twips(clientPixels.width()) + kFrameWidthTwips,
            twips(clientPixels.height()) + kFrameHeightTwips};
}

// A control's extent from twips that may have run below zero in a window made too small.
constexpr int pixelsOrZero(int twips)
{
    return twips > 0 ? pixels(twips) : 0;
}

// The resize rule of a control that fills a sizable window: the window's standard outer
// size less the given margins in twips, and never below zero.
constexpr QSize outerSizeLess(QSize clientPixels, int marginWidthTwips, int marginHeightTwips)
{
    const QSize outer = standardOuterTwips(clientPixels);
    return {pixelsOrZero(outer.width() - marginWidthTwips),
            pixelsOrZero(outer.height() - marginHeightTwips)};
}

} // namespace core
