#include "form_setup.h"

#include <QFontInfo>
#include <QLabel>
#include <QWidget>

#include "screen_fit.h"

namespace form_setup {

QFont DesignFont(const QString& family, int pixelHeight, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
  // MS Sans Serif is drawn by a substitute with Arial's widths, about 5% wider: drawn at 95% of
  // its width, every caption takes the width it was designed with ("Program Load Address" 107
  // pixels instead of 112) and keeps its gap to the component beside it. The height, and so the
  // line pitch of the lists and memos, stays.
  // The narrowed font is the one asked which family draws it: a font asked about is loaded, and
  // each font loaded costs the start-up about 2 million instructions, so none is loaded only to
  // be asked. The narrowing does not change which family is found.
  if (family == QLatin1String("MS Sans Serif")) {
    QFont narrowed = font;
    narrowed.setStretch(95);
    if (QFontInfo(narrowed).family() != family) return narrowed;
  }
  return font;
}

void Place(QWidget* widget, const QString& objectName, const QRect& geometry,
           const QString& accessibleName) {
  widget->setObjectName(objectName);
  widget->setGeometry(geometry);
  if (!accessibleName.isEmpty()) widget->setAccessibleName(accessibleName);
}

QLabel* AddLabel(QWidget* parent, const QString& objectName, const QString& caption, int left,
                 int top, int width, int height) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(objectName);
  label->setTextFormat(Qt::PlainText);
  label->move(left, top);
  // Labels size themselves to their text, as they did when the window was designed; the
  // substitute fonts are a little wider, so a label never shrinks below its designed size nor
  // cuts its caption.
  label->adjustSize();
  label->resize(std::max(width, label->width()), std::max(height, label->height()));
  return label;
}

void PlaceWindow(QWidget* window, int left, int top, int clientWidth, int clientHeight) {
  // The window manager draws the frame once the window is on screen; until then it is taken to
  // be the one the window was designed with.
  const QMargins frame = screen_fit::kDesignedFrame;
  QRect outer(QPoint(left, top), QSize(clientWidth, clientHeight).grownBy(frame));
  // On a small screen (or a large scale factor) the window stays wholly on screen.
  const QRect available = screen_fit::AvailableAreaAt(outer.topLeft());
  if (!available.isEmpty()) outer = screen_fit::FitOnScreen(outer, available);
  window->resize(outer.size().shrunkBy(frame));
  window->move(outer.topLeft());
}

}  // namespace form_setup
