#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <tuple>

#include "contents_memo.h"
#include "list_box.h"
#include "main_window_components.h"

namespace linkload {
class ContentsLines;
}

namespace main_window {

// The class a component of each kind is made as, in the order of Kind.
template <Kind kind>
using WidgetOf =
    std::tuple_element_t<static_cast<std::size_t>(kind),
                         std::tuple<QLabel, QLineEdit, ListBox, ContentsMemo, QPushButton, QFrame>>;
template <Id id>
using WidgetAt = WidgetOf<Row(id).kind>;

// The main window's components, made from the table in the client area, each kept as the class
// its row's kind makes. The client area owns them.
class Widgets {
 public:
  // Makes every row's component at its place. The memo shows `contents` themselves; the user's
  // edits change them in place.
  void Make(QWidget* client, linkload::ContentsLines& contents);

  template <Id id>
  WidgetAt<id>* Get() const {
    return static_cast<WidgetAt<id>*>(made_[static_cast<std::size_t>(id)]);
  }

 private:
  std::array<QWidget*, kComponentCount> made_{};
};

}  // namespace main_window
