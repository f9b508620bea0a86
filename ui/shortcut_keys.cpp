#include "shortcut_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

ShortcutKeys::ShortcutKeys(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

void ShortcutKeys::AddWindow(QWidget* window) {
  windows_.emplace_back(window);
  for (const auto& [letter, command] : commands_) {
    if (!command) ClaimInEditMenus(window, letter);
  }
}

void ShortcutKeys::Add(Qt::Key letter, std::function<void()> command) {
  if (!command) {
    for (const auto& window : windows_) ClaimInEditMenus(window, letter);
  }
  commands_[letter] = std::move(command);
}

void ShortcutKeys::ClaimInEditMenus(QWidget* window, int letter) {
  // Qt's edit controls leave a key's text out of their context menus when a shortcut of the
  // window holds that key. This one is never reached, since the filter takes the key first.
  new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key(letter)), window);
}

bool ShortcutKeys::Applies(QObject* receiver) const {
  if (!receiver->isWidgetType()) return false;
  if (QApplication::activeModalWidget() != nullptr ||
      QApplication::activePopupWidget() != nullptr) {
    return false;
  }
  const QWidget* window = static_cast<QWidget*>(receiver)->window();
  for (const auto& ours : windows_) {
    if (ours == window) return true;
  }
  return false;
}

bool ShortcutKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->modifiers() != Qt::ControlModifier) return false;
  const auto command = commands_.find(key->key());
  if (command == commands_.end() || !Applies(watched)) return false;

  if (event->type() == QEvent::ShortcutOverride) {
    event->accept();  // deliver it as a key press, which this filter then takes
    return true;
  }
  if (!key->isAutoRepeat() && command->second) command->second();
  return true;
}
