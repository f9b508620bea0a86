/*
 * Places windows by their whole frame, with margins read from visible windows and the usable area
 * from the screen. Null margins or an empty rectangle mean nothing is known.
 */
#include "screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace screen_fit {

QRect CentredFrame(const QSize& client, const QMargins& frame, const QRect& available) {
  QRect outer = QRect(QPoint(0, 0), client).marginsAdded(frame);
  outer.moveCenter(available.center());
  return outer;
}

QRect FitOnScreen(QRect frame, const QRect& available) {
  // Shrinking first means the left and top moves cannot push the far edges out again. With 0 to
  // 1919 available, a frame 800 wide at 1500 ends at 2299, so it moves to 1120.
  frame.setWidth(std::min(frame.width(), available.width()));
  frame.setHeight(std::min(frame.height(), available.height()));
  if (frame.right() > available.right()) frame.moveRight(available.right());
  if (frame.bottom() > available.bottom()) frame.moveBottom(available.bottom());
  if (frame.left() < available.left()) frame.moveLeft(available.left());
  if (frame.top() < available.top()) frame.moveTop(available.top());
  return frame;
}

namespace {

QMargins KnownFrame(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle != nullptr && window->isVisible() ? handle->frameMargins() : QMargins();
}

}  // namespace

QMargins FrameOfOtherWindows(const QWidget* window) {
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == window) continue;
    const QMargins frame = KnownFrame(other);
    if (!frame.isNull()) return frame;
  }
  return {};
}

QMargins FrameOf(const QWidget* window) {
  // A visible window without borders also has null margins, so it too takes another window's
  // frame.
  const QMargins own = KnownFrame(window);
  return own.isNull() ? FrameOfOtherWindows(window) : own;
}

QRect AvailableAreaAt(const QPoint& point) {
  const QScreen* screen = QGuiApplication::screenAt(point);
  // A point can lie on no screen.
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace screen_fit
