#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

class QWidget;

// The menu's shortcuts act in every window of the program, whatever control has the focus, as
// long as no dialog or box is open. Qt's edit controls claim keys such as Ctrl+X, Ctrl+A and (on
// X11) Ctrl+E for themselves before any shortcut sees them, so this filter takes the program's
// keys first: it tells Qt the key is wanted as a plain key press, then runs the command for that
// press itself. A key with no command (the menu separators' Ctrl+X and Ctrl+A) does nothing, and
// the edit controls' context menus do not show it beside their items (Cut, Select All), which
// still work by mouse.
class ShortcutKeys : public QObject {
  Q_OBJECT

 public:
  explicit ShortcutKeys(QObject* parent = nullptr);

  // The windows whose keys are taken.
  void AddWindow(QWidget* window);
  // Ctrl + the letter runs `command`; an empty command swallows the key.
  void Add(Qt::Key letter, std::function<void()> command);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool Applies(QObject* receiver) const;
  static void ClaimInEditMenus(QWidget* window, int letter);

  std::vector<QPointer<QWidget>> windows_;
  std::map<int, std::function<void()>> commands_;
};
