/*
 * Builds the editor's widgets on demand and tracks, for each memo, whether its text still matches
 * the copy in kept_. LoadMemo and SaveMemo set that copy, UnsavedHeadings compares against it, and
 * MayLose turns the result into a question, repeated until nothing at stake is unsaved or the user
 * decides otherwise. The Memo accessors go through Made, while UnsavedHeadings reads components_
 * directly, so asking about unsaved changes creates no widgets.
 */
#include "Unit3.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

#include "command_guard.h"
#include "editor_text.h"
#include "form_setup.h"
#include "latin1.h"
#include "long_word_wrap.h"
#include "text_file.h"
#include "text_saver.h"

namespace {

// The three memos share top and size and differ in `left` and names: lefts of 8, 232 and 456 are
// 224 apart, so widths of 217 leave gaps of 7.
QPlainTextEdit* ObjectMemo(QWidget* parent, const QString& name, int left,
                           const QString& accessibleName) {
  auto* memo = new QPlainTextEdit(parent);
  form_setup::Place(memo, name, {left, 40, 217, 297}, accessibleName);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);  // wrapped on screen, saved unwrapped
  long_word_wrap::Follow(memo);
  memo->setTabChangesFocus(true);  // Tab moves on along the tab order; it types nothing
  latin1::RestrictToLatin1(memo);
  return memo;
}

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("Form3"));
  setFont(form_setup::DesignFont(QStringLiteral("MS Sans Serif"), 11));
  form_setup::PlaceWindow(this, 117, 110, 683, 409);

  SaveDialog1.defaultExtension = QStringLiteral("txt");
  SaveDialog1.filter = QStringLiteral("Text files (*.txt)|*.txt");
}

const TForm3::Components& TForm3::Made() {
  if (!components_) components_ = MakeComponents();
  return *components_;
}

TForm3::Components TForm3::MakeComponents() {
  Components made{};
  // Made first: Save is first in the tab order and has the focus when the editor opens.
  made.button1 = new QPushButton(QStringLiteral("&Save"), this);
  form_setup::Place(made.button1, QStringLiteral("Button1"), {600, 352, 75, 25},
                    QStringLiteral("Save"));
  connect(made.button1, &QPushButton::clicked, this, &TForm3::Button1Click);

  made.label1 = form_setup::AddLabel(this, QStringLiteral("Label1"), QStringLiteral("Object Code1"),
                                     8, 16, 65, 13);
  made.label2 = form_setup::AddLabel(this, QStringLiteral("Label2"), QStringLiteral("Object Code2"),
                                     232, 16, 65, 13);
  made.label3 = form_setup::AddLabel(this, QStringLiteral("Label3"), QStringLiteral("Object Code3"),
                                     456, 16, 65, 13);
  made.memo1 = ObjectMemo(this, QStringLiteral("Memo1"), 8, QStringLiteral("Object Code1"));
  made.memo2 = ObjectMemo(this, QStringLiteral("Memo2"), 232, QStringLiteral("Object Code2"));
  made.memo3 = ObjectMemo(this, QStringLiteral("Memo3"), 456, QStringLiteral("Object Code3"));

  setTabOrder(made.button1, made.memo1);
  setTabOrder(made.memo1, made.memo2);
  setTabOrder(made.memo2, made.memo3);
  return made;
}

// hide() arrives here too, with false, and then makes no components.
void TForm3::setVisible(bool visible) {
  if (visible) Made();  // before the window shows its children
  QWidget::setVisible(visible);
}

void TForm3::LoadMemo(QPlainTextEdit* memo, const std::string& path) {
  const std::string lines = linkload::LoadEditorText(path);
  long_word_wrap::PrepareFor(memo, lines);
  latin1::SetText(memo, lines);
  // Takes the memo's own reading of the text, not `lines`: the memo gives line breaks back as \n,
  // so against the CR LF in `lines` an untouched memo would count as changed.
  kept_[MemoNumber(memo)] = memo->toPlainText();
}

void TForm3::Button1Click() {
  // A cancelled dialog skips that memo and the next is still offered. An exception skips
  // everything after it, hide() included, so the window stays open once RunCommand has shown the
  // failure.
  RunCommand([this] {
    SaveMemo(QStringLiteral("Saving First Object File"), Memo1());
    SaveMemo(QStringLiteral("Saving Second Object File"), Memo2());
    SaveMemo(QStringLiteral("Saving Third Object File"), Memo3());
    hide();
  });
}

void TForm3::SaveMemo(const QString& title, const QPlainTextEdit* memo) {
  SaveDialog1.title = title;
  if (SaveDialog1.Execute(this)) {
    // A memo holds no CR: every CR it is given becomes a line break.
    const QString text = memo->toPlainText();
    SaveTextFile(SaveDialog1.fileName, linkload::ToCrLf(latin1::Text(memo)));
    // Comes after the write, so if that throws, the memo still differs from its old copy and goes
    // on counting as unsaved.
    kept_[MemoNumber(memo)] = text;
  }
}

int TForm3::MemoNumber(const QPlainTextEdit* memo) {
  if (memo == Memo1()) return 0;
  return memo == Memo2() ? 1 : 2;
}

QStringList TForm3::UnsavedHeadings(const std::vector<int>& memos) {
  QStringList headings;
  if (!components_) return headings;  // never shown, never edited
  const QPlainTextEdit* memo[] = {components_->memo1, components_->memo2, components_->memo3};
  const QLabel* heading[] = {components_->label1, components_->label2, components_->label3};
  for (int number : memos) {
    if (memo[number]->toPlainText() != kept_[number]) headings << heading[number]->text();
  }
  return headings;
}

bool TForm3::MayLose(const std::vector<int>& memos, unsaved_question::Moment moment) {
  using unsaved_question::Answer;
  for (QStringList unsaved = UnsavedHeadings(memos); !unsaved.isEmpty();
       unsaved = UnsavedHeadings(memos)) {
    // Button1Click hides the window when it runs to its end, so a second round may find no visible
    // window to be the question's parent.
    switch (unsaved_question::Ask(isVisible() ? this : nullptr, unsaved, moment)) {
      case Answer::Save:
        Button1Click();  // whatever it did not save is asked about again
        break;
      case Answer::Discard:
        return true;
      case Answer::Cancel:
        return false;
    }
  }
  return true;
}

bool TForm3::MayReplaceMemos(int names) {
  // The dialog's first name goes into Memo3, the second into Memo2, the third into Memo1.
  std::vector<int> replaced;
  // With two names the loop takes memo 2 (0 < 2) and memo 1 (1 < 2) and stops at memo 0; sorting
  // gives {1, 2}, so the headings are listed from left to right. With no names the list is empty
  // and MayLose agrees without asking.
  for (int memo = 2; memo >= 0 && 2 - memo < names; --memo) replaced.push_back(memo);
  std::sort(replaced.begin(), replaced.end());
  return MayLose(replaced, unsaved_question::Moment::OtherFilesLoaded);
}

bool TForm3::MayEndProgram() { return MayLose({0, 1, 2}, unsaved_question::Moment::ProgramEnds); }

bool TForm3::HasUnsavedChanges() { return !UnsavedHeadings({0, 1, 2}).isEmpty(); }
