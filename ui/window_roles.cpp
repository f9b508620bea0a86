#include "window_roles.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

// Asked for each class of an object, most derived first: so a window class derived straight
// from QWidget is met here before Qt's own answer for QWidget.
QAccessibleInterface* TopLevelWidgetAsWindow(const QString& className, QObject* object) {
  if (!object->isWidgetType() || className != QLatin1String(object->metaObject()->className()) ||
      object->metaObject()->superClass() != &QWidget::staticMetaObject) {
    return nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  if (!widget->isWindow()) return nullptr;
  // The name is the window's caption, as for every window.
  return new QAccessibleWidget(widget, QAccessible::Window);
}

}  // namespace

void AnnounceTopLevelWidgetsAsWindows() { QAccessible::installFactory(TopLevelWidgetAsWindow); }
