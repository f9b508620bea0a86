#pragma once

#include <string>

namespace linkload {

enum class BoxAnswer { Ok, Cancel };

// What a link run needs from the person at the program, and the end it may ask for. The windows
// implement it, and the command-line program; the tests, the fuzzers and the benchmarks use one
// in-memory fake of it. Whether the program is closing is the session's to know
// (core/closing_state.h): once it is, the run asks nothing more here.
class LinkHost {
 public:
  virtual ~LinkHost() = default;

  // The program load address as typed into the edit box.
  virtual std::string LoadAddressText() = 0;
  // Shows the error box (caption "Error", one OK button) that reports a duplicate name and
  // returns the answer.
  virtual BoxAnswer ShowErrorBox(const std::string& text) = 0;
  // Asks the program to end once the running command returns; the window stays meanwhile.
  virtual void CloseMainWindow() = 0;
};

}  // namespace linkload
