#pragma once

#include <QRect>
#include <span>

// The components of the main window's client area, as it was designed: one row each, in the
// order they are created, which is also the order they stack in. TForm1 builds itself from this
// table and the window test checks the window against it.
namespace main_window {

enum class Kind { Label, Edit, ColumnList, Memo, Button, Shape };

// The font a component shows its text in; the form's own unless given.
enum class Font { Form, FormBold, ArialBold, CourierBold };

struct Component {
  const char* name;
  Kind kind;
  // A label's size is the least it takes; 0 lets it take its caption's size.
  QRect place;
  const char* caption;         // a label's or a button's text; "" for the others
  const char* accessibleName;  // "" when screen readers get none
  Font font = Font::Form;
};

std::span<const Component> Components();

// The row of the component of this name, or nullptr.
const Component* Find(const char* name);

}  // namespace main_window
