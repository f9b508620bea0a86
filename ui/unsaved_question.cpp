/*
 * Words the question about unsaved changes, asks it and returns the choice as an Answer. Ask takes
 * an answer queued by SetNextAnswer if there is one and shows the message box only when the queue
 * is empty. The queue, the recorded questions and the testing flag are shared by the whole
 * program, so they carry over from one test to the next unless ResetForTests empties the first
 * two.
 */
#include "unsaved_question.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <deque>

#include "message_boxes.h"

namespace unsaved_question {

namespace {
// Once set it stays set: ResetForTests turns it on as well.
bool testing = false;
std::deque<Answer> nextAnswers;
QStringList asked;
}  // namespace

QString Text(const QStringList& headings, Moment moment) {
  QString names = headings.value(0);
  for (qsizetype i = 1; i < headings.size(); ++i) {
    // Three headings A, B and C give "A, B and C"; two give "A and B".
    names +=
        (i + 1 == headings.size() ? QStringLiteral(" and ") : QStringLiteral(", ")) + headings[i];
  }
  const QString holds =
      headings.size() == 1 ? QStringLiteral(" holds changes") : QStringLiteral(" hold changes");
  const QString before = moment == Moment::OtherFilesLoaded
                             ? QStringLiteral("before other files are loaded into the editor")
                             : QStringLiteral("before the program ends");
  return names + holds + QStringLiteral(" that are not saved. Save them ") + before +
         QStringLiteral("?");
}

Answer Ask(QWidget* parent, const QStringList& headings, Moment moment) {
  const QString text = Text(headings, moment);
  // Recorded before the queue is looked at, so questions answered from it are listed too.
  if (testing) asked << text;
  if (!nextAnswers.empty()) {
    const Answer answer = nextAnswers.front();
    nextAnswers.pop_front();
    return answer;
  }
  const QString title =
      boxes::ApplicationTitle(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  QMessageBox box(QMessageBox::Warning, title, text,
                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
  box.setObjectName(QStringLiteral("UnsavedQuestion"));
  box.setDefaultButton(QMessageBox::Save);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Save:
      return Answer::Save;
    case QMessageBox::Discard:
      return Answer::Discard;
    // Escape and closing the box end here as well.
    default:
      return Answer::Cancel;
  }
}

void SetNextAnswer(Answer answer) {
  testing = true;
  nextAnswers.push_back(answer);
}
const QStringList& Asked() { return asked; }
void ResetForTests() {
  testing = true;
  nextAnswers.clear();
  asked.clear();
}

}  // namespace unsaved_question
