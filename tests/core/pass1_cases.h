#pragma once

// The curated cases of pass 1's tables (pass1_test.cpp), shared with the stepping test, which
// links each of them stepped to its end and compares it with GO!.

#include <string>
#include <vector>

#include "core_test_support.h"

namespace linkload::testing {

inline std::string Report(const std::string& name) {
  return " Duplicate external symbol " + name + ", exiting";
}

struct DefineEntryCase {
  const char* define;
  Column symbols;
};

// Define records of a section called PROGA.
inline const std::vector<DefineEntryCase> kDefineEntryCases = {
    {"DLISTA 000040ENDA  000054", {" ", "LISTA ", "ENDA  "}},   // 25 long: column 26 is not read
    {"DLISTA 000040ENDA  000054 ", {" ", "LISTA ", "ENDA  "}},  // 26 long: still not read
    {"DLISTA 000040", {" ", "LISTA "}},
    {"DA     000001B     000002C     000003", {" ", "A     ", "B     ", "C     "}},
    {"RLISTA", {" "}},
    {"dLISTA 000040", {" "}},
    {"", {" "}},
};
inline constexpr const char* kDefineEntryHeader = "HPROGA 000000000010";

struct DuplicateCase {
  const char* name;
  std::vector<ObjectFile> sections;
  Column reports;
};

inline std::vector<DuplicateCase> DuplicateCases() {
  const ObjectFile a = Program("HPROGA 000000000010\nDSHARED000001");
  const ObjectFile b = Program("HPROGB 000000000010\nDSHARED000002");
  const ObjectFile c = Program("HPROGC 000000000010\nDSHARED000003");
  return {
      {"same section name twice", {a, Program("HPROGA 000000000010\nR")}, {Report("PROGA ")}},
      {"symbol in all three: one in the second, two in the third",
       {a, b, c},
       {Report("SHARED"), Report("SHARED"), Report("SHARED")}},
      {"case counts", {a, Program("HproGA 000000000010\nDshared000001")}, {}},
      {"trailing blanks inside the columns count",
       {Program("HPROG  000000000010\nDLIST  000001"), Program("HPROG 0000000000010\nR")},
       {}},
      {"a symbol may share a section's name",
       {a, Program("HPROGD 000000000010\nDPROGA 000001")},
       {}},
      {"a name meets separator-like entries only through the column it is compared with",
       {Program("HPROGA 000000000010\nD" + std::string(6, '-') + "000001"),
        Program("H------000000000010\nR")},
       {}},
  };
}

// A define record of `names` entries, every one named FLOOD.
inline std::string FloodOfEqualNames(int names) {
  std::string define = "D";
  for (int i = 0; i < names; ++i) define += "FLOOD 000000";
  return define;
}

struct FloodCase {
  const char* name;
  std::vector<ObjectFile> sections;
  std::vector<BoxAnswer> answers;
  Column shown;
  long long asked;  // boxes asked for, shown or not
};

inline std::vector<FloodCase> FloodCases() {
  const ObjectFile flood{"HFLOODS000000000010", FloodOfEqualNames(83333)};
  const ObjectFile floodNamedPROGA{"HPROGA 000000000010", FloodOfEqualNames(83333)};
  const ObjectFile a = Program("HPROGA 000000000010\nR");
  const BoxAnswer cancel = BoxAnswer::Cancel, ok = BoxAnswer::Ok;
  return {
      // The second name meets one entry, the third two, the fourth three: the OK comes while
      // the fourth is checked, and nothing more is asked.
      {"OK on the first box", {flood}, {ok}, Column(1, Report("FLOOD ")), 1},
      {"three boxes cancelled, OK on the fourth",
       {flood},
       {cancel, cancel, cancel, ok},
       Column(4, Report("FLOOD ")),
       4},
      {"closing already when the flood starts", {a, floodNamedPROGA}, {ok}, {Report("PROGA ")}, 1},
  };
}

struct AnsweredFloodCase {
  const char* name;
  int names;
  std::vector<BoxAnswer> answers;
};

inline std::vector<AnsweredFloodCase> AnsweredFloodCases() {
  const BoxAnswer ok = BoxAnswer::Ok, cancel = BoxAnswer::Cancel;
  return {
      {"OK at once", 300, {ok}},
      {"Cancel twice, then OK", 300, {cancel, cancel, ok}},
      {"Cancel throughout", 120, {}},
      // The first section's 40 names meet 0 + 1 + ... + 39 = 780 entries.
      {"OK on the second section's first box", 40,
       [&] {
         std::vector<BoxAnswer> answers(780, cancel);
         answers.push_back(ok);
         return answers;
       }()},
  };
}

// The two sections of an answered flood's case, each a define record of its names.
inline std::vector<ObjectFile> AnsweredFloodSections(const AnsweredFloodCase& c) {
  std::string define = "D";
  for (int i = 0; i < c.names; ++i) define += "FLOOD 000000";
  return {ObjectFile{"HPROGA 000000000000", define}, ObjectFile{"HPROGB 000000000000", define}};
}

}  // namespace linkload::testing
