#pragma once

// The textbook's programs written in columns, rewritten in the forms people hand them in: "^"
// between the fields as the book prints them, or blanks between them as they are typed, in lower
// case, with trailing blanks and CR LF line ends. Written for the tests from the records'
// columns, apart from the reader.

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace linkload::testing {

enum class RecordForm { Carets, Blanks };

inline std::string_view Cut(std::string_view line, int start, int width) {
  if (static_cast<std::size_t>(start - 1) >= line.size()) return {};
  return line.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(width));
}

inline std::string WithoutBlanks(std::string_view text) {
  std::string kept(text);
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  return kept;
}

inline std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// One record written in columns as a list of fields (names kept with their padding).
inline std::vector<std::string> FieldsOf(std::string_view line) {
  std::vector<std::string> fields;
  auto add = [&](int start, int width) { fields.emplace_back(Cut(line, start, width)); };
  switch (line[0]) {
    case 'H':
      add(2, 6), add(8, 6), add(14, 6);
      break;
    case 'D':
      for (int c = 2; c <= static_cast<int>(line.size()); c += 12) add(c, 6), add(c + 6, 6);
      break;
    case 'R':
      for (int c = 2; c <= static_cast<int>(line.size()); c += 6) add(c, 6);
      break;
    case 'T':
      add(2, 6), add(8, 2);
      for (int c = 10; c <= static_cast<int>(line.size()); c += 6) add(c, 6);  // three bytes
      break;
    case 'M':
      add(2, 6), add(8, 2);
      if (line.size() >= 10) fields.emplace_back(line.substr(9));
      break;
    case 'E':
      if (line.size() > 1) fields.emplace_back(line.substr(1));
      break;
  }
  return fields;
}

inline std::string Rewritten(std::string_view columns, RecordForm form) {
  std::string text;
  std::size_t start = 0;
  while (start < columns.size()) {
    std::size_t end = columns.find('\n', start);
    if (end == std::string_view::npos) end = columns.size();
    const std::string_view line = columns.substr(start, end - start);
    start = end + 1;
    const std::vector<std::string> fields = FieldsOf(line);
    std::string record(1, line[0]);
    if (form == RecordForm::Carets) {
      for (const std::string& field : fields) record += "^" + field;
      text += record + "\n";
      continue;
    }
    // Blanks between the fields, names unpadded, letters and digits in lower case except in names.
    const bool names = line[0] == 'D' || line[0] == 'R' || line[0] == 'H';
    record = Lower(record);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const bool isName = (line[0] == 'H' && i == 0) || (line[0] == 'D' && i % 2 == 0) ||
                          line[0] == 'R' || line[0] == 'M';
      record += " " + (names && isName ? WithoutBlanks(fields[i])
                       : isName        ? fields[i]
                                       : Lower(fields[i]));
    }
    text += record + "   \r\n";
  }
  return text;
}

}  // namespace linkload::testing
