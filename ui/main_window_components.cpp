/*
 * Holds the main window's layout as a constant table, handed out whole by Components() or searched
 * by name with Find().
 */
#include "main_window_components.h"

#include <cstring>

namespace main_window {

namespace {

// Places are x, y, width and height in pixels. Memo1 and ListBox9 share top 80 and height 345 so
// that addresses stand beside their contents lines; change them together. The same goes for
// ListBox1 to ListBox4, at top 80 and height 265, whose rows form one table.
constexpr Component kComponents[] = {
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

}  // namespace

// The span points into the static table, so it stays valid for the whole run.
std::span<const Component> Components() { return kComponents; }

// The match is exact, including case, and name must not be null. The result points into the table
// and is not the caller's to free.
const Component* Find(const char* name) {
  for (const Component& component : kComponents) {
    if (std::strcmp(component.name, name) == 0) return &component;
  }
  return nullptr;
}

}  // namespace main_window
