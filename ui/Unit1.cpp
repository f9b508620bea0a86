#include "Unit1.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "Unit2.h"
#include "Unit3.h"
#include "command_guard.h"
#include "form_setup.h"
#include "go_glyph.h"
#include "latin1.h"
#include "link_run.h"
#include "list_box.h"
#include "message_boxes.h"

using form_setup::AddLabel;
using form_setup::DesignFont;
using form_setup::Place;

namespace {

const QString kFormFont = QStringLiteral("MS Sans Serif");
const QColor kDesktopColour(0, 128, 128);  // the classic desktop background

ListBox* ColumnList(QWidget* parent, const QString& name, const QRect& place,
                    const QString& accessibleName, CoreListModel* model) {
  auto* list = new ListBox(parent, model, MainScreen::kItemHeight);
  Place(list, name, place, accessibleName);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setTextElideMode(Qt::ElideNone);  // a list box cuts long entries off, it does not elide them
  return list;
}

QFrame* Shape(QWidget* parent, const QString& name, const QRect& place, const QColor& brush) {
  auto* shape = new QFrame(parent);
  Place(shape, name, place);
  shape->setAutoFillBackground(true);
  QPalette palette = shape->palette();
  palette.setColor(QPalette::Window, brush);
  shape->setPalette(palette);
  return shape;
}

// Keeps the screen's lists on show whichever way a command ends.
class SyncOnExit {
 public:
  explicit SyncOnExit(MainScreen& screen) : screen_(screen) {}
  ~SyncOnExit() { screen_.Sync(); }

 private:
  MainScreen& screen_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFont(DesignFont(kFormFont, 11));
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, Qt::yellow);
  client->setPalette(palette);
  setCentralWidget(client);

  CreateComponents(client);
  CreateMenu();
  // The client area below the menu bar is 591 x 441, as the red bar's height shows.
  form_setup::PlaceWindow(this, 159, 97, 591, 441 + menuBar()->sizeHint().height());
}

void TForm1::CreateComponents(QWidget* client) {
  Label1 = AddLabel(client, QStringLiteral("Label1"), QStringLiteral("Program Load Address"), 8, 16, 107, 13);
  Edit1 = new QLineEdit(client);
  Place(Edit1, QStringLiteral("Edit1"), {120, 16, 73, 21}, QStringLiteral("Program Load Address"));

  Label2 = AddLabel(client, QStringLiteral("Label2"), QStringLiteral("Control"), 8, 48);
  Label3 = AddLabel(client, QStringLiteral("Label3"), QStringLiteral("Section"), 8, 64);
  Label4 = AddLabel(client, QStringLiteral("Label4"), QStringLiteral("Symbol"), 72, 48);
  Label5 = AddLabel(client, QStringLiteral("Label5"), QStringLiteral("Name"), 72, 64);
  Label6 = AddLabel(client, QStringLiteral("Label6"), QStringLiteral("Address"), 136, 48);
  Label7 = AddLabel(client, QStringLiteral("Label7"), QStringLiteral("Length"), 184, 48);

  Memo1 = new QPlainTextEdit(client);
  Place(Memo1, QStringLiteral("Memo1"), {320, 80, 249, 345}, QStringLiteral("Contents"));
  Memo1->setFont(DesignFont(kFormFont, 11, true));
  // The listing addresses logical lines; unwrapped, each stays beside its address.
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setTabChangesFocus(true);  // Tab moves on along the tab order; it types nothing
  latin1::RestrictToLatin1(Memo1);
  latin1::SetText(Memo1, " ");

  screen_ = new MainScreen(
      session_, Edit1, Memo1, [this] { RequestClose(); }, this);
  ListBox1 = ColumnList(client, QStringLiteral("ListBox1"), {8, 80, 57, 265},
                        QStringLiteral("Control Section"), screen_->ControlSectionModel());
  ListBox2 = ColumnList(client, QStringLiteral("ListBox2"), {72, 80, 57, 265},
                        QStringLiteral("Symbol Name"), screen_->SymbolNameModel());
  ListBox3 = ColumnList(client, QStringLiteral("ListBox3"), {136, 80, 41, 265},
                        QStringLiteral("Address"), screen_->AddressModel());
  ListBox4 = ColumnList(client, QStringLiteral("ListBox4"), {184, 80, 41, 265},
                        QStringLiteral("Length"), screen_->LengthModel());

  Label13 = AddLabel(client, QStringLiteral("Label13"), QStringLiteral("EXTERNAL SYMBOL TABLE ENTIRES"), 8, 352, 221, 13);
  Label13->setFont(DesignFont(kFormFont, 11, true));

  BitBtn1 = new QPushButton(QStringLiteral("GO!"), client);
  Place(BitBtn1, QStringLiteral("BitBtn1"), {136, 392, 73, 25}, QStringLiteral("GO!"));
  BitBtn1->setFont(DesignFont(QStringLiteral("Arial"), 13, true));
  BitBtn1->setIcon(GoGlyphIcon());
  BitBtn1->setIconSize(QSize(16, 16));
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

  Shape3 = Shape(client, QStringLiteral("Shape3"), {232, 0, 5, 441}, Qt::red);
  Label8 = AddLabel(client, QStringLiteral("Label8"), QStringLiteral("MEMORY"), 256, 0);
  Label9 = AddLabel(client, QStringLiteral("Label9"), QStringLiteral("ADDRESS"), 256, 16);
  Label10 = AddLabel(client, QStringLiteral("Label10"), QStringLiteral("CONTENTS"), 400, 16);
  Shape1 = Shape(client, QStringLiteral("Shape1"), {248, 32, 65, 5}, Qt::black);
  Shape2 = Shape(client, QStringLiteral("Shape2"), {320, 32, 249, 5}, Qt::black);
  Label11 = AddLabel(client, QStringLiteral("Label11"), QStringLiteral("0000"), 264, 40, 28, 14);
  Label11->setFont(DesignFont(QStringLiteral("Courier New"), 11, true));
  Label12 = AddLabel(client, QStringLiteral("Label12"),
                     QStringLiteral("XXXXXXXX   XXXXXXXX   XXXXXXXX   XXXXXXXX"), 320, 40, 251, 13);

  ListBox9 = ColumnList(client, QStringLiteral("ListBox9"), {264, 80, 41, 345},
                        QStringLiteral("Memory Address"), screen_->MemoryAddressModel());
  QPalette desktop = ListBox9->palette();
  desktop.setColor(QPalette::Base, kDesktopColour);
  desktop.setColor(QPalette::Text, Qt::yellow);
  ListBox9->setPalette(desktop);

  setTabOrder(Edit1, ListBox1);
  setTabOrder(ListBox1, ListBox2);
  setTabOrder(ListBox2, ListBox3);
  setTabOrder(ListBox3, ListBox4);
  setTabOrder(ListBox4, BitBtn1);
  setTabOrder(BitBtn1, ListBox9);
  setTabOrder(ListBox9, Memo1);
}

void TForm1::CreateMenu() {
  // The shortcuts are shown here and acted on by the program's shortcut keys, in every window.
  auto item = [this](QMenu* menu, const QString& name, const QString& caption, const char* keys,
                     void (TForm1::*handler)()) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (keys != nullptr) action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
  program->setObjectName(QStringLiteral("Program1"));
  LoadFile1 = item(program, QStringLiteral("LoadFile1"), QStringLiteral("&Load Files"), "Ctrl+L", &TForm1::LoadFile1Click);
  N1 = item(program, QStringLiteral("N1"), QStringLiteral("&Edit Object Files"), "Ctrl+E", &TForm1::N1Click);
  program->addSeparator();
  Exit2 = item(program, QStringLiteral("Exit2"), QStringLiteral("&Exit"), nullptr, &TForm1::Exit2Click);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  Help2 = item(help, QStringLiteral("Help2"), QStringLiteral("&Help"), "Ctrl+H", &TForm1::Help2Click);
  help->addSeparator();
  About2 = item(help, QStringLiteral("About2"), QStringLiteral("&About"), nullptr, &TForm1::About2Click);
}

void TForm1::Attach(TForm2* holder, TForm3* editor) {
  holder_ = holder;
  editor_ = editor;
}

bool TForm1::ChooseObjectFiles() {
  OpenDialog1.filter = QStringLiteral("Text files (*.txt)|*.txt|All files (*.*)|*.*");
  OpenDialog1.filterIndex = 1;
  return OpenDialog1.Execute(this);
}

namespace {

// The chosen names as a list the core can index: a missing name fails as a list index does.
linkload::StringList ChosenNames(const QStringList& files) {
  linkload::StringList names;
  for (const QString& file : files) names.Append(QFile::encodeName(file).toStdString());
  return names;
}

}  // namespace

void TForm1::LoadFile1Click() {
  RunCommand([this] {
    session_.Reset();
    Edit1->clear();
    Edit1->setFocus();
    screen_->Sync();
    if (ChooseObjectFiles()) {
      const linkload::StringList names = ChosenNames(OpenDialog1.Files());
      holder_->LoadSlot(1, std::string(names.Get(0)));
      holder_->LoadSlot(2, std::string(names.Get(1)));
      holder_->LoadSlot(3, std::string(names.Get(2)));
    }
    boxes::ShowInformation(QStringLiteral("Enter \"Program Load Addres\" simulating OS in the Edit Box"));
  });
}

void TForm1::N1Click() {
  RunCommand([this] {
    if (!ChooseObjectFiles()) return;
    const linkload::StringList names = ChosenNames(OpenDialog1.Files());
    editor_->LoadMemo(editor_->Memo3, std::string(names.Get(0)));
    editor_->LoadMemo(editor_->Memo2, std::string(names.Get(1)));
    editor_->LoadMemo(editor_->Memo1, std::string(names.Get(2)));
    editor_->show();  // an editor already on screen keeps its place among the windows
  });
}

void TForm1::Exit2Click() { RequestClose(); }

void TForm1::Help2Click() {
  RunCommand([] {
    boxes::ShowInformation(QStringLiteral(
        "Please refer to word document named \"Drelmoth.doc\" which comes with the package"));
  });
}

void TForm1::About2Click() {
  RunCommand([] { boxes::ShowInformation(QStringLiteral("By Tovin Marrel, 5820134")); });
}

void TForm1::BitBtn1Click() {
  RunCommand([this] {
    screen_->TakeUserEdits();
    SyncOnExit showResult(*screen_);
    linkload::Run(session_, *screen_);
  });
}

void TForm1::RequestClose() {
  boxes::SetProgramClosing(true);
  emit closeRequested();
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The window goes when the program ends, right after this event.
  event->ignore();
  RequestClose();
}
