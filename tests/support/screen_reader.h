#pragma once

// A screen reader for the window tests and benchmarks: a private session bus with the AT-SPI
// registry on it, and a reader (atspi_reader.py beside this file) that keeps a mirror of one text
// field from its events alone, as a reader that follows a text keeps it. Made before the
// QApplication, so that Qt's accessibility bridge finds a reader running as it starts and sends
// its events for real.

#include <sys/types.h>

#include <QString>
#include <optional>
#include <string>

class ScreenReader {
 public:
  // With `readLines` the reader also asks, at each caret event, for the line the caret is on.
  explicit ScreenReader(bool readLines = false);
  ~ScreenReader();
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // Empty while the bus and the reader run; otherwise why they do not.
  const std::string& Failure() const { return failure_; }

  // What the reader holds: its mirror of the text, the caret of the last caret event, the events
  // since the last Reset(), the most characters one carried, and the removals that named another
  // text than the mirror's at their place.
  struct View {
    QString text;
    int caret = -1;
    int events = 0;
    int largest = 0;
    int mismatches = 0;
    int linesRead = 0;  // the caret's lines asked for and answered, with `readLines`
    int linesFailed = 0;
  };

  // Follows the text field of this accessible name in this process from now on, its text read
  // once. The window's event loop runs meanwhile, to answer the reader's questions.
  bool Watch(const QString& name);
  std::optional<View> Dump();
  void Reset();
  // Runs the event loop until the mirror holds `text`, and still does a moment later, or until
  // `seconds` have passed; returns the last view.
  View WaitForText(const QString& text, double seconds = 20);

 private:
  void Start(bool readLines);
  // One command and its answer line; the event loop runs while waiting.
  std::optional<std::string> Ask(const std::string& command, double seconds);
  std::optional<std::string> ReadLine(double seconds);

  pid_t bus_ = -1;
  pid_t reader_ = -1;
  int toReader_ = -1;
  int fromReader_ = -1;
  std::string pending_;  // read from the reader, not yet a whole line
  std::string runtimeFolder_;
  std::string failure_;
};
