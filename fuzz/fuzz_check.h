#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace linkload::fuzz {

// A broken expectation stops the fuzzer like a crash would, so libFuzzer keeps the input.
[[noreturn]] inline void Fail(std::string_view what) {
  std::fprintf(stderr, "check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool condition, std::string_view what) {
  if (!condition) Fail(what);
}

}  // namespace linkload::fuzz
