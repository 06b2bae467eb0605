/*
 * Keeps a window rectangle on a screen's available area and finds that area. It also carries a
 * window's rectangle as "left,top,width,height" text, which a newly started window reads back
 * shifted by kCascadeStep.
 */
#include "app/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <algorithm>

namespace varnel::app {

QRect KeepWithin(const QRect& window, const QRect& area) {
    if (area.isEmpty()) return window;
    // The size is shrunk first, so the clamp bounds below never cross. Example: area 0,0 at
    // 1920x1080 with a window at left 1800 and width 400 gives left 1520.
    const int width = std::min(window.width(), area.width());
    const int height = std::min(window.height(), area.height());
    const int left = std::clamp(window.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(window.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

QRect AvailableAreaFor(const QRect& window) {
    const QScreen* screen = QGuiApplication::screenAt(window.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QString OpenedFromValue(const QRect& window) {
    return QStringLiteral("%1,%2,%3,%4").arg(window.left()).arg(window.top()).arg(window.width()).arg(window.height());
}

QRect CascadedFrom(const QString& value) {
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 4) return {};
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        // A part that is not an integer, or that lies outside ±32767, rejects the whole value.
        if (!ok || numbers[i] < -32767 || numbers[i] > 32767) return {};
    }
    // A zero or negative width or height also gives an empty rectangle.
    if (numbers[2] <= 0 || numbers[3] <= 0) return {};
    return QRect(numbers[0] + kCascadeStep, numbers[1] + kCascadeStep, numbers[2], numbers[3]);
}

}  // namespace varnel::app
