/*
 * Shows the three object file slots in a window of three lists. The models are made with the
 * window, the lists only when first needed, so Sync works before any list exists.
 */
#include "Unit2.h"

#include "form_setup.h"
#include "list_box.h"
#include "row_height.h"

TForm2::TForm2(const linkload::ObjectSlots& loaded, QWidget* parent)
    : QWidget(parent),
      slots_(loaded),
      models_{{slots_.ListBox1, kRowHeight, this},
              {slots_.ListBox2, kRowHeight, this},
              {slots_.ListBox3, kRowHeight, this}} {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Form2"));
  form_setup::PlaceWindow(this, 100, 149, 683, 348);
}

// `index` runs from 0 to 2. MakeLists fills all three entries together, so testing the first is
// enough.
ListBox* TForm2::List(int index) {
  if (lists_[0] == nullptr) MakeLists();
  return lists_[index];
}

void TForm2::MakeLists() {
  static const struct {
    const char* name;
    QRect place;
    const char* accessibleName;
  } kLists[3] = {{"ListBox1", {8, 8, 409, 329}, "Object file 1"},
                 {"ListBox2", {184, 8, 385, 329}, "Object file 2"},
                 {"ListBox3", {304, 8, 361, 329}, "Object file 3"}};
  // The places overlap: the first list reaches x 416, the second starts at 184. Later children lie
  // on top, so creation order decides which stays visible.
  for (int slot = 0; slot < 3; ++slot) {
    lists_[slot] = new ListBox(this, &models_[slot], kRowHeight);
    form_setup::Place(lists_[slot], QString::fromLatin1(kLists[slot].name), kLists[slot].place,
                      QString::fromLatin1(kLists[slot].accessibleName));
  }
}

void TForm2::setVisible(bool visible) {
  if (visible) List(0);  // makes them before the window shows its children
  QWidget::setVisible(visible);
}

void TForm2::Sync() {
  for (CoreListModel& model : models_) model.Sync();
}
