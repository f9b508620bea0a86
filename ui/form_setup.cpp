#include "form_setup.h"

#include <QLabel>
#include <QWidget>

namespace form_setup {

QFont DesignFont(const QString& family, int pixelHeight, bool bold) {
  QFont font(family);
  font.setPixelSize(pixelHeight);
  font.setBold(bold);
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
  window->resize(clientWidth, clientHeight);
  window->move(left, top);
}

}  // namespace form_setup
