/*
 * Keeps problems in the order they were added and puts them into words only on request, when the
 * caller supplies the file names.
 */
#include "link_problems.h"

namespace linkload {

void LinkProblems::Add(int slot, int line, std::string text) {
  problems_.push_back({slot, line, std::move(text)});
}

std::string ProblemLine(const LinkProblem& problem, const std::array<std::string, 3>& fileNames) {
  std::string name = "an object file";
  // The range check also guards the array index; other slots keep the general name.
  if (problem.slot >= 1 && problem.slot <= 3) {
    const std::string& given = fileNames[static_cast<std::size_t>(problem.slot - 1)];
    // Slot 3 is linked first, so without a name it becomes "object file 1", and slot 1 "object
    // file 3".
    name = given.empty() ? "object file " + std::to_string(4 - problem.slot) : given;
  }
  return name + ", line " + std::to_string(problem.line + 1) + ": " + problem.text;
}

std::string ProblemsText(const LinkProblems& problems,
                         const std::array<std::string, 3>& fileNames) {
  const std::size_t count = problems.Items().size();
  std::string text =
      "The link went on past " +
      (count == 1 ? std::string("one problem") : std::to_string(count) + " problems") + ":";
  for (const LinkProblem& problem : problems.Items()) {
    text += '\n';
    text += ProblemLine(problem, fileNames);
  }
  return text;
}

}  // namespace linkload
