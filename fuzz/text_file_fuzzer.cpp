// Loading a file into a line list. The input is the file's bytes: its text ends at the first NUL,
// and cutting it into lines at CR LF, lone LF and lone CR must give lines that, joined again with
// those breaks, are the text once more.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "fuzz_check.h"
#include "object_file.h"
#include "text_file.h"

using linkload::fuzz::Check;

namespace {

// Each fuzzing process writes its inputs to a file of its own in $TMPDIR.
std::string scratchPath;

void RemoveScratchFile() { ::unlink(scratchPath.c_str()); }

void WriteScratchFile(const std::uint8_t* data, std::size_t size) {
  const int fd = ::open(scratchPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  Check(fd >= 0, "cannot open the scratch file");
  for (std::size_t done = 0; done < size;) {
    const ssize_t wrote = ::write(fd, data + done, size - done);
    Check(wrote > 0, "cannot write the scratch file");
    done += static_cast<std::size_t>(wrote);
  }
  ::close(fd);
}

std::size_t BreakLength(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text.compare(at, 2, "\r\n") == 0) return 2;
  return text[at] == '\r' || text[at] == '\n' ? 1 : 0;
}

// Every line stands in the text followed by exactly one break, except that the last may instead
// end the text, and then is not empty (a final break adds no empty line).
void CheckLinesRejoin(std::string_view text, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds a break");
    Check(text.compare(at, line.size(), line) == 0, "a line is not the text at its place");
    at += line.size();
    const std::size_t brk = BreakLength(text, at);
    if (brk == 0) {
      Check(at == text.size(), "a line is not followed by a break");
      Check(!line.empty(), "an empty line after the final break");
      Check(&line == &lines.back(), "a line after the end of the text");
    }
    at += brk;
  }
  Check(at == text.size(), "text left over after the last line");
}

// The memo's form of a text: every break a CR LF, and the same lines.
void CheckCrLf(std::string_view text, const std::vector<std::string>& lines) {
  const std::string crlf = linkload::ToCrLf(text);
  for (std::size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\r') Check(i + 1 < crlf.size() && crlf[i + 1] == '\n', "a lone CR is left");
    if (crlf[i] == '\n') Check(i > 0 && crlf[i - 1] == '\r', "a lone LF is left");
  }
  Check(linkload::SplitLines(crlf) == lines, "ToCrLf changes the lines");
}

// A loaded file's lines, as copies: they must be what SplitLines cuts from the same text.
std::vector<std::string> LinesOf(const linkload::ObjectFile& file) {
  std::vector<std::string> lines;
  for (int i = 0; i < file.Count(); ++i) lines.emplace_back(file.Get(i));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") +
                     "/linkload-text-file-XXXXXX";
  const int fd = ::mkstemp(path.data());
  Check(fd >= 0, "cannot create the scratch file");
  ::close(fd);
  scratchPath = path;
  std::atexit(RemoveScratchFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string_view text = bytes.substr(0, bytes.find('\0'));

  const std::vector<std::string> lines = linkload::SplitLines(text);
  CheckLinesRejoin(text, lines);
  CheckCrLf(text, lines);

  // The same bytes as a real file.
  WriteScratchFile(data, size);
  Check(linkload::ReadTextFile(scratchPath) == text, "ReadTextFile does not stop at the NUL");
  linkload::ObjectFile list;
  list.Append("an earlier line");
  list.LoadFromFile(scratchPath);
  Check(LinesOf(list) == lines, "LoadFromFile gives other lines");

  // A file that is not there leaves the list as it was.
  const std::string missing = scratchPath + ".missing";
  try {
    list.LoadFromFile(missing);
    linkload::fuzz::Fail("a missing file was loaded");
  } catch (const linkload::FileOpenError& error) {
    Check(error.what() == "Cannot open file " + missing, "wrong open failure message");
    Check(LinesOf(list) == lines, "a failed load changed the list");
  }
  return 0;
}
