/*
 * Builds JSON text straight into the output buffer, in the order the caller gives it. A value
 * first goes through BeforeValue, which decides from afterKey_ and the innermost entry of levels_
 * whether a comma, a line break and indentation are due. Open and Close keep one levels_ entry for
 * each bracket still open, so the caller has to balance them. Close and the Latin-1 methods call
 * PieceDone, which lets a full buffer go out; shorter values wait for one of those.
 */
#include "json_writer.h"

#include <nlohmann/json.hpp>
#include <string>

namespace linkload::report {

namespace {

// Appends `bytes` as a quoted JSON string, each byte the character of the same code, escaped as
// nlohmann-json escapes them: the usual two-character escapes, other control characters as
// \u00xx, everything else as it is.
void AppendLatin1String(std::string_view bytes, std::string& out) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  std::size_t plainFrom = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') continue;
    // Plain bytes are copied as one run when a special byte ends it: for ab"c the quote at index 2
    // copies ab and sets plainFrom to 3, and c follows after the loop.
    out.append(bytes.substr(plainFrom, i - plainFrom));
    plainFrom = i + 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          // Codes from 0x80 up take two UTF-8 bytes: 0xE9 gives 0xC3 0xA9.
          out += static_cast<char>(0xC0 | (byte >> 6));
          out += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
  }
  out.append(bytes.substr(plainFrom));
  out += '"';
}

}  // namespace

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      text += c;
    } else {
      text += static_cast<char>(0xC0 | (byte >> 6));
      text += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return text;
}

void JsonWriter::NewLine() {
  std::string& out = out_.Text();
  out += '\n';
  out.append(2 * levels_.size(), ' ');
}

// A value right after a key stays on the key's line, and one outside any bracket gets no separator
// at all. Otherwise the first element of a level gets just the line break, later ones a comma
// before it.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (levels_.empty()) return;
  if (!levels_.back().empty) out_.Text() += ',';
  levels_.back().empty = false;
  NewLine();
}

void JsonWriter::Key(std::string_view name) {
  // The name takes the separator here, so the value after it must not; afterKey_ carries that
  // over.
  BeforeValue();
  std::string& out = out_.Text();
  out += '"';
  out += name;
  out += "\": ";
  afterKey_ = true;
}

void JsonWriter::Open(char bracket) {
  BeforeValue();
  out_.Text() += bracket;
  levels_.push_back({});
}

// Needs an open level. The level is popped before NewLine so that the bracket lines up with the
// line that opened it.
void JsonWriter::Close(char bracket) {
  const bool empty = levels_.back().empty;
  levels_.pop_back();
  if (!empty) NewLine();
  out_.Text() += bracket;
  out_.PieceDone();
}

void JsonWriter::Utf8(std::string_view text) {
  BeforeValue();
  // nlohmann-json's own escaping, for the one text that may not be UTF-8: a file name.
  out_.Append(nlohmann::json(std::string(text))
                  .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonWriter::Latin1(std::string_view bytes) {
  BeforeValue();
  AppendLatin1String(bytes, out_.Text());
  out_.PieceDone();
}

void JsonWriter::RepeatedLatin1(std::string_view bytes, std::uint64_t times) {
  // Nothing is written, so the level still counts as empty and can close as "[]".
  if (times == 0) return;
  Latin1(bytes);
  // Every further element is the separator, the indentation and the same quoted text.
  std::string element = ",\n" + std::string(2 * levels_.size(), ' ');
  AppendLatin1String(bytes, element);
  // Starts at 1 because Latin1 wrote the first element and its separator: three times means two
  // rounds here.
  for (std::uint64_t i = 1; i < times; ++i) {
    out_.Append(element);
    out_.PieceDone();
  }
}

void JsonWriter::Null() {
  BeforeValue();
  out_.Text() += "null";
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  out_.Text() += value ? "true" : "false";
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  out_.Text() += std::to_string(value);
}

}  // namespace linkload::report
