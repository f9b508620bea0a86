#pragma once

// How linkload reports failures.
//
// A failure is an exception that carries its final message text, exactly as the user will read it
// in the failure box. Nothing in the core catches one: a failing step abandons the rest of the
// command, and whatever the command had already put on screen stays there. The windows catch the
// exception once, at the entry of the event handler that ran the command, and show the failure
// box. There is no log and no error code.
//
// Messages are byte strings, like every text the core handles: a conversion error quotes the field
// exactly as it was read from the object file. A failure raised while a rule read a record also
// says where (failure_location.h): the file, line and columns of the field. That rides beside the
// message and never changes it; it is set where the error is raised, not added on the way out.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "failure_location.h"

namespace linkload {

// Base of every failure the program raises on purpose.
class LinkError : public std::runtime_error {
 public:
  explicit LinkError(const std::string& message, std::optional<FailureLocation> location = {})
      : std::runtime_error(message), location_(std::move(location)) {}

  // Where in the object files the failure happened, when it happened reading a record.
  const std::optional<FailureLocation>& Location() const { return location_; }

 private:
  std::optional<FailureLocation> location_;
};

// A list was asked for an index at or past its end: "List index out of bounds (%d)".
class ListIndexError : public LinkError {
 public:
  explicit ListIndexError(long long index, std::optional<FailureLocation> location = {});
};

// A text that is not an integer: "'%s' is not a valid integer value".
class ConvertError : public LinkError {
 public:
  explicit ConvertError(const std::string& text, std::optional<FailureLocation> location = {});
};

// A file failure that names the file. The path is kept apart so that the windows can show it in
// the file system's own encoding.
class FileError : public LinkError {
 public:
  FileError(const std::string& prefix, const std::string& path);
  const std::string& Prefix() const { return prefix_; }
  const std::string& Path() const { return path_; }

 private:
  std::string prefix_;
  std::string path_;
};

// "Cannot open file %s": the file could not be opened or read.
class FileOpenError : public FileError {
 public:
  explicit FileOpenError(const std::string& path);
};

// "Cannot create file %s": the file could not be created for writing.
class FileCreateError : public FileError {
 public:
  explicit FileCreateError(const std::string& path);
};

// "Stream write error": a write, or the final replace of a saved file, fell short.
class StreamWriteError : public LinkError {
 public:
  StreamWriteError();
};

// "Text exceeds memo capacity": a text larger than an editor memo takes.
class MemoCapacityError : public LinkError {
 public:
  MemoCapacityError();
};

}  // namespace linkload
