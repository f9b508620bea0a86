#pragma once

#include <QWidget>

#include "core_list_model.h"
#include "list_box.h"
#include "object_program.h"

// The holder window, never shown: its three list boxes show the object files loaded for linking,
// which the program's session holds and Load Files fills. The list boxes, which nobody sees, are
// made the first time they are asked for (or should the window ever be shown), so that start-up
// does not pay for three views.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(const linkload::ObjectSlots& loaded, QWidget* parent = nullptr);

  const linkload::ObjectSlots& Slots() const { return slots_; }
  // Brings the list boxes up to date with the slots.
  void Sync();

  ListBox* ListBox1() { return List(0); }
  ListBox* ListBox2() { return List(1); }
  ListBox* ListBox3() { return List(2); }

  void setVisible(bool visible) override;

 private:
  ListBox* List(int index);
  void MakeLists();

  const linkload::ObjectSlots& slots_;
  CoreListModel models_[3];
  ListBox* lists_[3] = {};
};
