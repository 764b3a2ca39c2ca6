#include "screenfit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Lore {

QSize ScreenFit::fittedSize(const QSize &design, const QSize &room)
{
    if (design.isEmpty() || (design.width() <= room.width() && design.height() <= room.height()))
        return design;
    const double scale = std::min(double(room.width()) / design.width(),
                                  double(room.height()) / design.height());
    // Rounded down, so the window never reaches past the room.
    return QSize(std::max(1, int(std::floor(design.width() * scale))),
                 std::max(1, int(std::floor(design.height() * scale))));
}

QSize ScreenFit::roomFor(const QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    // A window not yet shown has no frame to measure; the style's title bar
    // and borders stand for the window manager's.
    const QStyle *style = window->style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
    const QSize frame = window->isVisible()
        ? window->frameGeometry().size() - window->size()
        : QSize(2 * border, 2 * border + titleBar);
    return screen->availableGeometry().size() - frame;
}

void ScreenFit::fit(QWidget *window, const QSize &design)
{
    window->resize(fittedSize(design, roomFor(window)));
}

} // namespace Lore
