// Where a main window goes on the screen: kept on the visible area, and a
// window opened from another one step below and to the right of it.
#pragma once

#include <QRect>
#include <QString>

namespace varnel::app {

// The rectangle moved, and shrunk where it is larger than `area`, so that it
// lies within `area`.  A rectangle already inside is unchanged.
QRect KeepWithin(const QRect& window, const QRect& area);

// The available area (without panels) of the screen that holds the centre
// of `window`, or of the primary screen; empty when there is no screen.
QRect AvailableAreaFor(const QRect& window);

// The environment variable by which a window tells the window it starts
// (the "new window" command) where it stands: "left,top,width,height".
inline constexpr char kOpenedFromVariable[] = "VARNEL_OPENED_FROM";
QString OpenedFromValue(const QRect& window);
// The rectangle of such a value one cascade step on; empty when the value
// is not four numbers with a positive size.
QRect CascadedFrom(const QString& value);

// How far each new window is moved from the one that opened it.
inline constexpr int kCascadeStep = 32;

}  // namespace varnel::app
