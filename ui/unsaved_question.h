#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The question asked before the editor's unsaved changes would be lost: Save, Discard or Cancel,
// in a message box captioned with the application title, Save the default and Escape Cancel.
namespace unsaved_question {

enum class Answer { Save, Discard, Cancel };

// Which moment the changes would be lost at.
enum class Moment { OtherFilesLoaded, ProgramEnds };

// The question's text for the memos with unsaved changes, named by their headings
// ("Object Code1" ...).
QString Text(const QStringList& headings, Moment moment);

Answer Ask(QWidget* parent, const QStringList& headings, Moment moment);

// For tests: answers given instead of showing the next questions, and the text of every question
// asked since a test first called one of these; until then nothing is recorded.
void SetNextAnswer(Answer answer);
const QStringList& Asked();
void ResetForTests();

}  // namespace unsaved_question
