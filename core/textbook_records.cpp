#include "textbook_records.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "errors.h"
#include "failure_location.h"
#include "integer_conversion.h"
#include "object_program.h"

namespace linkload {

namespace {

// The columns of the records written in columns.
constexpr Columns kHeaderName{2, 6}, kHeaderStart{8, 6}, kHeaderLength{14, 6};
constexpr int kDefineStride = 12, kNameWidth = 6, kAddressWidth = 6;
constexpr int kReferenceNumberWidth = 2;
constexpr Columns kTextStartField{2, 6}, kTextCountField{8, 2};
constexpr int kTextBytesColumn = 10;
constexpr Columns kModAddress{2, 6}, kModLength{8, 2};
constexpr int kModSignColumn = 10;
constexpr Columns kEndAddress{2, 6};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The value of the six hexadecimal digits at `digits`, or -1 when they are not six such digits.
// A define record's addresses are read this way, a million of them at a time: the six
// characters are tested and converted together in one 64-bit word, with two bytes of "0" above
// them, each byte on its own lane (no lane carries into the next: every byte is below 0x80).
[[gnu::always_inline]] inline std::int64_t SixHexDigits(const char* digits) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  // Character i in byte i.
  std::uint64_t word = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::uint32_t first = 0;
    std::uint16_t last = 0;
    std::memcpy(&first, digits, sizeof first);
    std::memcpy(&last, digits + sizeof first, sizeof last);
    word = first | std::uint64_t{last} << 32;
  } else {
    for (int i = 0; i < 6; ++i)
      word |= std::uint64_t{static_cast<unsigned char>(digits[i])} << (8 * i);
  }
  word |= std::uint64_t{0x3030} << 48;
  if ((word & kHigh) != 0) return -1;
  // A lane's high bit is set where its byte is at least `low` and not above `high`.
  const auto within = [](std::uint64_t lanes, unsigned low, unsigned high) {
    return (lanes + kOnes * (0x80 - low)) & ~(lanes + kOnes * (0x7F - high)) & kHigh;
  };
  const std::uint64_t lower = word | kOnes * 0x20;
  if ((within(word, '0', '9') | within(lower, 'a', 'f')) != kHigh) return -1;
  // A digit's low four bits, and nine more for a letter (bit 6 set in either case); then the
  // lanes' half-bytes in pairs, the first of each the high one.
  const std::uint64_t halves = (word & kOnes * 0x0F) + (word >> 6 & kOnes) * 9;
  const std::uint64_t pairs =
      (halves & 0x00FF00FF00FF00FFu) << 4 | (halves >> 8 & 0x00FF00FF00FF00FFu);
  return static_cast<std::int64_t>((pairs & 0xFF) << 16 | (pairs >> 16 & 0xFF) << 8 |
                                   (pairs >> 32 & 0xFF));
}

// Whether every character of `digits` is a hexadecimal digit, and whether any is a lower-case
// letter. Branch-free, so that the compiler tests many characters at a time: the bytes of every
// text record pass here.
struct HexScan {
  bool allHex;
  bool lowerCase;
};
HexScan ScanHexDigits(std::string_view digits) {
  unsigned char notHex = 0, lower = 0;
  for (const char c : digits) {
    const auto digit = static_cast<unsigned char>(c - '0');
    const auto letter = static_cast<unsigned char>((c | 0x20) - 'a');
    notHex |= static_cast<unsigned char>((digit > 9) & (letter > 5));
    lower |= static_cast<unsigned char>(c >= 'a');
  }
  return {notHex == 0, lower != 0};
}

// The value of the two hexadecimal digits at `digits`, or -1 when they are not two such
// digits, as a text record's count stands.
[[gnu::always_inline]] inline int TwoHexDigits(const char* digits) {
  int value = 0;
  unsigned notHex = 0;
  for (int i = 0; i < 2; ++i) {
    const auto c = static_cast<unsigned char>(digits[i]);
    const auto digit = static_cast<unsigned char>(c - '0');
    const auto letter = static_cast<unsigned char>((c | 0x20) - 'a');
    notHex |= static_cast<unsigned>((digit > 9) & (letter > 5));
    // A digit's low four bits, and nine more for a letter (bit 6 set in either case).
    value = value << 4 | ((c & 0xF) + 9 * (c >> 6 & 1));
  }
  return notHex != 0 ? -1 : value;
}

std::string_view WithoutTrailing(std::string_view line) {
  while (!line.empty() && (IsBlank(line.back()) || line.back() == '\r')) line.remove_suffix(1);
  return line;
}

ReadField Trimmed(std::string_view text, int column) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t end = text.size();
  while (end > first && IsBlank(text[end - 1])) --end;
  return {text.substr(first, end - first),
          {column + static_cast<int>(first), static_cast<int>(end - first)}};
}

// A field written in columns, at the columns the record gives it; one past the line's end is
// empty there.
ReadField ColumnField(std::string_view line, Columns columns) {
  return {Trimmed(Field(line, columns), columns.start).text, columns};
}

class LineReader {
 public:
  LineReader(const ReadContext& context, LinkProblems& problems, ReadProgram& program)
      : context_(context), problems_(problems), program_(program) {}

  void Read(int index, std::string_view raw) {
    line_ = index;
    const std::string_view line = WithoutTrailing(raw);
    if (line.empty()) return;
    text_ = line;
    lineEnd_ = static_cast<int>(line.size());
    if (Upper(line[0]) == 'T' && TextInColumns(line)) return;
    CutPieces(line);
    switch (Upper(line[0])) {
      case 'H':
        return Header();
      case 'D':
        return Define(line);
      case 'R':
        return Refer(line);
      case 'T':
        return Text(line);
      case 'M':
        return Modification(line);
      case 'E':
        return End();
      default:
        problems_.Add(context_.slot, line_,
                      "not a record (H, D, R, T, M or E in column 1): the line is skipped");
    }
  }

 private:
  // Fields between "^" or between blanks; none for a line written in columns.
  void CutPieces(std::string_view line) {
    pieces_.clear();
    inPieces_ = false;
    const bool carets = line.find('^') != std::string_view::npos;
    if (!carets && (line.size() < 2 || !IsBlank(line[1]))) return;
    inPieces_ = true;
    std::size_t at = 1;
    if (carets) {
      if (line.size() > 1 && line[1] == '^') at = 2;
      for (;;) {
        const std::size_t end = std::min(line.find('^', at), line.size());
        pieces_.push_back(Trimmed(line.substr(at, end - at), static_cast<int>(at) + 1));
        if (end == line.size()) break;
        at = end + 1;
      }
      return;
    }
    while (at < line.size()) {
      while (at < line.size() && IsBlank(line[at])) ++at;
      std::size_t end = at;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      if (end > at)
        pieces_.push_back(
            {line.substr(at, end - at), {static_cast<int>(at) + 1, static_cast<int>(end - at)}});
      at = end;
    }
  }

  // Piece `index`, or an empty field just past the line's end.
  ReadField Piece(std::size_t index) const {
    if (index < pieces_.size()) return pieces_[index];
    return {{}, {lineEnd_ + 1, 0}};
  }

  // Field `piece` of a record written in pieces, or the one at `columns` of a record in columns.
  ReadField FieldAt(std::size_t piece, Columns columns) const {
    return inPieces_ ? Piece(piece) : ColumnField(text_, columns);
  }

  // Fails naming the field's text, what it should have been, and where it stands.
  [[noreturn]] void Fail(const ReadField& field, std::string_view what) const {
    const Columns c = field.columns;
    const FailureLocation location{context_.file->Name(), context_.slot, line_ + 1, c.start,
                                   c.start + std::max(c.width, 1) - 1};
    throw LinkError("'" + std::string(field.text) + "' is not a valid " + std::string(what) + ": " +
                        LocationText(location),
                    location);
  }

  std::int32_t Number(const ReadField& field) const {
    if (context_.base == NumberBase::Hexadecimal) {
      const std::optional<std::uint32_t> value = HexDigitsValue(field.text);
      if (!value) Fail(field, "hexadecimal value");
      return static_cast<std::int32_t>(*value);
    }
    try {
      if (field.text.empty()) throw ConvertError({});
      return StrToInt(field.text);
    } catch (const ConvertError&) {
      Fail(field, "integer value");
    }
  }

  void Header() {
    ReadHeader header;
    header.line = line_;
    header.name = FieldAt(0, kHeaderName);
    header.startField = FieldAt(1, kHeaderStart);
    header.lengthField = FieldAt(2, kHeaderLength);
    header.start = Number(header.startField);
    header.length = Number(header.lengthField);
    if (program_.header.line >= 0) {
      problems_.Add(context_.slot, line_, "a second header record: it is skipped");
      return;
    }
    program_.header = header;
  }

  void Define(std::string_view line) {
    ReadDefinitions& definitions = program_.definitions;
    if (inPieces_) {
      const std::size_t entries = std::max<std::size_t>(pieces_.size(), 1);
      definitions.BeginRecord(line_, {}, (entries + 1) / 2);
      for (std::size_t i = 0; i < entries; i += 2) {
        const ReadField name = Piece(i), address = Piece(i + 1);
        definitions.AddPiecesEntry(name, address, Number(address));
      }
      return;
    }
    // Entries from column 2 while they start inside the line; a define record of a million
    // symbols keeps only their addresses, read into room made once.
    const std::size_t entries =
        lineEnd_ < 2 ? 0 : static_cast<std::size_t>((lineEnd_ - 2) / kDefineStride + 1);
    definitions.BeginRecord(line_, line, entries);
    // The entries that stand whole on the line are read six hexadecimal digits at a time, in
    // a loop of their own; from one with anything else in its address field on, and for the
    // last when the line cuts it short, the fields are read one by one.
    const std::size_t whole = std::min(entries, (line.size() - 1) / kDefineStride);
    const char* const first = line.data() + 1;
    bool wholeNames = whole == entries;
    std::size_t k = 0;
    if (context_.base == NumberBase::Hexadecimal) {
      bool blankEnds = false;
      for (; k < whole; ++k) {
        const char* const entry = first + kDefineStride * k;
        const std::int64_t digits = SixHexDigits(entry + kNameWidth);
        if (digits < 0) break;
        blankEnds |= IsBlank(entry[0]) | IsBlank(entry[kNameWidth - 1]);
        definitions.AddColumnsEntry(static_cast<std::int32_t>(digits));
      }
      wholeNames = wholeNames && !blankEnds;
    }
    for (; k < entries; ++k) {
      const char* const entry = first + kDefineStride * k;
      if (k < whole) {
        wholeNames = wholeNames && !IsBlank(entry[0]) && !IsBlank(entry[kNameWidth - 1]);
      }
      const int column = 2 + kDefineStride * static_cast<int>(k);
      definitions.AddColumnsEntry(Number(ColumnField(line, {column + kNameWidth, kAddressWidth})));
    }
    if (wholeNames) definitions.SetWholeNames();
  }

  // A reference number: two digits of the run's base, the first a decimal one, so that it is
  // never taken for a name, which begins with a letter.
  std::optional<int> ReferenceNumber(std::string_view text) const {
    if (text.size() != 2 || !IsDigit(text[0])) return std::nullopt;
    if (context_.base == NumberBase::Hexadecimal) {
      const std::optional<std::uint32_t> value = HexDigitsValue(text);
      if (!value) return std::nullopt;
      return static_cast<int>(*value);
    }
    if (!IsDigit(text[1])) return std::nullopt;
    return (text[0] - '0') * 10 + (text[1] - '0');
  }

  void Refer(std::string_view line) {
    if (inPieces_) {
      for (std::size_t i = 0; i < pieces_.size(); ++i) {
        ReadField piece = pieces_[i];
        const std::optional<int> number = ReferenceNumber(piece.text.substr(0, 2));
        if (number && piece.text.size() == 2 && i + 1 < pieces_.size()) {  // "02 LISTB"
          program_.references.push_back({line_, *number, pieces_[++i]});
        } else if (number && piece.text.size() > 2) {  // "02LISTB"
          piece.text.remove_prefix(2);
          piece.columns = {piece.columns.start + 2, piece.columns.width - 2};
          program_.references.push_back({line_, *number, piece});
        } else {
          program_.references.push_back({line_, 0, piece});
        }
      }
      return;
    }
    const bool byNumber = line.size() >= 2 && IsDigit(line[1]);
    const int stride = byNumber ? kReferenceNumberWidth + kNameWidth : kNameWidth;
    for (int column = 2; column <= lineEnd_; column += stride) {
      int number = 0;
      int nameColumn = column;
      if (byNumber) {
        const ReadField digits = ColumnField(line, {column, kReferenceNumberWidth});
        const std::optional<int> read = ReferenceNumber(digits.text);
        if (!read) Fail(digits, "reference number");
        number = *read;
        nameColumn += kReferenceNumberWidth;
      }
      const ReadField name = ColumnField(line, {nameColumn, kNameWidth});
      if (!name.text.empty()) program_.references.push_back({line_, number, name});
    }
  }

  // A text record in columns whose fields and bytes are all hexadecimal digits, as nearly
  // every one of a large program is, read as Text reads it but without cutting the line into
  // pieces and reading its fields one by one; anything else is left to Text.
  bool TextInColumns(std::string_view line) {
    if (context_.base != NumberBase::Hexadecimal || !context_.bytesAreNumbers ||
        line.size() < kTextBytesColumn - 1 || IsBlank(line[1])) {
      return false;
    }
    const std::int64_t start = SixHexDigits(line.data() + 1);
    const std::string_view countDigits = line.substr(kTextCountField.start - 1, 2);
    const int count = TwoHexDigits(countDigits.data());
    if (start < 0 || count < 0) return false;
    const std::string_view bytes =
        line.substr(kTextBytesColumn - 1, 2 * static_cast<std::size_t>(count));
    const HexScan scan = ScanHexDigits(bytes);
    // A "^" after the bytes would make the line one in pieces.
    if (!scan.allHex || line.find('^', kTextBytesColumn - 1 + bytes.size()) != line.npos) {
      return false;
    }
    ReadText& text = program_.texts.emplace_back();
    text.line = line_;
    text.startField = {line.substr(1, 6), kTextStartField};
    text.countField = {countDigits, kTextCountField};
    text.start = static_cast<std::int32_t>(start);
    text.count = count;
    text.bytes = bytes;
    text.firstByteColumn = kTextBytesColumn;
    text.lowerCase = scan.lowerCase;
    return true;
  }

  void Text(std::string_view line) {
    ReadText text;
    text.line = line_;
    text.startField = FieldAt(0, kTextStartField);
    text.countField = FieldAt(1, kTextCountField);
    text.start = Number(text.startField);
    text.count = Number(text.countField);
    const std::size_t wanted = 2 * static_cast<std::size_t>(std::max(text.count, 0));
    if (inPieces_) {
      std::string joined;
      for (std::size_t i = 2; i < pieces_.size() && joined.size() < wanted; ++i) {
        text.lowerCase = CheckBytes(pieces_[i].text, pieces_[i].columns.start) || text.lowerCase;
        joined += pieces_[i].text;
      }
      if (joined.size() > wanted) joined.resize(wanted);
      text.bytes = program_.joinedBytes.emplace_back(std::move(joined));
    } else {
      text.firstByteColumn = kTextBytesColumn;
      text.bytes = Field(line, kTextBytesColumn,
                         static_cast<int>(std::min<std::size_t>(wanted, line.size())));
      text.lowerCase = CheckBytes(text.bytes, kTextBytesColumn);
    }
    program_.texts.push_back(text);
  }

  // When the bytes are to be applied, each must be two hexadecimal digits. Tested a whole
  // record at a time, and byte by byte only to find the one to name. Says whether any digit is
  // a lower-case letter, which the relocating pass puts in upper case.
  bool CheckBytes(std::string_view bytes, int column) const {
    if (!context_.bytesAreNumbers) return false;
    const HexScan scan = ScanHexDigits(bytes);
    if (scan.allHex) return scan.lowerCase;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
      const std::string_view byte = bytes.substr(i, 2);
      if (!IsHexDigit(byte[0]) || (byte.size() == 2 && !IsHexDigit(byte[1]))) {
        Fail({byte, {column + static_cast<int>(i), static_cast<int>(byte.size())}},
             "hexadecimal byte");
      }
    }
    return scan.lowerCase;
  }

  void Modification(std::string_view line) {
    ReadModification mod;
    mod.line = line_;
    mod.addressField = FieldAt(0, kModAddress);
    mod.lengthField = FieldAt(1, kModLength);
    ReadField named;
    if (inPieces_) {
      named = Piece(2);
      if ((named.text == "+" || named.text == "-") && pieces_.size() > 3) {
        mod.sign = named.text[0];
        named = Piece(3);
      } else if (!named.text.empty()) {
        TakeSign(named, mod);
      }
    } else {
      named = Trimmed(
          line.size() >= kModSignColumn ? line.substr(kModSignColumn - 1) : std::string_view{},
          kModSignColumn);
      if (!named.text.empty()) TakeSign(named, mod);
    }
    mod.name = named;
    mod.number = ReferenceNumber(named.text);
    mod.address = Number(mod.addressField);
    mod.halfBytes = Number(mod.lengthField);
    program_.modifications.push_back(mod);
  }

  // "+NAME" or "-NAME"; a name with no sign before it is added.
  static void TakeSign(ReadField& named, ReadModification& mod) {
    mod.sign = '+';
    if (named.text[0] == '+' || named.text[0] == '-') {
      mod.sign = named.text[0];
      named = Trimmed(named.text.substr(1), named.columns.start + 1);
    }
  }

  void End() {
    ReadEnd end;
    end.line = line_;
    end.addressField = FieldAt(0, kEndAddress);
    if (!end.addressField.text.empty()) end.address = Number(end.addressField);
    program_.ends.push_back(end);
  }

  const ReadContext& context_;
  LinkProblems& problems_;
  ReadProgram& program_;
  int line_ = 0;
  int lineEnd_ = 0;
  bool inPieces_ = false;
  std::string_view text_;  // the line without its trailing blanks
  std::vector<ReadField> pieces_;
};

}  // namespace

void ReadDefinitions::BeginRecord(int line, std::string_view text, std::size_t entries) {
  records_.push_back({line, text, addresses_.size(), entries, pieces_.size(), false});
  addresses_.reserve(addresses_.size() + entries);
}

void ReadDefinitions::AddPiecesEntry(const ReadField& name, const ReadField& address,
                                     std::int32_t value) {
  pieces_.emplace_back(name, address);
  addresses_.push_back(value);
}

std::pair<ReadField, ReadField> ReadDefinitions::FieldsIn(const Record& record,
                                                          std::size_t entry) const {
  if (record.text.empty()) return pieces_[record.firstPiece + entry];
  const int column = 2 + kStride * static_cast<int>(entry);
  return {ColumnField(record.text, {column, kNameWidth}),
          ColumnField(record.text, {column + kNameWidth, kAddressWidth})};
}

ReadDefinition ReadDefinitions::operator[](std::size_t k) const {
  // The record holding entry k: the last that begins at or before it.
  const auto after = std::upper_bound(records_.begin(), records_.end(), k,
                                      [](std::size_t at, const Record& r) { return at < r.first; });
  const Record& record = *(after - 1);
  const auto [name, address] = FieldsIn(record, k - record.first);
  return {record.line, addresses_[k], name, address};
}

std::optional<std::string_view> ModificationName(const ReadProgram& program,
                                                 const ReadModification& mod) {
  if (mod.sign == 0) return std::nullopt;
  if (!mod.number) return TrimmedName(mod.name.text);
  if (*mod.number == 1) return TrimmedName(program.header.name.text);
  const auto reference =
      std::find_if(program.references.begin(), program.references.end(),
                   [&](const ReadReference& r) { return r.number == *mod.number; });
  if (reference == program.references.end()) return std::nullopt;
  return TrimmedName(reference->name.text);
}

ReadProgram ReadObjectProgram(const ObjectFile& file, const ReadContext& context,
                              LinkProblems& problems) {
  ReadProgram program;
  ReadContext withFile = context;
  withFile.file = &file;
  LineReader reader(withFile, problems, program);
  const int count = file.Count();
  // Room for the text records made once, as many as there are lines at most: a large program
  // is nearly all text records.
  program.texts.reserve(static_cast<std::size_t>(count));
  for (int index = 0; index < count; ++index) reader.Read(index, file.Get(index));
  if (program.header.line < 0) {
    const std::string& name = file.Name();
    throw LinkError("No header record (a line beginning with H)" +
                    (name.empty() ? std::string() : " in " + name));
  }
  return program;
}

}  // namespace linkload
