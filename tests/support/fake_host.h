#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "link_host.h"

namespace linkload::testing {

// The windows in memory, for the core's tests, fuzzers and benchmarks. Error boxes are recorded
// and answer from a script, Cancel once it runs out. Every box the run asks for is counted, as a
// measure of the work it does; once the program is closing the session asks none.
class FakeHost : public LinkHost {
 public:
  std::string LoadAddressText() override { return loadAddress; }
  BoxAnswer ShowErrorBox(const std::string& text) override {
    ++boxRequests;
    shownBoxes.push_back(text);
    return nextAnswer_ < answers.size() ? answers[nextAnswer_++] : BoxAnswer::Cancel;
  }
  void CloseMainWindow() override { ++closeRequests; }

  std::string loadAddress;
  std::vector<BoxAnswer> answers;  // the answers of the boxes to come, in order
  std::vector<std::string> shownBoxes;
  int closeRequests = 0;
  long long boxRequests = 0;

 private:
  std::size_t nextAnswer_ = 0;
};

}  // namespace linkload::testing
