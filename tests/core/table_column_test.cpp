#include "table_column.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "errors.h"

namespace linkload {
namespace {

// Entries of every length a column may be given, across the seven bytes a cell holds itself.
TEST(TableColumn, GivesBackEveryEntryAsAppended) {
  const std::vector<std::string> entries = {"",           " ",
                                            "PROGA ",     "4096000",
                                            "40960000",   std::string(300, 'x'),
                                            "A",          std::string("a\0b", 3),
                                            "12345678901"};
  TableColumn column;
  for (const std::string& entry : entries) column.Append(entry);
  ASSERT_EQ(column.Count(), static_cast<int>(entries.size()));
  for (int i = 0; i < column.Count(); ++i) {
    EXPECT_EQ(column.Get(i), entries[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_THROW(column.Get(column.Count()), ListIndexError);
}

TEST(TableColumn, AViewStaysValidWhileTheColumnGrows) {
  TableColumn column;
  column.Append("FIRST ");
  column.Append(std::string(40, 'L'));
  const std::string_view shortView = column.Get(0);
  const std::string_view longView = column.Get(1);
  for (int i = 0; i < 100000; ++i) column.Append(i % 2 == 0 ? "NAME" : std::string(20, 'n'));
  EXPECT_EQ(shortView, "FIRST ");
  EXPECT_EQ(longView, std::string(40, 'L'));
}

// A column of numbers gives back every entry as it was appended, numbers and texts alike, at
// every place across its chunks, and after it is cleared.
TEST(TableColumn, ANumberColumnGivesBackNumbersAndTextsAsAppended) {
  const std::vector<std::string> texts = {
      "4000", "-5", "0", "2147483647", "-2147483648", "2147483648",         "0100", "-0",
      "+5",   "1A", "",  " ",          "----------",  std::string(30, '-'), "12 ",  "00"};
  TableColumn column(TableColumn::Holds::Numbers);
  std::vector<std::string> expected;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 5000; ++i) {
      if (i % 97 == 0) {
        const std::string& text = texts[static_cast<std::size_t>(i / 97) % texts.size()];
        column.Append(text);
        expected.push_back(text);
      } else {
        const std::int32_t value = (i % 3 == 0 ? -1 : 1) * i * 4099;
        column.AppendNumber(value);
        expected.push_back(std::to_string(value));
      }
    }
    ASSERT_EQ(column.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < column.Count(); ++i) {
      EXPECT_EQ(column.Get(i), expected[static_cast<std::size_t>(i)]) << i;
    }
    EXPECT_THROW(column.Get(column.Count()), ListIndexError);
    column.Clear();
    expected.clear();
    EXPECT_EQ(column.Count(), 0);
  }
}

// Numbers appended in hexadecimal read back as the textbook's loader shows them, beside decimal
// ones and texts, in a column of numbers as in a column of texts.
TEST(TableColumn, GivesBackHexadecimalNumbersBesideDecimalOnes) {
  for (const TableColumn::Holds holds : {TableColumn::Holds::Numbers, TableColumn::Holds::Texts}) {
    TableColumn column(holds);
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
      const std::int32_t value = i == 7 ? -1 : i * 0x10F;
      if (i % 5 == 0) {
        column.AppendNumber(value);
        expected.push_back(std::to_string(value));
      } else if (i % 31 == 0) {
        column.Append("----");
        expected.emplace_back("----");
      } else {
        column.AppendNumber(value, NumberBase::Hexadecimal);
        expected.push_back(ShownNumber(value, NumberBase::Hexadecimal));
      }
    }
    EXPECT_EQ(expected[1], "010F");
    EXPECT_EQ(expected[7], "FFFFFFFF");
    for (int i = 0; i < column.Count(); ++i) {
      EXPECT_EQ(column.Get(i), expected[static_cast<std::size_t>(i)]) << i;
    }
  }
}

// Views of a few numbers read one after the other stay valid together, as a row's comparison
// of two entries of one column needs.
TEST(TableColumn, ViewsOfSeveralNumbersStayValidTogether) {
  TableColumn column(TableColumn::Holds::Numbers);
  for (int i = 0; i < 8; ++i) column.AppendNumber(1000 + i);
  std::vector<std::string_view> views;
  for (int i = 0; i < 4; ++i) views.push_back(column.Get(i));
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(views[static_cast<std::size_t>(i)], std::to_string(1000 + i));
}

// Counts of short and long texts, before and after the column is cleared.
TEST(TableColumn, CountsEqualEntriesOfAnyLength) {
  TableColumn column;
  const std::string longName(12, 'Q');
  for (const std::string_view entry : {" ", " ", "ALPHA ", " ", "ALPHA", longName.c_str(), " "}) {
    column.Append(entry);
  }
  column.Append(longName);
  EXPECT_EQ(column.Occurrences(" "), 4);
  EXPECT_EQ(column.Occurrences("ALPHA "), 1);
  EXPECT_EQ(column.Occurrences("ALPHA"), 1);
  EXPECT_EQ(column.Occurrences(longName), 2);
  EXPECT_EQ(column.Occurrences(std::string(11, 'Q')), 0);
  column.Clear();
  EXPECT_EQ(column.Count(), 0);
  EXPECT_EQ(column.Occurrences(" "), 0);
  column.Append(longName);
  EXPECT_EQ(column.Get(0), longName);
  EXPECT_EQ(column.Occurrences(longName), 1);
}

// Runs of one entry, as the blank cells of a section's symbol rows make them, of every length
// around the 64 entries a group of cells covers, between entries that differ; each entry is read
// back by its place and counted.
TEST(TableColumn, RunsOfEqualEntriesReadBackAndCount) {
  std::vector<std::string> entries;
  for (const int run : {1, 2, 62, 63, 64, 65, 127, 128, 129, 300}) {
    entries.push_back("S" + std::to_string(run));
    entries.insert(entries.end(), static_cast<std::size_t>(run), " ");
    entries.insert(entries.end(), 2, std::string(9, 'L'));  // a long text twice
  }
  TableColumn column;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    column.Append(entries[i]);
    if (i % 97 == 0) column.Occurrences(" ");  // the index taken up to date in between
  }
  ASSERT_EQ(column.Count(), static_cast<int>(entries.size()));
  for (int i = 0; i < column.Count(); ++i) {
    ASSERT_EQ(column.Get(i), entries[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_EQ(column.Occurrences(" "), 1 + 2 + 62 + 63 + 64 + 65 + 127 + 128 + 129 + 300);
  EXPECT_EQ(column.Occurrences(std::string(9, 'L')), 20);
  EXPECT_EQ(column.Occurrences("S64"), 1);
  EXPECT_EQ(column.Occurrences("S6"), 0);
}

// Many distinct names, as a big define record gives them, each standing once, a few twice; the
// index grows through several sizes on the way.
TEST(TableColumn, CountsAmongManyDistinctNames) {
  TableColumn column;
  const auto name = [](int i) { return "N" + std::to_string(i); };
  for (int i = 0; i < 200000; ++i) {
    column.Append(name(i));
    if (i % 1000 == 0) column.Append(name(i / 2));
    if (i % 50000 == 0) column.ReserveIndex(50000);
    if (i % 777 == 0) column.Occurrences(name(i));
  }
  EXPECT_EQ(column.Occurrences(name(199999)), 1);
  EXPECT_EQ(column.Occurrences(name(500)), 2);   // also appended at i = 1000
  EXPECT_EQ(column.Occurrences(name(0)), 2);     // at 0, and as i / 2 at i = 0
  EXPECT_EQ(column.Occurrences(name(1500)), 2);  // at 1500, and at 3000
  EXPECT_EQ(column.Occurrences(name(1501)), 1);
  EXPECT_EQ(column.Occurrences(name(200000)), 0);
}

// A run of entries appended at once against the same entries one by one, for runs of every
// length around the 64 entries of a group and the 1,024 cells of a chunk, begun at several places
// of a group: the same entries read back and the same counts.
TEST(TableColumn, ARunAppendedAtOnceIsTheSameAsOneByOne) {
  const auto name = [](std::size_t i) {
    return i % 5 == 4 ? std::string("SAME") : "N" + std::to_string(i % 997);
  };
  for (const std::size_t before : {0, 1, 63, 64, 1000}) {
    for (const std::size_t run : {0, 1, 2, 63, 64, 65, 1023, 1024, 1025, 3000}) {
      TableColumn oneByOne, atOnce, numbers{TableColumn::Holds::Numbers},
          numbersAtOnce{TableColumn::Holds::Numbers};
      for (std::size_t i = 0; i < before; ++i) {
        for (TableColumn* column : {&oneByOne, &atOnce}) column->Append(name(i));
        numbers.AppendNumber(static_cast<std::int32_t>(i));
        numbersAtOnce.AppendNumber(static_cast<std::int32_t>(i));
      }
      // Blank cells, then names (now and then the one before again), then numbers.
      for (std::size_t i = 0; i < run; ++i) oneByOne.Append(" ");
      atOnce.AppendRepeated(" ", run);
      std::vector<std::string> names;
      for (std::size_t i = 0; i < run; ++i) names.push_back(name(i / 2 * 3));
      for (const std::string& text : names) oneByOne.Append(text);
      atOnce.AppendTexts(run, [&names](std::size_t i) { return std::string_view(names[i]); });
      const auto value = [](std::size_t i) { return static_cast<std::int32_t>(i * 7919) - 5000; };
      for (std::size_t i = 0; i < run; ++i) numbers.AppendNumber(value(i));
      numbersAtOnce.AppendNumbers(run, value);
      numbers.Append("-----");
      numbersAtOnce.Append("-----");

      ASSERT_EQ(testing::Entries(atOnce), testing::Entries(oneByOne)) << before << " " << run;
      ASSERT_EQ(testing::Entries(numbersAtOnce), testing::Entries(numbers)) << before << " " << run;
      for (const std::string& text : {std::string(" "), std::string("SAME"), name(0), name(3)}) {
        ASSERT_EQ(atOnce.Occurrences(text), oneByOne.Occurrences(text)) << before << " " << run;
      }
    }
  }
}

// Numbers appended while they convert, then taken back, from several places around a group and a
// chunk: the column is as it was, and takes the next entries, texts and hexadecimal numbers
// among them, as if the numbers had never been there.
TEST(TableColumn, NumbersTakenBackLeaveTheColumnAsItWas) {
  for (const int before : {0, 1, 63, 64, 2047, 2048, 2100}) {
    for (const std::size_t more : {1, 64, 3000}) {
      TableColumn column{TableColumn::Holds::Numbers}, plain{TableColumn::Holds::Numbers};
      for (int i = 0; i < before; ++i) {
        for (TableColumn* c : {&column, &plain}) c->AppendNumber(i);
      }
      // Stops at the first it cannot give.
      const std::size_t appended =
          column.AppendNumbersWhile(more + 5, [more](std::size_t i, std::int32_t& value) {
            value = static_cast<std::int32_t>(i);
            return i < more;
          });
      ASSERT_EQ(appended, more);
      ASSERT_EQ(column.Count(), before + static_cast<int>(more));
      ASSERT_EQ(column.Get(before + static_cast<int>(more) - 1), std::to_string(more - 1));
      column.TakeBackNumbers(before);
      for (TableColumn* c : {&column, &plain}) {
        c->Append("-----");
        c->AppendNumber(-7, NumberBase::Hexadecimal);
        c->AppendNumber(12);
      }
      ASSERT_EQ(testing::Entries(column), testing::Entries(plain)) << before << " " << more;
    }
  }
}

// Random appends from a few texts, so that runs, repeats and long texts mix, with counts asked in
// between and the column cleared now and then, against a plain list and a map of counts.
TEST(TableColumn, AgreesWithAPlainListOnRandomAppends) {
  std::mt19937 random(20261223);
  const std::vector<std::string> texts = {"",  " ",        "A",          "PROGA ", "1234567",
                                          "B", "12345678", "LONGNAME12", " "};
  TableColumn column;
  std::vector<std::string> plain;
  std::map<std::string, int> counts;
  for (int step = 0; step < 40000; ++step) {
    const unsigned choice = random() % 100;
    if (choice == 0) {
      column.Clear();
      plain.clear();
      counts.clear();
    } else if (choice < 10) {
      const std::string& text = texts[random() % texts.size()];
      ASSERT_EQ(column.Occurrences(text), counts[text]) << step;
    } else {
      // Often the same text again, as a section's blank cells come.
      const std::string text =
          !plain.empty() && choice < 50 ? plain.back() : texts[random() % texts.size()];
      column.Append(text);
      plain.push_back(text);
      ++counts[text];
    }
  }
  ASSERT_EQ(column.Count(), static_cast<int>(plain.size()));
  for (int i = 0; i < column.Count(); ++i) {
    ASSERT_EQ(column.Get(i), plain[static_cast<std::size_t>(i)]) << i;
  }
}

}  // namespace
}  // namespace linkload
