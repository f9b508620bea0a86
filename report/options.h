#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace linkload::report {

// How the report answers the error box of a duplicate name: Cancel lets the run go on, OK lets
// it go on and then ends the program (exit status 3), as in the windows.
enum class DuplicateAnswer { Cancel, Ok };

enum class Action { Link, Help, Version };

// The command line of linkload-report.
struct Options {
  Action action = Action::Link;
  // The load address as it would be typed into the edit box; none: read a line from stdin.
  std::optional<std::string> address;
  bool json = false;
  // The textbook's linking loader, as Program > Hexadecimal Fields and Relocate and Link.
  bool hex = false;
  bool link = false;
  // Print the trace of the run's steps before the result (in JSON, as its "trace" member).
  bool trace = false;
  DuplicateAnswer onDuplicate = DuplicateAnswer::Cancel;
  // In link order: the first is linked first.
  std::array<std::string, 3> files;
};

// A command line that cannot be followed; the message says why, without the usage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The arguments after the program's name. Fails with UsageError.
Options ParseOptions(const std::vector<std::string>& arguments);

// The one-line usage, the whole --help text and the --version line, each ending in a line break.
std::string UsageText();
std::string HelpText();
std::string VersionText();

}  // namespace linkload::report
