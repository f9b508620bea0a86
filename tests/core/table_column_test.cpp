#include "table_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
}  // namespace linkload
