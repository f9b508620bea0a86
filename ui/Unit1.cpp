/*
 * Builds the main window over a link session and turns its menu items and GO! button into calls on
 * the core. The lists take their models from the screen object, which is synced while files are
 * loaded and after a run so that they follow the session. Commands work inside RunCommand, with
 * scope guards for what must be shown even when one fails. Attach has to supply the editor before
 * Edit Object Files is used. The end of the program is only asked for here: RequestClose sets a
 * flag in the session and emits closeRequested.
 */
#include "Unit1.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenuBar>
#include <QScopeGuard>

#include "Unit2.h"
#include "Unit3.h"
#include "command_guard.h"
#include "explain_tips.h"
#include "form_setup.h"
#include "go_glyph.h"
#include "latin1.h"
#include "link_run.h"
#include "message_boxes.h"
#include "scroll_pairing.h"
#include "textbook_commands.h"
#include "trace_commands.h"

using form_setup::DesignFont;

namespace {

const QString kFormFont = QStringLiteral("MS Sans Serif");
const QColor kDesktopColour(0, 128, 128);  // the classic desktop background

// A menu item with its object name and shortcut; `context` says where the shortcut acts.
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const char* keys,
                     Qt::ShortcutContext context) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  // A null `keys` leaves the item without a shortcut, as for Exit and About.
  if (keys != nullptr) action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
  action->setShortcutContext(context);
  return action;
}

// Changes one role in a copy of the widget's palette and sets the copy back, so the other roles
// keep their colours. ListBox9 can therefore be given Base and then Text in two calls.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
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

TForm1::TForm1(linkload::LinkSession& session, QWidget* parent)
    : QMainWindow(parent), session_(session) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFont(DesignFont(kFormFont, 11));
  // A plain child widget does not fill its own background by default; without this the yellow set
  // below would not be painted.
  client->setAutoFillBackground(true);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Window, Qt::yellow);
  client->setPalette(palette);
  setCentralWidget(client);

  // Has to come before CreateMenu, which connects the trace items to `trace_`, made in here.
  CreateComponents(client);
  CreateMenu();
  // The client area below the menu bar is 591 x 441, as the red bar's height shows.
  form_setup::PlaceWindow(this, 159, 97, 591, 441 + menuBar()->sizeHint().height());
}

void TForm1::CreateComponents(QWidget* client) {
  // Makes the widgets that Edit1(), Memo1() and the other accessors return, so it precedes their
  // use below.
  widgets_.Make(client, session_.contents);
  Memo1()->SetText(QStringLiteral(" "));  // the memo's initial text, one line holding a blank

  // The callback lets the screen ask for the program's end by the same path as Exit and the close
  // box. The list models and `trace_` below depend on this object, so it is made before them.
  screen_ = new MainScreen(
      session_, Edit1(), Memo1(), [this] { RequestClose(); }, this);
  ListBox1()->setModel(screen_->ControlSectionModel());
  ListBox2()->setModel(screen_->SymbolNameModel());
  ListBox3()->setModel(screen_->AddressModel());
  ListBox4()->setModel(screen_->LengthModel());
  ListBox9()->setModel(screen_->MemoryAddressModel());
  PairScrolling(Memo1(), ListBox9());  // each contents line beside its own address
  trace_ = new TraceCommands(*this, session_, *screen_);

  BitBtn1()->setIcon(GoGlyphIcon());
  BitBtn1()->setIconSize(QSize(16, 16));
  connect(BitBtn1(), &QPushButton::clicked, this, &TForm1::BitBtn1Click);

  SetColour(Shape1(), QPalette::Window, Qt::black);
  SetColour(Shape2(), QPalette::Window, Qt::black);
  SetColour(Shape3(), QPalette::Window, Qt::red);
  SetColour(ListBox9(), QPalette::Base, kDesktopColour);
  SetColour(ListBox9(), QPalette::Text, Qt::yellow);

  AttachExplanations();

  // Each call places its second widget right after its first, so every call starts from the widget
  // the one before it ended with. Tab thus goes from the address input through the four table
  // columns to GO!, then to the memory addresses and the contents.
  setTabOrder(Edit1(), ListBox1());
  setTabOrder(ListBox1(), ListBox2());
  setTabOrder(ListBox2(), ListBox3());
  setTabOrder(ListBox3(), ListBox4());
  setTabOrder(ListBox4(), BitBtn1());
  setTabOrder(BitBtn1(), ListBox9());
  setTabOrder(ListBox9(), Memo1());
}

void TForm1::CreateMenu() {
  // The shortcuts are shown here and acted on by the program's shortcut keys, in every window.
  auto item = [this](QMenu* menu, const QString& name, const QString& caption, const char* keys,
                     void (TForm1::*handler)()) {
    QAction* action = AddMenuItem(menu, name, caption, keys, Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  QMenu* program = menuBar()->addMenu(QStringLiteral("&Program"));
  program->setObjectName(QStringLiteral("Program1"));
  loadFile1_ = item(program, QStringLiteral("LoadFile1"), QStringLiteral("&Load Files"), "Ctrl+L",
                    &TForm1::LoadFile1Click);
  n1_ = item(program, QStringLiteral("N1"), QStringLiteral("&Edit Object Files"), "Ctrl+E",
             &TForm1::N1Click);
  program->addSeparator();
  exit2_ =
      item(program, QStringLiteral("Exit2"), QStringLiteral("&Exit"), nullptr, &TForm1::Exit2Click);
  QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
  help->setObjectName(QStringLiteral("Help1"));
  help2_ =
      item(help, QStringLiteral("Help2"), QStringLiteral("&Help"), "Ctrl+H", &TForm1::Help2Click);
  help->addSeparator();
  about2_ =
      item(help, QStringLiteral("About2"), QStringLiteral("&About"), nullptr, &TForm1::About2Click);
  // The file names are passed as a function, so a call works them out from the session as it is
  // then, not as it is while the menu is built.
  textbook_ = new TextbookCommands(session_, program, this, centralWidget(),
                                   [this] { return ExplainSources().fileNames; });
  CreateTraceMenu(program);  // after the textbook's commands, so that none of them moves
}

void TForm1::CreateTraceMenu(QMenu* program) {
  // Function keys no edit control claims, acting in every window of the program.
  auto item = [this, program](const QString& name, const QString& caption, const char* keys,
                              void (TraceCommands::*command)()) {
    QAction* action = AddMenuItem(program, name, caption, keys, Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, trace_, command);
    return action;
  };
  program->addSeparator();
  linkTrace1_ = item(QStringLiteral("LinkTrace1"), QStringLiteral("Link &Trace"), nullptr,
                     &TraceCommands::ShowTrace);
  step1_ = item(QStringLiteral("Step1"), QStringLiteral("&Step"), "F8", &TraceCommands::Step);
  runToEnd1_ = item(QStringLiteral("RunToEnd1"), QStringLiteral("Run to E&nd"), "F9",
                    &TraceCommands::RunToEnd);
  stopStepping1_ = item(QStringLiteral("StopStepping1"), QStringLiteral("Sto&p Stepping"), nullptr,
                        &TraceCommands::Stop);
}

void TForm1::AttachExplanations() {
  using linkload::TableColumnId;
  const struct {
    ListBox* list;
    CoreListModel* model;
    TableColumnId column;
  } columns[] = {{ListBox1(), screen_->ControlSectionModel(), TableColumnId::ControlSection},
                 {ListBox2(), screen_->SymbolNameModel(), TableColumnId::SymbolName},
                 {ListBox3(), screen_->AddressModel(), TableColumnId::Address},
                 {ListBox4(), screen_->LengthModel(), TableColumnId::Length}};
  auto* tips = new ExplainTips(
      Memo1(),
      [this](int line, int column) {
        // The sources are gathered anew for each request, so an explanation follows the files and
        // table the session holds at that moment.
        const auto item = linkload::ExplainContentsItem(ExplainSources(), line, column);
        return MemoExplanation{latin1::ToQt(item.text), item.column, item.width};
      },
      this);
  for (const auto& entry : columns) {
    // The column is captured by value because `columns` is local and gone when the model asks for
    // an explanation.
    entry.model->SetExplanation([this, column = entry.column](int row) {
      return latin1::ToQt(linkload::ExplainTableEntry(ExplainSources(), column, row));
    });
    tips->AddList(entry.list);
  }
  screen_->MemoryAddressModel()->SetExplanation([this](int row) {
    return latin1::ToQt(linkload::ExplainMemoryAddress(ExplainSources(), row));
  });
  tips->AddList(ListBox9());
}

linkload::ExplainSources TForm1::ExplainSources() const {
  linkload::ExplainSources sources = linkload::ExplainSourcesOf(session_);
  // The names as the file system spells them, in the single-byte text the explanations are in.
  for (std::string& name : sources.fileNames) {
    // ChosenNames stores names in the file system's encoding, so they are decoded from it before
    // being turned into Latin-1.
    name = latin1::FromQt(QFile::decodeName(QByteArray::fromStdString(name)));
  }
  return sources;
}

// Both windows are made after this one, hence not in the constructor. N1Click uses the editor
// directly, so this must have run by then; LoadFile1Click skips a holder that is null.
void TForm1::Attach(TForm2* holder, TForm3* editor) {
  holder_ = holder;
  editor_ = editor;
}

// Returns false when nothing was chosen; both callers then leave without reading the dialog's
// files. The filter is set again on each call, so both commands open with the same one.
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

// Stepping is ended before the session's files change. The textbook and trace commands are told
// after RunCommand returns, when the guard inside has already synced the holder.
void TForm1::LoadFile1Click() {
  trace_->EndForLoadFiles();
  RunCommand([this] {
    // The holder shows the slots as Load Files leaves them, whichever way it ends.
    const auto showSlots = qScopeGuard([this] {
      if (holder_ != nullptr) holder_->Sync();
    });
    // The session calls this function for the names. The address input is emptied and the lists
    // synced before the dialog opens, and nullopt reports that the dialog was cancelled.
    session_.LoadFiles([this]() -> std::optional<linkload::StringList> {
      Edit1()->clear();
      Edit1()->setFocus();
      screen_->Sync();
      if (!ChooseObjectFiles()) return std::nullopt;
      return ChosenNames(OpenDialog1.Files());
    });
    boxes::ShowInformation(
        QStringLiteral("Enter \"Program Load Addres\" simulating OS in the Edit Box"));
  });
  textbook_->AfterLoad();
  trace_->AfterRun();
}

// Loads the chosen files in reverse order of the memos: the first into Memo3, the second into
// Memo2, the third into Memo1. With one file chosen, Memo3 is loaded, then Get(1) fails and ends
// the command, so Memo2 and Memo1 keep their text and show() is not reached.
void TForm1::N1Click() {
  RunCommand([this] {
    if (!ChooseObjectFiles()) return;
    const linkload::StringList names = ChosenNames(OpenDialog1.Files());
    // Asked before the first load, since a load replaces a memo's text. The count tells the editor
    // how many memos are at stake: with one name, unsaved changes in Memo1 raise no question.
    if (!editor_->MayReplaceMemos(names.Count())) return;  // the user keeps the changes
    editor_->LoadMemo(editor_->Memo3(), std::string(names.Get(0)));
    editor_->LoadMemo(editor_->Memo2(), std::string(names.Get(1)));
    editor_->LoadMemo(editor_->Memo1(), std::string(names.Get(2)));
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

// While a run is being stepped, GO! finishes that run and returns, without starting a new one or
// reaching the textbook's AfterRun below.
void TForm1::BitBtn1Click() {
  if (trace_->Stepping()) return trace_->FinishForGo();
  RunCommand([this] {
    // Locals are destroyed in reverse order, so the trace's AfterRun comes first and this sync of
    // the lists last, also when Run leaves by an exception.
    SyncOnExit showResult(*screen_);
    const auto showTrace = qScopeGuard([this] { trace_->AfterRun(); });
    linkload::Run(session_, *screen_);
  });
  textbook_->AfterRun();
}

// The flag is set before the signal, so whatever handles closeRequested already finds the session
// closing. The end can still be called off when the user cancels the question about unsaved
// changes.
void TForm1::RequestClose() {
  session_.closing.SetClosing(true);
  emit closeRequested();
}

// An accepted close event would hide the window at once, although the user may yet cancel and go
// on working.
void TForm1::closeEvent(QCloseEvent* event) {
  // The window goes when the program ends, right after this event.
  event->ignore();
  RequestClose();
}
