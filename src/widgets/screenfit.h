#ifndef LORE_SCREENFIT_H
#define LORE_SCREENFIT_H

#include <QSize>

class QWidget;

namespace Lore {

// The size a window opens at: its design size where the screen has room for
// it, otherwise that size scaled down, both ways alike, until it fits.
class ScreenFit
{
public:
    // `design` scaled down with its aspect kept to fit into `room`; `design`
    // itself when it fits. Never empty while `design` is not.
    static QSize fittedSize(const QSize &design, const QSize &room);

    // The room for a window's contents on the screen it opens on: the
    // screen's available area less the frame the window manager will draw.
    static QSize roomFor(const QWidget *window);

    // Resizes `window` to `design` fitted into roomFor(window).
    static void fit(QWidget *window, const QSize &design);
};

} // namespace Lore

#endif // LORE_SCREENFIT_H
