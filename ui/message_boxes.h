#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "closing_state.h"

// The three boxes the program speaks through.
//   Information and error box: caption "Information" or "Error" with the system icon, the message
//   word-wrapped to at most half the screen width, and one "OK" that is both the default and the
//   cancel button, so Enter, Space and Escape answer OK, while closing the box through its title
//   bar answers Cancel. Centred on the screen, application-modal.
//   Failure box: the message of a failed command, captioned with the application title.
// Once the program has been asked to end, every box answers Cancel at once without showing, so a
// command still running finishes without waiting for the user: the boxes follow the closing state
// of the program's session (core/closing_state.h).
namespace boxes {

using linkload::BoxAnswer;

BoxAnswer ShowInformation(const QString& text);
BoxAnswer ShowError(const QString& text);
void ShowFailure(const QString& message);
// The problems a link run went on past, all in one box once it is over (problems_box.h).
void ShowProblems(const QString& text);

// The failure box's text: a "." is added when the message is not empty and its last character
// sorts after "." (so a conversion error gains one and a list-index error, ending in ")", not).
QString FailureText(const QString& message);
// The application title: the program's file name without folder, cut at its first ".", every
// character after the first in lower case.
QString ApplicationTitle(const QString& programFileName);

// The program's closing state from now on; nullptr when the program is gone, for the boxes' own.
void FollowClosing(linkload::ClosingState* state);
void SetProgramClosing(bool closing);
bool ProgramClosing();

// For tests: answers given instead of showing the next boxes, and the record of every box met
// since a test first called ResetForTests() or SetNextAnswer(); until then nothing is recorded.
struct ShownBox {
  QString caption;
  QString text;
};
void SetNextAnswer(BoxAnswer answer);
const std::vector<ShownBox>& History();
// How many boxes commands have asked for, shown or answered without showing: a measure of the
// work a command does, where History() holds only the boxes the user met.
long long AskedCount();
void ResetForTests();

}  // namespace boxes
