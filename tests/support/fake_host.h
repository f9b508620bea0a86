#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "link_host.h"

namespace linkload::testing {

// The windows in memory, for the core's tests, fuzzers and benchmarks. Error boxes are recorded
// and answer from a script, Cancel once it runs out; like the real window, once the close has
// been asked every box answers Cancel at once without being shown. Every box asked for is
// counted, shown or not, as a measure of the work a run does.
class FakeHost : public LinkHost {
 public:
  std::string LoadAddressText() override { return loadAddress; }
  BoxAnswer ShowErrorBox(const std::string& text) override {
    ++boxRequests;
    if (ProgramClosing()) return BoxAnswer::Cancel;
    shownBoxes.push_back(text);
    return nextAnswer_ < answers.size() ? answers[nextAnswer_++] : BoxAnswer::Cancel;
  }
  void CloseMainWindow() override { ++closeRequests; }
  bool ProgramClosing() const override { return closeRequests > 0; }

  std::string loadAddress;
  std::vector<BoxAnswer> answers;  // the answers of the boxes to come, in order
  std::vector<std::string> shownBoxes;
  int closeRequests = 0;
  long long boxRequests = 0;

 private:
  std::size_t nextAnswer_ = 0;
};

}  // namespace linkload::testing
