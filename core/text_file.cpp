#include "text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "errors.h"

namespace linkload {

namespace {

// Closes the descriptor on every way out, thrown failures included.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

// Only a regular file is read. A FIFO would block the open until some writer came and could then
// send bytes for ever; a device such as /dev/zero or a terminal never ends either, and opening a
// device may already act on it. So the name is looked at before it is opened, and the open
// itself never waits (O_NONBLOCK), in case the name was swapped for a FIFO in between.
std::string ReadTextFile(const std::string& path, std::size_t maxBytes) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) throw FileOpenError(path);
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
    throw FileOpenError(path);
  }
  std::string text;
  if (info.st_size > 0) {
    text.reserve(std::min(static_cast<std::size_t>(info.st_size), maxBytes));
  }
  char buffer[1 << 16];
  while (text.size() < maxBytes) {
    const std::size_t wanted = std::min(sizeof buffer, maxBytes - text.size());
    ssize_t got = ::read(file.get(), buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) throw FileOpenError(path);
    if (got == 0) break;
    const void* nul = std::memchr(buffer, '\0', static_cast<std::size_t>(got));
    if (nul != nullptr) {
      text.append(buffer, static_cast<std::size_t>(static_cast<const char*>(nul) - buffer));
      break;  // the text ends at the first NUL; the rest is never read
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  const char* const end = text.data() + text.size();
  const char* start = text.data();
  // One pass over the bytes; find_first_of would search for each break character in turn.
  for (const char* at = start; at < end; ++at) {
    if (*at != '\r' && *at != '\n') continue;
    lines.emplace_back(start, at);
    if (*at == '\r' && at + 1 < end && at[1] == '\n') ++at;
    start = at + 1;
  }
  if (start < end) lines.emplace_back(start, end);
  return lines;
}

std::string WithBreaks(std::string_view text, std::string_view lineBreak) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      result += lineBreak;
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      result += lineBreak;
    } else {
      result += c;
    }
  }
  return result;
}

std::string ToCrLf(std::string_view text) { return WithBreaks(text, "\r\n"); }

}  // namespace linkload
