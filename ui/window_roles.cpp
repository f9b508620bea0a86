#include "window_roles.h"

#include <QAccessibleWidget>
#include <QList>
#include <QWidget>

namespace {

QList<const QMetaObject*>& WindowClasses() {
  static QList<const QMetaObject*> classes;
  return classes;
}

// Asked for each class of an object, most derived first; the name is the window's caption, as
// for every window.
QAccessibleInterface* AsWindow(const QString& className, QObject* object) {
  if (!object->isWidgetType() || !WindowClasses().contains(object->metaObject()) ||
      className != QLatin1String(object->metaObject()->className())) {
    return nullptr;
  }
  auto* widget = static_cast<QWidget*>(object);
  return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

void AnnounceAsWindow(const QMetaObject& windowClass) {
  if (!WindowClasses().contains(&windowClass)) WindowClasses() << &windowClass;
  QAccessible::installFactory(AsWindow);
}
