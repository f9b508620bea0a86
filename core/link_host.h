#pragma once

#include <string>

namespace linkload {

enum class BoxAnswer { Ok, Cancel };

// What a link run needs that only the windows can do. The windows implement it; the tests, the
// fuzzers and the benchmarks use one in-memory fake of it.
class LinkHost {
 public:
  virtual ~LinkHost() = default;

  // The program load address as typed into the edit box.
  virtual std::string LoadAddressText() = 0;
  // Shows the error box (caption "Error", one OK button) and returns the answer.
  virtual BoxAnswer ShowErrorBox(const std::string& text) = 0;
  // Asks the program to end once the running command returns; the window stays meanwhile.
  virtual void CloseMainWindow() = 0;
  // True once the end has been asked: from then on every box answers Cancel without showing.
  virtual bool ProgramClosing() const = 0;
};

}  // namespace linkload
