#include "name_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace linkload {
namespace {

// A random text of 0 to 7 bytes from a few letters and the blank, so that equal names come often
// at the short lengths and seldom at the long ones.
std::string RandomName(std::mt19937& random) {
  static constexpr char kLetters[] = "AB C\x01";
  std::string name(random() % 8, ' ');
  for (char& c : name) c = kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

struct IndexCase {
  const char* name;
  NamePartSizes sizes;
  int hint;         // the entries announced before the first batch, or 0
  int largest;      // the most names in one batch
  unsigned repeat;  // in 100: how often a name is one of the entries before it
};

// Batches as pass 1 makes them (the first name, the section row's cell, the other names), long
// texts appended between them, questions one by one, and the index given back now and then,
// against a plain count of the entries. Small part sizes split the index into many parts, which
// then grow, split again, and meet floods that overflow a part's share of the batch.
TEST(NameIndex, AgreesWithAPlainCountAcrossPartsAndGrowth) {
  const IndexCase cases[] = {
      {"whole", {}, 0, 3000, 30},
      {"whole, announced", {}, 50000, 3000, 30},
      {"a few parts", {1024, 512}, 0, 3000, 30},
      {"many parts, announced", {1024, 256}, 40000, 4000, 10},
      {"many parts, mostly distinct", {512, 256}, 0, 6000, 2},
      {"the most parts", {64, 16}, 0, 20000, 5},
  };
  for (const IndexCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::mt19937 random(20270102);
    NameIndex index(test.sizes);
    ShortTextStore entries;
    std::vector<std::string> plain;
    std::unordered_map<std::string, int> counts;
    const auto append = [&](const std::string& text) {
      entries.Append(text);
      plain.push_back(text);
      ++counts[text];
    };
    if (test.hint > 0) index.Reserve(entries, test.hint);
    for (int round = 0; round < 40; ++round) {
      const unsigned choice = random() % 10;
      if (choice == 0) index.Clear();  // taken in again at the next question
      if (choice == 1) append("LONGER TEXT " + std::to_string(round % 3));
      // A batch: fresh names, names of the entries before it, and runs of one name (a flood).
      const int size = static_cast<int>(random() % static_cast<unsigned>(test.largest + 1));
      std::vector<std::string> names;
      for (int k = 0; k < size; ++k) {
        const unsigned kind = random() % 100;
        if (kind < test.repeat && !plain.empty()) {
          names.push_back(plain[random() % plain.size()]);
        } else if (kind < test.repeat + 5 && !names.empty()) {
          const int run = static_cast<int>(random() % 60);
          for (int r = 0; r < run && k < size; ++r, ++k) names.push_back(names.back());
        } else {
          names.push_back(RandomName(random) + (kind % 2 == 0 ? "" : std::to_string(k % 100)));
          names.back().resize(std::min<std::size_t>(names.back().size(), 7));
        }
      }
      const std::string afterFirst = round % 4 == 0 ? "" : " ";
      std::vector<std::string_view> views(names.begin(), names.end());
      NamesInText batch;
      batch.count = static_cast<int>(views.size());
      batch.listed = views.data();
      const DuplicateCounts met = index.CountBeforeEach(entries, batch, afterFirst);
      for (std::size_t k = 0; k < names.size(); ++k) {
        ASSERT_EQ(met.At(static_cast<int>(k)), counts[names[k]])
            << "round " << round << ", name " << k << " \"" << names[k] << "\"";
        append(names[k]);
        if (k == 0) append(afterFirst);
      }
      if (names.empty()) append(afterFirst);
      for (int q = 0; q < 20; ++q) {
        const std::string text = q < 3 ? "LONGER TEXT " + std::to_string(q) : RandomName(random);
        ASSERT_EQ(index.Occurrences(entries, text), counts[text]) << "round " << round;
      }
    }
    // The plain count itself against a scan of the entries.
    for (const std::string& text : {std::string(" "), std::string("A"), std::string("")}) {
      EXPECT_EQ(counts[text], std::count(plain.begin(), plain.end(), text));
    }
  }
}

}  // namespace
}  // namespace linkload
