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

// The entries as the index sees them, beside a plain list and a plain count of them.
struct PlainEntries {
  ShortTextStore store;
  std::vector<std::string> plain;
  std::unordered_map<std::string, int> counts;

  void Append(const std::string& text) {
    store.Append(text);
    plain.push_back(text);
    ++counts[text];
  }
};

struct ReleaseCase {
  const char* name;
  NamePartSizes sizes;
  int largest;      // the most names in one batch
  unsigned repeat;  // in 100: how often a name is one of the entries before it
  unsigned flood;   // in 100: how often a whole batch is one name
};

// Runs as pass 1 makes them: the names of three batches announced, the last counted as the index
// is given back, so that a split index takes that batch beside each part, part after part, and
// gives the part back after its turn. Then questions, which take the whole list in again, and
// the next run on the list as it stands. Against a plain count of the entries.
TEST(NameIndex, AgreesWithAPlainCountWhenGivenBackAtTheLastBatch) {
  const ReleaseCase cases[] = {
      {"whole", {}, 3000, 20, 10},
      {"a few parts, each batch by parts", {4096, 4096}, 3000, 20, 10},
      {"many parts, some batches one by one", {1024, 256}, 3000, 10, 10},
      {"small parts, mostly distinct", {2048, 1024}, 8000, 2, 5},
      {"small parts, many equal names", {2048, 1024}, 6000, 60, 20},
      {"the most parts", {64, 16}, 20000, 5, 10},
  };
  for (const ReleaseCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::mt19937 random(20270103);
    NameIndex index(test.sizes);
    PlainEntries entries;
    for (int run = 0; run < 12; ++run) {
      std::vector<std::vector<std::string>> batches(3);
      for (std::vector<std::string>& names : batches) {
        const int size = static_cast<int>(random() % static_cast<unsigned>(test.largest + 1));
        const bool flood = random() % 100 < test.flood;
        const std::string floodName = RandomName(random);
        for (int k = 0; k < size; ++k) {
          const unsigned kind = random() % 100;
          const std::string& before =
              entries.plain.empty() ? floodName : entries.plain[random() % entries.plain.size()];
          if (flood) {
            names.push_back(floodName);
          } else if (kind < test.repeat && before.size() <= ShortTextStore::kInlineBytes) {
            names.push_back(before);  // an entry before the batch
          } else if (kind < 2 * test.repeat && !names.empty()) {
            names.push_back(names[random() % names.size()]);
          } else {
            names.push_back(RandomName(random) + std::to_string(k % 1000));
            names.back().resize(std::min<std::size_t>(names.back().size(), 7));
          }
        }
      }
      // Announced as pass 1 does: every name and the section row's cell, the last batch's apart;
      // sometimes not at all, or too few, so that the parts fill and grow.
      int announced = 0;
      for (const std::vector<std::string>& names : batches) {
        announced += static_cast<int>(names.size()) + 1;
      }
      const int last = static_cast<int>(batches[2].size()) + 1;
      if (run % 3 == 1) index.Reserve(entries.store, announced, last);
      if (run % 3 == 2) index.Reserve(entries.store, announced / 4, last / 4);
      for (int b = 0; b < 3; ++b) {
        if (b > 0) entries.Append("LONGER TEXT " + std::to_string(b));  // a separator row
        const std::vector<std::string>& names = batches[static_cast<std::size_t>(b)];
        std::vector<std::string_view> views(names.begin(), names.end());
        NamesInText batch;
        batch.count = static_cast<int>(views.size());
        batch.listed = views.data();
        const DuplicateCounts met = index.CountBeforeEach(
            entries.store, batch, " ", b == 2 ? IndexAfter::Released : IndexAfter::Kept);
        for (std::size_t k = 0; k < names.size(); ++k) {
          ASSERT_EQ(met.At(static_cast<int>(k)), entries.counts[names[k]])
              << "run " << run << ", batch " << b << ", name " << k << " \"" << names[k] << "\"";
          entries.Append(names[k]);
          if (k == 0) entries.Append(" ");
        }
        if (names.empty()) entries.Append(" ");
      }
      EXPECT_TRUE(index.Cleared()) << "run " << run;
      for (int q = 0; q < 20; ++q) {
        const std::string text = q < 3 ? "LONGER TEXT " + std::to_string(q) : RandomName(random);
        ASSERT_EQ(index.Occurrences(entries.store, text), entries.counts[text]) << "run " << run;
      }
    }
  }
}

}  // namespace
}  // namespace linkload
