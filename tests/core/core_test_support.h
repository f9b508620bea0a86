#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "fake_host.h"
#include "link_run.h"
#include "object_program.h"
#include "readable_list.h"

// The core tests' helpers; a test file takes them all with `using namespace testing;`.
namespace linkload::testing {

// A list's expected entries.
using Column = std::vector<std::string>;

// The entries of a list, to compare with a table of expected ones.
inline std::vector<std::string> Entries(const ReadableList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) entries.emplace_back(list.Get(i));
  return entries;
}

// The message of the failure of type `Error` that `action` ends with, or "(no failure)", so that
// each failure case is one row of a table: EXPECT_EQ(FailureOf<ListIndexError>(...), message).
// A failure of another type goes on to the test.
template <typename Error, typename Action>
std::string FailureOf(Action action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no failure)";
}

// One session and the windows in memory after GO!.
struct LinkRuns {
  LinkSession session;
  FakeHost host;
};

// GO! pressed once for each load address in turn on a session holding `slots`, with no Load
// Files between; a failure goes on to the test.
inline LinkRuns RunWith(ObjectSlots slots, std::initializer_list<const char*> loadAddresses) {
  LinkRuns runs;
  runs.session.objectSlots = std::move(slots);
  for (const char* loadAddress : loadAddresses) {
    runs.host.loadAddress = loadAddress;
    Run(runs.session, runs.host);
  }
  return runs;
}

// An object file from the lines of a raw string literal ("\n" between lines).
inline ObjectFile Program(std::string_view text) {
  ObjectFile file;
  std::size_t start = 0;
  if (text.starts_with('\n')) start = 1;  // lets a literal open on its own line
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      file.Append(std::string(text.substr(start)));
      break;
    }
    file.Append(std::string(text.substr(start, end - start)));
    start = end + 1;
  }
  return file;
}

}  // namespace linkload::testing
