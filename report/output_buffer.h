#pragma once

// Replaces building the whole report in one string and writing it at the end: at 2 million
// table rows that string held 153 MB and grew by doubling, so the text report peaked at 391 MB
// where the run itself takes 110 MB. The writers append to a buffer that goes out to the file in
// blocks of about 64 kB, so what the report holds besides the run is the same whatever the size
// of its output.

#include <cstdio>
#include <string>
#include <string_view>

namespace linkload::report {

// Bytes on their way to a file, in order. A writer appends to Text() and says when a piece of
// output (a row, a line) is complete; whole pieces are written out once enough of them wait.
class OutputBuffer {
 public:
  // Writes to `file`, which stays open; a failed write is seen by the file's error flag.
  explicit OutputBuffer(std::FILE* file);
  // Keeps everything in `whole` instead, writing nothing.
  explicit OutputBuffer(std::string& whole);
  ~OutputBuffer();
  OutputBuffer(const OutputBuffer&) = delete;
  OutputBuffer& operator=(const OutputBuffer&) = delete;

  // The bytes not written yet; a writer appends to them.
  std::string& Text() { return *text_; }
  void Append(std::string_view bytes) { text_->append(bytes); }
  // A piece is complete: written out once enough bytes wait.
  void PieceDone() {
    if (file_ != nullptr && text_->size() >= kBlockBytes) Flush();
  }
  // Writes out what waits, when there is a file.
  void Flush();

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  std::FILE* file_ = nullptr;
  std::string own_;
  std::string* text_;
};

}  // namespace linkload::report
