/*
 * Builds the main window's widgets from a table whose rows give each one's kind, name, caption,
 * place and font. Widgets::Make walks the table once and keeps every pointer at its row's index,
 * while MakeComponent chooses the class by kind, places the widget and sets its font. Get turns
 * those pointers back with a static_cast, so the class made here for a kind must match WidgetOf in
 * the header.
 */
#include "main_window_widgets.h"

#include "form_setup.h"
#include "row_height.h"

namespace main_window {

namespace {

using form_setup::DesignFont;

const QString kFormFont = QStringLiteral("MS Sans Serif");

// A column of the table or the address column; its model comes once the screen is made.
ListBox* ColumnList(QWidget* parent) {
  auto* list = new ListBox(parent, nullptr, kRowHeight);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setTextElideMode(
      Qt::ElideNone);  // a list box cuts long entries off, it does not elide them
  return list;
}

QFrame* Shape(QWidget* parent) {
  auto* shape = new QFrame(parent);
  // A child widget is otherwise see-through in Qt; this fills the frame with its palette's
  // background.
  shape->setAutoFillBackground(true);
  return shape;
}

QFont FontOf(Font font) {
  switch (font) {
    case Font::Form:
      return DesignFont(kFormFont, 11);
    case Font::FormBold:
      return DesignFont(kFormFont, 11, true);
    case Font::ArialBold:
      return DesignFont(QStringLiteral("Arial"), 13, true);
    case Font::CourierBold:
      return DesignFont(QStringLiteral("Courier New"), 11, true);
  }
  return DesignFont(kFormFont, 11);
}

QWidget* MakeComponent(QWidget* client, const Component& component,
                       linkload::ContentsLines& contents) {
  const QString name = QString::fromLatin1(component.name);
  const QString caption = QString::fromLatin1(component.caption);
  const QRect& place = component.place;
  QWidget* widget = nullptr;
  switch (component.kind) {
    case Kind::Label:
      widget = form_setup::AddLabel(client, name, caption, place.left(), place.top(), place.width(),
                                    place.height());
      break;
    case Kind::Edit:
      widget = new QLineEdit(client);
      break;
    case Kind::ColumnList:
      widget = ColumnList(client);
      break;
    case Kind::Memo:
      widget = new ContentsMemo(contents, client);
      break;
    case Kind::Button:
      widget = new QPushButton(caption, client);
      break;
    case Kind::Shape:
      widget = Shape(client);
      break;
  }
  // AddLabel has already taken the label's name, caption and place; the other kinds get theirs
  // here.
  if (component.kind != Kind::Label) {
    form_setup::Place(widget, name, place, QString::fromLatin1(component.accessibleName));
  }
  // Font::Form sets nothing, so the widget keeps the font it already has.
  if (component.font != Font::Form) widget->setFont(FontOf(component.font));
  return widget;
}

}  // namespace

void Widgets::Make(QWidget* client, linkload::ContentsLines& contents) {
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    // Get looks a widget up by its Id's number, so the rows must stand in the order of Id.
    made_[i] = MakeComponent(client, kComponents[i], contents);
  }
}

}  // namespace main_window
