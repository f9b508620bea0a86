/*
 * Turns the command line into an Options value and holds the texts for usage, help and version.
 * ParseOptions walks the arguments once from left to right, collecting file names apart from
 * options and letting TakeValue consume a second argument where an option needs one. A command
 * line it cannot follow leaves as a UsageError whose message says why; the caller adds the program
 * name and the usage.
 */
#include "options.h"

#include <string_view>

namespace linkload::report {

namespace {

// The match is exact, so "OK" or an empty value ("--on-duplicate=") is refused.
DuplicateAnswer ParseDuplicateAnswer(const std::string& value) {
  if (value == "cancel") return DuplicateAnswer::Cancel;
  if (value == "ok") return DuplicateAnswer::Ok;
  throw UsageError("--on-duplicate takes cancel or ok, not '" + value + "'");
}

// Matches "--name VALUE" and "--name=VALUE". The value of "--name VALUE" is the next argument
// whatever it holds, so that a negative load address ("--address -16") is a value.
bool TakeValue(const std::vector<std::string>& arguments, std::size_t& index, std::string_view name,
               std::string& value) {
  const std::string& argument = arguments[index];
  if (argument == name) {
    // The option was the last argument, so there is nothing to take; without this test the next
    // line would read past the end.
    if (index + 1 == arguments.size()) throw UsageError(std::string(name) + " needs a value");
    // Moves the caller's loop index onto the value, so that the loop's own increment steps over it
    // and it is not parsed as an option or a file.
    value = arguments[++index];
    return true;
  }
  // The size test comes first so that argument[name.size()] is a real character. Requiring '='
  // there keeps a longer word such as "--addresses" from matching "--address"; it ends up as an
  // unknown option.
  if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=') {
    // Skips the name and the '=': "--address=-16" gives "-16", and "--address=" gives an empty
    // value, which still counts as given.
    value = argument.substr(name.size() + 1);
    return true;
  }
  return false;
}

}  // namespace

// When an option is repeated, the last value stands. Arguments are judged in order, so an error
// before "--help" is thrown, while one after it is never reached.
Options ParseOptions(const std::vector<std::string>& arguments) {
  Options options;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string value;
    // A lone "-" counts as a file name. After "--" everything does, which is how a file whose name
    // starts with a dash can be given.
    if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
      files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help" || argument == "-h") {
      options.action = Action::Help;
      // Returns before the count of files is checked, so help and version work without any;
      // options.files then stays empty strings.
      return options;
    } else if (argument == "--version") {
      options.action = Action::Version;
      return options;
    } else if (argument == "--json") {
      options.json = true;
    } else if (argument == "--hex") {
      options.hex = true;
    } else if (argument == "--link") {
      options.link = true;
    } else if (argument == "--trace") {
      options.trace = true;
    } else if (TakeValue(arguments, i, "--address", value)) {
      // Kept as typed, with no check that it is a number. Being set, even to an empty text, is
      // what stops the caller from reading standard input.
      options.address = value;
    } else if (TakeValue(arguments, i, "--on-duplicate", value)) {
      options.onDuplicate = ParseDuplicateAnswer(value);
    } else {
      throw UsageError("unknown option '" + argument + "'");
    }
  }
  // Checked after the loop because files and options may be mixed in any order.
  if (files.size() != 3) {
    throw UsageError("three object files are needed, " + std::to_string(files.size()) +
                     (files.size() == 1 ? " was given" : " were given"));
  }
  options.files = {files[0], files[1], files[2]};
  return options;
}

std::string UsageText() {
  return "Usage: linkload-report [--address N] [--json] [--trace] [--on-duplicate=cancel|ok]"
         " FILE1 FILE2 FILE3\n";
}

// The raw string begins with a line break, which leaves a blank line after the usage. The text is
// not derived from ParseOptions, so a new or changed option has to be entered here by hand.
std::string HelpText() {
  return UsageText() + R"(
Links three object programs as linkload's GO! does and prints what its main window would show:
the external symbol table and the memory contents listing.

FILE1 FILE2 FILE3 are given in link order: FILE1 is linked first and FILE3 last. In linkload's
open dialog the order is the other way round: the dialog's third name is linked first, so the
dialog's names, first to third, are FILE3, FILE2 and FILE1 here.

Options:
  --address N          the program load address, as typed into "Program Load Address"
                       (decimal, or hexadecimal after $, x or 0x); without it, one line is
                       read from standard input
  --json               print one JSON object instead of text (see linkload-report(1)); each
                       table row also gives its kind (section, symbol or separator), its
                       name without padding and its address and length as numbers
  --hex                read every number of the records as hexadecimal, as the textbook
                       writes them, and the load address too (4000, 0x4000, $4000 or
                       4000H); fields may also stand between "^" or blanks; the table and
                       the addresses are shown in hexadecimal (Hexadecimal Fields)
  --link               link as the textbook's loader does (Relocate and Link): text records
                       at their addresses, modification records applied, one address a
                       contents line, and a last line "Execution Address" with where the
                       program begins; the problems met are listed on standard error
  --on-duplicate=cancel
                       answer each duplicate-name box with Cancel: the run goes on (default)
  --on-duplicate=ok    answer it with OK: the run goes on and then the program ends, exit
                       status 3; later boxes of the run are answered Cancel unseen
  --trace              print the trace of the link, one step a line, before the result
  -h, --help           show this help and exit
  --version            show the version and exit

Each duplicate-name box's text goes to standard error. A failure prints what the run had
reached, then the failure box's text on standard error.

Exit status: 0 linked, 2 the run failed, 3 a duplicate was answered OK, 4 the link went on
past problems, 64 bad arguments, 74 the output could not be written.
)";
}

// LINKLOAD_VERSION has to be a string literal, since it is joined to its neighbours by literal
// concatenation.
std::string VersionText() { return "linkload-report " LINKLOAD_VERSION "\n"; }

}  // namespace linkload::report
