#pragma once

// Problems a linking loader meets and goes on past: a modification record naming a symbol that no
// section defines, a text record outside its section, a byte written twice. None of them stops
// the run, unlike the failures of errors.h; the run notes each where it meets it, and the windows
// show them all in one box once the run is over.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace linkload {

struct LinkProblem {
  int slot = 0;      // the object file's slot, 1 to 3 (ListBox1 to ListBox3)
  int line = 0;      // its line, from 0
  std::string text;  // what is wrong and what the loader did, without the place
};

class LinkProblems {
 public:
  void Add(int slot, int line, std::string text);
  void Clear() { problems_.clear(); }
  bool Empty() const { return problems_.empty(); }
  std::span<const LinkProblem> Items() const { return problems_; }

 private:
  std::vector<LinkProblem> problems_;
};

// One problem as the box and the report list it: "<file>, line 12: <text>", the line counted
// from 1 as an editor shows it. `fileNames` are the slots' names, ListBox1 first.
std::string ProblemLine(const LinkProblem& problem, const std::array<std::string, 3>& fileNames);

// The text of the box that lists them: a first line saying how many, then one line each.
std::string ProblemsText(const LinkProblems& problems, const std::array<std::string, 3>& fileNames);

}  // namespace linkload
