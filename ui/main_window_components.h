#pragma once

#include <QRect>
#include <cstddef>
#include <span>
#include <string_view>

// The components of the main window's client area, as it was designed: one row each, in the
// order they are created, which is also the order they stack in. TForm1 builds itself from this
// table, keeps each component as the class its kind makes (main_window_widgets.h), and the window
// test checks the window against it.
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

// The rows by name, in the table's order.
enum class Id : std::size_t {
  Label1,
  Edit1,
  Label2,
  Label3,
  Label4,
  Label5,
  Label6,
  Label7,
  Memo1,
  ListBox1,
  ListBox2,
  ListBox3,
  ListBox4,
  Label13,
  BitBtn1,
  Shape3,
  Label8,
  Label9,
  Label10,
  Shape1,
  Shape2,
  Label11,
  Label12,
  ListBox9
};

inline constexpr Component kComponents[] = {
    {"Label1", Kind::Label, {8, 16, 107, 13}, "Program Load Address", ""},
    {"Edit1", Kind::Edit, {120, 16, 73, 21}, "", "Program Load Address"},
    {"Label2", Kind::Label, {8, 48, 0, 0}, "Control", ""},
    {"Label3", Kind::Label, {8, 64, 0, 0}, "Section", ""},
    {"Label4", Kind::Label, {72, 48, 0, 0}, "Symbol", ""},
    {"Label5", Kind::Label, {72, 64, 0, 0}, "Name", ""},
    {"Label6", Kind::Label, {136, 48, 0, 0}, "Address", ""},
    {"Label7", Kind::Label, {184, 48, 0, 0}, "Length", ""},
    {"Memo1", Kind::Memo, {320, 80, 249, 345}, "", "Contents", Font::FormBold},
    {"ListBox1", Kind::ColumnList, {8, 80, 57, 265}, "", "Control Section"},
    {"ListBox2", Kind::ColumnList, {72, 80, 57, 265}, "", "Symbol Name"},
    {"ListBox3", Kind::ColumnList, {136, 80, 41, 265}, "", "Address"},
    {"ListBox4", Kind::ColumnList, {184, 80, 41, 265}, "", "Length"},
    {"Label13",
     Kind::Label,
     {8, 352, 221, 13},
     "EXTERNAL SYMBOL TABLE ENTIRES",
     "",
     Font::FormBold},
    {"BitBtn1", Kind::Button, {136, 392, 73, 25}, "GO!", "GO!", Font::ArialBold},
    {"Shape3", Kind::Shape, {232, 0, 5, 441}, "", ""},
    {"Label8", Kind::Label, {256, 0, 0, 0}, "MEMORY", ""},
    {"Label9", Kind::Label, {256, 16, 0, 0}, "ADDRESS", ""},
    {"Label10", Kind::Label, {400, 16, 0, 0}, "CONTENTS", ""},
    {"Shape1", Kind::Shape, {248, 32, 65, 5}, "", ""},
    {"Shape2", Kind::Shape, {320, 32, 249, 5}, "", ""},
    {"Label11", Kind::Label, {264, 40, 28, 14}, "0000", "", Font::CourierBold},
    {"Label12", Kind::Label, {320, 40, 251, 13}, "XXXXXXXX   XXXXXXXX   XXXXXXXX   XXXXXXXX", ""},
    {"ListBox9", Kind::ColumnList, {264, 80, 41, 345}, "", "Memory Address"},
};
inline constexpr std::size_t kComponentCount = std::size(kComponents);

constexpr const Component& Row(Id id) { return kComponents[static_cast<std::size_t>(id)]; }

std::span<const Component> Components();

// The row of the component of this name, or nullptr.
const Component* Find(const char* name);

}  // namespace main_window
