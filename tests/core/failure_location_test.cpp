#include "failure_location.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core_test_support.h"
#include "errors.h"

namespace linkload {
namespace {

using namespace testing;

// A section that links cleanly, for the slots a case does not break.
ObjectFile Clean(const char* name) {
  return Program(std::string("H") + name + " 000000000016\nR\nR\nT0000000201FF\nM");
}

// The failure a run of `broken` in `slot` ends with, the other slots clean.
LinkError FailureIn(int slot, ObjectFile broken) {
  LinkSession session;
  session.objectSlots = {Clean("ONE   "), Clean("TWO   "), Clean("THREE ")};
  ObjectFile* files[] = {&session.objectSlots.ListBox1, &session.objectSlots.ListBox2,
                         &session.objectSlots.ListBox3};
  *files[slot - 1] = std::move(broken);
  FakeHost host;
  host.loadAddress = "100";
  try {
    Run(session, host);
  } catch (const LinkError& failure) {
    return failure;
  }
  return LinkError("(no failure)");
}

// Every record a rule reads, failing: the message as it always was, and the file, line (from 1)
// and columns of the field the rule was reading.
TEST(FailureLocation, NamesTheFieldEveryRecordFailureHappenedAt) {
  struct Case {
    const char* name;
    int slot;
    const char* program;
    const char* message;
    FailureLocation location;
  } cases[] = {
      {"empty file: the header is missing",
       3,
       "",
       "List index out of bounds (0)",
       {"", 3, 1, 2, 7}},
      {"one line: the define record is missing",
       2,
       "HPROGB 000000000010",
       "List index out of bounds (1)",
       {"", 2, 2, 1, 1}},
      {"length with a blank",
       3,
       "HPROGA 0000000006 3\nD",
       "'06 3' is not a valid integer value",
       {"", 3, 1, 16, 19}},
      {"length cut short by the line's end",
       1,
       "HPROGC 00000000",
       "'' is not a valid integer value",
       {"", 1, 1, 16, 19}},
      {"first symbol's address",
       3,
       "HPROGA 000000000010\nDLISTA 0000x4",
       "'0000x4' is not a valid integer value",
       {"", 3, 2, 8, 13}},
      {"third symbol's address",
       2,
       "HPROGB 000000000010\nDA     000001B     000002C     00003Z",
       "'00003Z' is not a valid integer value",
       {"", 2, 2, 32, 37}},
      {"three lines: the first text record is missing",
       3,
       "HPROGA 000000000010\nR\nR",
       "List index out of bounds (3)",
       {"", 3, 4, 2, 7}},
      {"first text record's start address",
       1,
       "HPROGC 000000000010\nR\nR\nT00 0000",
       "'00 000' is not a valid integer value",
       {"", 1, 4, 2, 7}},
      {"byte count of a later record",
       2,
       "HPROGB 000000000010\nR\nR\nT0000000201FF\nT000002A101",
       "'A1' is not a valid integer value",
       {"", 2, 5, 8, 9}},
      {"no modification record: the end record's byte count",
       3,
       "HPROGA 000000000010\nR\nR\nT0000000201FF\nE000000",
       "'' is not a valid integer value",
       {"", 3, 5, 8, 9}},
      {"no modification record: past the last line",
       1,
       "HPROGC 000000000010\nR\nR\nT0000000201FF\nT00000200",
       "List index out of bounds (5)",
       {"", 1, 6, 1, 1}},
  };
  for (const Case& c : cases) {
    const LinkError failure = FailureIn(c.slot, Program(c.program));
    EXPECT_STREQ(failure.what(), c.message) << c.name;
    ASSERT_TRUE(failure.Location().has_value()) << c.name;
    EXPECT_EQ(*failure.Location(), c.location)
        << c.name << ": " << LocationText(*failure.Location());
  }
}

// A failure outside any record knows no place: the load address, a file that cannot be opened.
TEST(FailureLocation, FailuresOutsideTheRecordsHaveNone) {
  LinkSession session;
  FakeHost host;
  host.loadAddress = "0x";
  try {
    linkload::Run(session, host);
    ADD_FAILURE() << "no failure";
  } catch (const ConvertError& failure) {
    EXPECT_FALSE(failure.Location().has_value());
  }
  try {
    ObjectFile().LoadFromFile("/nonexistent/linkload-test");
    ADD_FAILURE() << "no failure";
  } catch (const FileOpenError& failure) {
    EXPECT_FALSE(failure.Location().has_value());
  }
}

// The location names the file as it was loaded; lines made in memory have no name.
TEST(FailureLocation, NamesTheFileTheLinesWereLoadedFrom) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                     ("linkload-location-" + std::to_string(::getpid()) + ".txt");
  std::ofstream(path) << "HPROGA 000000000010\r\nDLISTA 00004O\r\n";
  ObjectFile file;
  file.LoadFromFile(path.string());
  EXPECT_EQ(file.Name(), path.string());
  const LinkError failure = FailureIn(3, file);
  ASSERT_TRUE(failure.Location().has_value());
  EXPECT_EQ(LocationText(*failure.Location()), path.string() + ", line 2, columns 8-13");
  file.Assign("H");
  EXPECT_EQ(file.Name(), "");
  std::filesystem::remove(path);
}

TEST(FailureLocation, Text) {
  struct Case {
    FailureLocation location;
    const char* text;
  } cases[] = {
      {{"3-main.txt", 3, 4, 8, 9}, "3-main.txt, line 4, columns 8-9"},
      {{"a b/c.txt", 1, 2, 1, 1}, "a b/c.txt, line 2, column 1"},
      {{"", 2, 12, 2, 7}, "line 12, columns 2-7"},
  };
  for (const Case& c : cases) EXPECT_EQ(LocationText(c.location), c.text);
}

}  // namespace
}  // namespace linkload
