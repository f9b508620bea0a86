#pragma once

// Replaces building the JSON report as one nlohmann::ordered_json document and dumping it: at 2
// million table rows that took 1.9 GB and 3.9 s, one heap string per entry and one object per
// row, for output that is written once, in order. This writer puts each value out as it is
// given, laid out as nlohmann-json's dump(2) lays out the same document, byte for byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "output_buffer.h"

namespace linkload::report {

// One JSON value written as it is built: objects and arrays opened and closed in order, a member
// named before its value. Indented by two blanks a level; an empty object or array stays on its
// line ("{}", "[]").
class JsonWriter {
 public:
  explicit JsonWriter(OutputBuffer& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }
  void BeginArray() { Open('['); }
  void EndArray() { Close(']'); }
  // The name of the next member of the open object: plain ASCII without quotes or backslashes.
  void Key(std::string_view name);

  // Text already in UTF-8; a byte sequence that is not UTF-8 is written as U+FFFD.
  void Utf8(std::string_view text);
  // Bytes shown one byte to one character, as the windows show them (ISO 8859-1).
  void Latin1(std::string_view bytes);
  // The same bytes `times` times over, as elements of the open array.
  void RepeatedLatin1(std::string_view bytes, std::uint64_t times);
  void Null();
  void Bool(bool value);
  void Int(std::int64_t value);

 private:
  // Where the next value goes: after a member's name, or as the next element of an array.
  void BeforeValue();
  void NewLine();
  void Open(char bracket);
  void Close(char bracket);

  struct Level {
    bool empty = true;
  };
  OutputBuffer& out_;
  std::vector<Level> levels_;
  bool afterKey_ = false;
};

// A byte string as the windows show it, each byte the character of the same code, in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace linkload::report
