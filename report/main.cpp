// linkload-report: links three object programs as GO! does and prints what the main window would
// show, without a display. See linkload-report(1).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "json_report.h"
#include "options.h"
#include "output_buffer.h"
#include "report_run.h"
#include "text_report.h"

using namespace linkload::report;

namespace {

void WriteTo(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

// The load address as typed: one line of standard input without its line break (a CR LF break
// counts as one). An empty input is an empty text, which the conversion rejects like an empty
// edit box.
std::string ReadLoadAddress() {
  if (isatty(STDIN_FILENO)) WriteTo(stderr, "Program Load Address: ");
  char* line = nullptr;
  std::size_t capacity = 0;
  const ssize_t length = getline(&line, &capacity, stdin);
  std::string text = length > 0 ? std::string(line, static_cast<std::size_t>(length)) : "";
  std::free(line);
  if (text.ends_with('\n')) text.pop_back();
  if (text.ends_with('\r')) text.pop_back();
  return text;
}

// Standard output, written out to its end; a write that fell short (a full disk, a closed
// output) is said on standard error rather than ending as a success.
bool OutputWritten() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  WriteTo(stderr,
          std::string("linkload-report: cannot write the output: ") + std::strerror(errno) + "\n");
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  Options options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    WriteTo(stderr, std::string("linkload-report: ") + error.what() + "\n" + UsageText() +
                        "Try 'linkload-report --help' for more.\n");
    return kBadArguments;
  }
  if (options.action == Action::Help) {
    WriteTo(stdout, HelpText());
  } else if (options.action == Action::Version) {
    WriteTo(stdout, VersionText());
  } else {
    // Each box's text goes out as the run shows it, a block at a time: a flood of equal names
    // shows millions.
    OutputBuffer boxes(stderr);
    ReportRun run(
        options, [&options] { return options.address ? *options.address : ReadLoadAddress(); },
        [&boxes](const std::string& box) {
          boxes.Append(box);
          boxes.Append("\n");
          boxes.PieceDone();
        });
    run.LoadAndRun();
    // The box of problems comes once the run is over, as in the windows.
    const std::string problems = run.ProblemsBoxText();
    if (!problems.empty()) boxes.Append(problems + "\n");
    boxes.Flush();

    OutputBuffer out(stdout);
    const std::vector<linkload::TraceRow> trace =
        options.trace ? run.Trace() : std::vector<linkload::TraceRow>();
    if (options.json) {
      WriteJsonReport(run.Screen(), run.Outcome(), out, options.trace ? &trace : nullptr);
    } else {
      // The trace first, one step a line, and a blank line before the result.
      for (const linkload::TraceRow& row : trace) out.Append(linkload::TraceLine(row) + "\n");
      if (options.trace) out.Append("\n");
      WriteTextReport(run.Screen(), out);
    }
    out.Flush();
    const bool written = OutputWritten();
    if (run.Outcome().failure) WriteTo(stderr, *run.Outcome().failure + "\n");
    if (run.Outcome().failureLocation) {
      WriteTo(stderr, "at " + linkload::LocationText(*run.Outcome().failureLocation) + "\n");
    }
    return written ? run.Outcome().ExitStatus() : kCannotWriteOutput;
  }
  return OutputWritten() ? kLinked : kCannotWriteOutput;
}
