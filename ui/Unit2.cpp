#include "Unit2.h"

#include <QFile>
#include <QFileInfo>

#include "form_setup.h"
#include "latin1.h"
#include "list_box.h"

namespace {

ListBox* SlotList(QWidget* parent, CoreListModel* model, const QString& name, const QRect& place,
                  const QString& accessibleName) {
  auto* list = new ListBox(parent, model, 13);
  form_setup::Place(list, name, place, accessibleName);
  return list;
}

}  // namespace

TForm2::TForm2(linkload::ObjectSlots& loaded, QWidget* parent)
    : QWidget(parent),
      slots_(loaded),
      models_{
          {slots_.ListBox1, 13, this}, {slots_.ListBox2, 13, this}, {slots_.ListBox3, 13, this}} {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Form2"));
  form_setup::PlaceWindow(this, 100, 149, 683, 348);
  ListBox1 = SlotList(this, &models_[0], QStringLiteral("ListBox1"), {8, 8, 409, 329},
                      QStringLiteral("Object file 1"));
  ListBox2 = SlotList(this, &models_[1], QStringLiteral("ListBox2"), {184, 8, 385, 329},
                      QStringLiteral("Object file 2"));
  ListBox3 = SlotList(this, &models_[2], QStringLiteral("ListBox3"), {304, 8, 361, 329},
                      QStringLiteral("Object file 3"));
}

void TForm2::LoadSlot(int slot, const std::string& path) {
  linkload::ObjectFile* files[] = {&slots_.ListBox1, &slots_.ListBox2, &slots_.ListBox3};
  files[slot - 1]->LoadFromFile(path);
  const QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
  names_[slot - 1] = latin1::FromQt(name);
  models_[slot - 1].Sync();
}
