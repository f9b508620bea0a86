// Inputs the fuzzers found, each reduced to the records that matter and kept as a case with what
// the run must now leave.

#include <gtest/gtest.h>

#include <array>

#include "core_test_support.h"
#include "errors.h"

namespace linkload {
namespace {

using namespace testing;

struct RegressionCase {
  const char* name;
  std::array<const char*, 3> programs;  // in link order
  LinkMode mode;
  const char* failure;
};

const RegressionCase kRegressionCases[] = {
    // fuzz_textbook_link, a timeout: "T 000000 08 0A0B0C0D" with the blank after the start moved
    // before it, so that its bytes are read as the count; the listing placed 168 million empty
    // items, 10 million lines.
    {"a text record's bytes read as its count, Hexadecimal Fields alone",
     {"HPROGA 000000000063\nT  00000008 0A0B0C0D", "H B 0 8", "H C 0 0"},
     {true, false},
     "'0A0B0C0D' is not a byte count up to FFFFF7, what is left of the section's FFFFFF bytes: "
     "line 2, columns 13-20"},
};

TEST(Regression, FuzzerFindsLeaveWhatTheyShould) {
  for (const RegressionCase& c : kRegressionCases) {
    SCOPED_TRACE(c.name);
    LinkSession session;
    FakeHost host;
    session.objectSlots.ListBox3 = Program(c.programs[0]);
    session.objectSlots.ListBox2 = Program(c.programs[1]);
    session.objectSlots.ListBox1 = Program(c.programs[2]);
    session.textbook.mode = c.mode;
    host.loadAddress = "4000";
    EXPECT_EQ(FailureOf<LinkError>([&] { linkload::Run(session, host); }), c.failure);
    // Failed while reading: nothing changed.
    EXPECT_EQ(session.table.controlSection.Count(), 0);
    EXPECT_EQ(session.contents.Count(), 1);
  }
}

}  // namespace
}  // namespace linkload
