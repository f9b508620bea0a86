#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where a top-level window goes on the screen, by its whole frame (title bar and borders
// included), not by its client area alone. The window manager draws the frame only once the
// window is on screen, so until then its size is estimated.
namespace screen_fit {

// The frame the windows were designed with: 4-pixel borders and a 19-pixel caption.
inline constexpr QMargins kDesignedFrame(4, 23, 4, 4);

// The frame around `client` centred in `available`.
QRect CentredFrame(const QSize& client, const QMargins& frame, const QRect& available);

// `frame` where it stands when it lies wholly inside `available`; otherwise no larger than
// `available` and moved the least distance needed to lie inside it.
QRect FitOnScreen(QRect frame, const QRect& available);

// The frame the window manager puts around the program's windows, as the first visible
// top-level window other than `window` shows it; none when no such window is on screen.
QMargins FrameOfOtherWindows(const QWidget* window);

// The frame around `window` when it is known, else as the other windows show it.
QMargins FrameOf(const QWidget* window);

// The available area of the screen that shows `point`, or of the primary screen.
QRect AvailableAreaAt(const QPoint& point);

}  // namespace screen_fit
