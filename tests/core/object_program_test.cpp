/*
 * Checks how columns are cut from a record line, how a record is recognised by its first
 * character, and the order in which the slots are linked.
 */
#include "object_program.h"

#include <gtest/gtest.h>

namespace linkload {
namespace {

// Columns count from 1. A start past the end gives an empty field, not an error: HPROGA has six
// characters, so columns 7 and 8 both yield nothing.
TEST(Field, CutsAtTheEndOfTheLine) {
  struct Case {
    const char* line;
    int start, width;
    const char* field;
  } cases[] = {
      {"HPROGA 000000001000", 2, 6, "PROGA "},
      {"HPROGA 000000001000", 16, 4, "1000"},
      {"HPROGA 0000000010", 16, 4, "10"},
      {"HPROGA", 2, 6, "PROGA"},
      {"HPROGA", 7, 6, ""},
      {"HPROGA", 8, 6, ""},
      {"", 1, 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Field(c.line, c.start, c.width), c.field) << c.line << " @" << c.start;
  }
}

TEST(BeginsWith, TestsTheFirstCharacterExactly) {
  EXPECT_TRUE(BeginsWith("D LISTA", 'D'));
  EXPECT_TRUE(BeginsWith("M", 'M'));
  EXPECT_FALSE(BeginsWith("d LISTA", 'D'));
  EXPECT_FALSE(BeginsWith(" D", 'D'));
  EXPECT_FALSE(BeginsWith("", 'D'));
}

TEST(ObjectSlots, LinksTheLastChosenFileFirst) {
  ObjectSlots slots;
  const auto order = slots.LinkOrder();
  EXPECT_EQ(order[0], &slots.ListBox3);
  EXPECT_EQ(order[1], &slots.ListBox2);
  EXPECT_EQ(order[2], &slots.ListBox1);
}

}  // namespace
}  // namespace linkload
