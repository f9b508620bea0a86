/*
 * Adds two checkable menu items that write straight into the session's mode flags, and shows the
 * execution address in two labels laid over the client area. The session is held by reference, so
 * it has to outlive this object. ShowExecutionAddress derives the labels' visibility and text from
 * the session, and runs again when relocation is toggled and after a run or a load. The labels are
 * made on first need, and an event filter on the client area keeps them in place from then on.
 */
#include "textbook_commands.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>

#include "form_setup.h"
#include "latin1.h"
#include "message_boxes.h"

namespace {

// Left of GO! and below the table's caption, where the described window shows nothing.
constexpr QRect kCaptionPlace{8, 380, 120, 13};
constexpr QRect kAddressPlace{8, 396, 120, 14};

QAction* CheckableItem(QMenu* menu, const QString& name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  action->setCheckable(true);
  action->setChecked(false);
  return action;
}

}  // namespace

TextbookCommands::TextbookCommands(linkload::LinkSession& session, QMenu* programMenu,
                                   QWidget* window, QWidget* client,
                                   std::function<std::array<std::string, 3>()> names)
    : QObject(window),
      session_(session),
      names_(std::move(names)),
      window_(window),
      client_(client) {
  // After every item the menu had, so that none of them moves; H and R are taken by no other
  // item of the menu.
  programMenu->addSeparator();
  hexadecimalFields_ = CheckableItem(programMenu, QStringLiteral("HexadecimalFields1"),
                                     QStringLiteral("&Hexadecimal Fields"));
  relocateAndLink_ = CheckableItem(programMenu, QStringLiteral("RelocateandLink1"),
                                   QStringLiteral("&Relocate and Link"));
  connect(hexadecimalFields_, &QAction::toggled, this,
          [this](bool on) { session_.textbook.mode.hexFields = on; });
  connect(relocateAndLink_, &QAction::toggled, this, [this](bool on) {
    session_.textbook.mode.relocate = on;
    ShowExecutionAddress();
  });

  // The labels are children of the window, so they do not move along with the client area; its
  // move and resize events are watched to place them again.
  client->installEventFilter(this);
  ShowExecutionAddress();
}

QLabel* TextbookCommands::Label14() const {
  MakeLabels();
  return caption_;
}

QLabel* TextbookCommands::Label15() const {
  MakeLabels();
  return address_;
}

// Const because the Label14 and Label15 getters call it, hence the mutable pointers. A set
// caption_ stands for both labels being made.
void TextbookCommands::MakeLabels() const {
  // Made when first shown or asked for: hidden until Relocate and Link, they cost a font and two
  // layouts at start-up otherwise.
  if (caption_) return;
  caption_ =
      form_setup::AddLabel(window_, QStringLiteral("Label14"), QStringLiteral("Execution Address"),
                           0, 0, kCaptionPlace.width(), kCaptionPlace.height());
  address_ = form_setup::AddLabel(window_, QStringLiteral("Label15"), QString(), 0, 0,
                                  kAddressPlace.width(), kAddressPlace.height());
  for (QLabel* label : {caption_, address_}) {
    label->setFont(client_->font());
    // The width grows if the text needs more than the planned place in this font; the height
    // stays.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    label->setVisible(false);
  }
  // Has to follow the loop, which gives both labels the client area's font.
  address_->setFont(form_setup::DesignFont(QStringLiteral("Courier New"), 11, true));
  address_->setAccessibleName(QStringLiteral("Execution Address"));
  PlaceLabels();
}

bool TextbookCommands::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    PlaceLabels();
  }
  return QObject::eventFilter(watched, event);
}

void TextbookCommands::PlaceLabels() const {
  if (!caption_) return;
  // With the client area at (0, 20), the caption goes to (8, 400) and the address to (8, 416).
  const QPoint origin = client_->geometry().topLeft();
  caption_->move(origin + kCaptionPlace.topLeft());
  address_->move(origin + kAddressPlace.topLeft());
  caption_->raise();
  address_->raise();
}

void TextbookCommands::ShowExecutionAddress() {
  const linkload::TextbookLink& link = session_.textbook;
  const bool shown = link.mode.relocate;
  // While the option has never been on and nobody asked for the labels, there is nothing to hide,
  // so none are made.
  if (!shown && !caption_) return;
  MakeLabels();
  caption_->setVisible(shown);
  address_->setVisible(shown);
  address_->setText(link.relocated && link.executionAddress
                        ? latin1::ToQt(linkload::ShownNumber(*link.executionAddress, link.base))
                        : QString());
}

void TextbookCommands::AfterRun() {
  ShowExecutionAddress();
  const linkload::TextbookLink& link = session_.textbook;
  // The problems of an earlier run may still be in the session: if runs is still 3 and 3 was
  // already shown, no box comes up again.
  if (link.runs == runsShown_) return;  // this GO! did not get past reading the files
  runsShown_ = link.runs;
  if (link.problems.Empty()) return;
  boxes::ShowProblems(latin1::ToQt(linkload::ProblemsText(link.problems, names_())));
}
