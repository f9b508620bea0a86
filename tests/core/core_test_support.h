#pragma once

#include <string>
#include <vector>

#include "fake_host.h"
#include "object_program.h"
#include "readable_list.h"

namespace linkload::testing {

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
