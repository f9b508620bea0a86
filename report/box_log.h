#pragma once

// Replaces a std::vector<std::string> of every box's text, which the JSON report lists after the
// listing: three sections of 1,000 entries of one name show 4.5 million boxes, 527 MB as strings.
// A name's boxes come one after another with the same text (one for each equal entry before it),
// and so do those of the next equal name, so the log keeps each text once for the stretch of
// boxes that repeat it: that flood is one stretch, and the log never holds more stretches than the
// run made table entries.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace linkload::report {

// The texts of the error boxes shown, in order.
class BoxLog {
 public:
  void Add(std::string_view text);
  // Calls visit(text, times) for each stretch of boxes of one text, in order.
  template <typename Visit>
  void ForEachStretch(Visit&& visit) const;

 private:
  struct Stretch {
    std::size_t textEnd = 0;  // in texts_, where the stretch's text ends
    std::uint64_t times = 0;
  };
  std::string_view TextOf(std::size_t stretch) const;

  std::string texts_;
  std::vector<Stretch> stretches_;
};

template <typename Visit>
void BoxLog::ForEachStretch(Visit&& visit) const {
  for (std::size_t i = 0; i < stretches_.size(); ++i) visit(TextOf(i), stretches_[i].times);
}

}  // namespace linkload::report
