#pragma once

#include <QWidget>

#include "core_list_model.h"
#include "list_box.h"
#include "object_program.h"

// The holder window, never shown: its three list boxes show the object files loaded for linking,
// which the main window's session holds. The slots are the models' lists; the list boxes, which
// nobody sees, are made the first time they are asked for (or should the window ever be shown),
// so that start-up does not pay for three views.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(linkload::ObjectSlots& loaded, QWidget* parent = nullptr);

  const linkload::ObjectSlots& Slots() const { return slots_; }
  // Loads a file's lines into slot 1, 2 or 3 (ListBox1 to ListBox3), replacing what it held; a
  // file that cannot be opened leaves the slot as it was.
  void LoadSlot(int slot, const std::string& path);
  // The name, without its folder, of the file last loaded into slot 1, 2 or 3.
  const std::string& SlotName(int slot) const { return names_[slot - 1]; }

  ListBox* ListBox1() { return List(0); }
  ListBox* ListBox2() { return List(1); }
  ListBox* ListBox3() { return List(2); }

  void setVisible(bool visible) override;

 private:
  ListBox* List(int index);
  void MakeLists();

  linkload::ObjectSlots& slots_;
  CoreListModel models_[3];
  ListBox* lists_[3] = {};
  std::string names_[3];
};
