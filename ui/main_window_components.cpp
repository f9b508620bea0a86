/*
 * Holds the component table to the order of Id at compile time, and gives the table out whole or
 * by name. Row() indexes by Id's number alone, so a row moved without its Id stops the build here.
 */
#include "main_window_components.h"

#include <cstring>

namespace main_window {

namespace {

// Each name of Id stands for the row of that name.
constexpr bool Named(Id id, std::string_view name) { return Row(id).name == name; }
// ListBox9 is number 23 counting from 0, so 24 rows are required; a new last Id has to be named
// here instead.
static_assert(kComponentCount == static_cast<std::size_t>(Id::ListBox9) + 1);
static_assert(Named(Id::Label1, "Label1") && Named(Id::Edit1, "Edit1") &&
              Named(Id::Label2, "Label2") && Named(Id::Label3, "Label3") &&
              Named(Id::Label4, "Label4") && Named(Id::Label5, "Label5") &&
              Named(Id::Label6, "Label6") && Named(Id::Label7, "Label7") &&
              Named(Id::Memo1, "Memo1") && Named(Id::ListBox1, "ListBox1") &&
              Named(Id::ListBox2, "ListBox2") && Named(Id::ListBox3, "ListBox3") &&
              Named(Id::ListBox4, "ListBox4") && Named(Id::Label13, "Label13") &&
              Named(Id::BitBtn1, "BitBtn1") && Named(Id::Shape3, "Shape3") &&
              Named(Id::Label8, "Label8") && Named(Id::Label9, "Label9") &&
              Named(Id::Label10, "Label10") && Named(Id::Shape1, "Shape1") &&
              Named(Id::Shape2, "Shape2") && Named(Id::Label11, "Label11") &&
              Named(Id::Label12, "Label12") && Named(Id::ListBox9, "ListBox9"));

}  // namespace

std::span<const Component> Components() { return kComponents; }

// Matches case exactly, and `name` must not be null. The result points into the constant table, so
// the caller never frees it.
const Component* Find(const char* name) {
  for (const Component& component : kComponents) {
    if (std::strcmp(component.name, name) == 0) return &component;
  }
  return nullptr;
}

}  // namespace main_window
