#include "object_generator.h"

#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "text_file.h"

namespace linkload::bench {

namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr int kMaxRecordBytes = 99;  // a text record's count is two decimal columns
constexpr int kMaxAddress = 999999;  // addresses and lengths are six decimal columns
constexpr int kMaxSectionBytes = 99999999;
constexpr int kModificationRecords = 4;
constexpr std::array<std::string_view, 3> kSectionNames = {"PROGA ", "PROGB ", "PROGC "};

// Characters a full text record takes in the file: "T", start, count, the bytes and the break.
constexpr int kFullRecordChars = 1 + 6 + 2 + 2 * kMaxRecordBytes + 2;
// Characters of a section's header, refer, modification and end records.
constexpr int kShortRecords = 21 + 15 + kModificationRecords * 18 + 9;

// `value` in decimal, padded with leading zeros to `width` columns.
// `value` in hexadecimal, upper case, padded with leading zeros to `width` columns.
std::string Hexadecimal(int value, int width) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string digits(static_cast<std::size_t>(width), '0');
  for (int i = width - 1; i >= 0 && value > 0; --i, value >>= 4) {
    digits[static_cast<std::size_t>(i)] = kDigits[static_cast<std::size_t>(value & 15)];
  }
  return digits;
}

std::string Decimal(int value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

// Symbol `index` of section `section`: the section's letter, then the index in five base-36
// digits, so names never repeat within a section or across the three.
std::string SymbolName(int section, int index) {
  constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name(6, '0');
  name[0] = static_cast<char>('A' + section);
  for (int column = 5; column >= 1; --column) {
    name[static_cast<std::size_t>(column)] = kDigits[static_cast<std::size_t>(index % 36)];
    index /= 36;
  }
  return name;
}

// The bytes of the code, two hexadecimal characters each, from a fixed pseudo-random sequence.
class ByteSource {
 public:
  explicit ByteSource(std::uint32_t seed) : state_(seed | 1u) {}
  void AppendTo(std::string& text) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    text += kHex[(state_ >> 4) & 15u];
    text += kHex[state_ & 15u];
  }

 private:
  std::uint32_t state_;
};

void AppendLine(std::string& text, std::string_view line) {
  text += line;
  text += kLineBreak;
}

std::string Section(const ObjectShape& shape, int section, bool linkedFirst, NumberBase base) {
  // Every number of the records in the programs' base, the same values either way.
  const auto Decimal = [base](int value, int width) {
    return base == NumberBase::Hexadecimal ? Hexadecimal(value, width)
                                           : bench::Decimal(value, width);
  };
  const std::string name(kSectionNames[static_cast<std::size_t>(section)]);
  const int length = shape.textBytes;  // the first text record starts at 0
  std::string text;
  text.reserve(static_cast<std::size_t>(64 + 13 * shape.symbols + 3 * shape.textBytes));

  // Header: name in columns 2-7, start 0, six-column length in 14-19.
  text += 'H';
  text += name;
  text += "000000";
  AppendLine(text, Decimal(length % (kMaxAddress + 1), 6));

  // Define: name and relative address pairs every 12 columns, the symbols spread over the code
  // as far as six columns reach.
  text += 'D';
  const int spread = std::min(length, kMaxAddress);
  for (int i = 0; i < shape.symbols; ++i) {
    const auto address = static_cast<int>(static_cast<std::int64_t>(i) * spread / shape.symbols);
    text += SymbolName(section, i);
    text += Decimal(address, 6);
  }
  text += kLineBreak;

  // Refer: the first symbol of each of the other two sections.
  std::vector<std::string> references;
  for (int other = 0; other < 3; ++other) {
    if (other != section) references.push_back(SymbolName(other, 0));
  }
  text += 'R';
  for (const auto& reference : references) text += reference;
  text += kLineBreak;

  // Text records of up to 99 bytes, one after the other.
  ByteSource bytes(static_cast<std::uint32_t>(0x9E3779B9u * (section + 1)));
  for (int start = 0; start < shape.textBytes; start += kMaxRecordBytes) {
    const int count = std::min(kMaxRecordBytes, shape.textBytes - start);
    text += 'T';
    text += Decimal(start % (kMaxAddress + 1), 6);
    text += Decimal(count, 2);
    for (int k = 0; k < count; ++k) bytes.AppendTo(text);
    text += kLineBreak;
  }

  // Modification records: fields that hold the referred symbols, the rest relocated by the
  // section's own address. At least one is needed: it ends the text records.
  for (int m = 0; m < kModificationRecords; ++m) {
    const int address = std::max(0, length - 3) * m / kModificationRecords;
    const std::string& symbol =
        m < static_cast<int>(references.size()) ? references[static_cast<std::size_t>(m)] : name;
    text += 'M';
    text += Decimal(address, 6);
    text += "05+";
    AppendLine(text, symbol);
  }

  // End: the section linked first names where execution starts.
  AppendLine(text, linkedFirst ? "E000000" : "E");
  return text;
}

}  // namespace

ObjectShape ShapeOfShare(std::size_t totalBytes, int defineTenths) {
  const auto sectionBytes = static_cast<std::int64_t>(totalBytes / 3);
  ObjectShape shape;
  const std::int64_t defineChars = sectionBytes * defineTenths / 10;
  shape.symbols = static_cast<int>(std::max<std::int64_t>(1, (defineChars - 3) / 12));
  // What is left after the define record and the short records goes to the text records.
  const std::int64_t textChars =
      sectionBytes - (3 + 12 * std::int64_t{shape.symbols}) - kShortRecords;
  shape.textBytes =
      static_cast<int>(std::max<std::int64_t>(1, textChars * kMaxRecordBytes / kFullRecordChars));
  return shape;
}

ObjectShape ShapeForSize(std::size_t totalBytes) {
  const auto sectionBytes = static_cast<std::int64_t>(totalBytes / 3);
  ObjectShape shape = ShapeOfShare(totalBytes, kTextHeavy);
  if (shape.textBytes > kMaxAddress) {
    // A section holds at most 999999 bytes of code; what a bigger size has beyond them goes to
    // its define record.
    shape.textBytes = kMaxAddress;
    const std::int64_t records = (kMaxAddress + kMaxRecordBytes - 1) / kMaxRecordBytes;
    shape.symbols =
        static_cast<int>((sectionBytes - records * kFullRecordChars - kShortRecords - 3) / 12);
  }
  return shape;
}

std::array<std::string, 3> GenerateObjectPrograms(const ObjectShape& shape, NumberBase base) {
  if (shape.symbols < 1 || shape.symbols > 36 * 36 * 36 * 36 * 36) {
    throw std::invalid_argument("a section needs 1 to 36^5 symbols");
  }
  if (shape.textBytes < 0 || shape.textBytes > kMaxSectionBytes) {
    throw std::invalid_argument("a section holds at most 99999999 bytes");
  }
  // Dialog order: the first file is linked third, the third first.
  return {Section(shape, 2, false, base), Section(shape, 1, false, base),
          Section(shape, 0, true, base)};
}

std::size_t TotalSize(const std::array<std::string, 3>& programs) {
  return programs[0].size() + programs[1].size() + programs[2].size();
}

ObjectSlots SlotsFromPrograms(const std::array<std::string, 3>& programs) {
  ObjectSlots slots;
  slots.ListBox1.Assign(programs[0]);
  slots.ListBox2.Assign(programs[1]);
  slots.ListBox3.Assign(programs[2]);
  return slots;
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "linkload-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::array<std::string, 3> WriteObjectFiles(const std::filesystem::path& folder,
                                            const std::array<std::string, 3>& programs) {
  std::array<std::string, 3> paths;
  for (std::size_t i = 0; i < programs.size(); ++i) {
    paths[i] = (folder / ("prog" + std::to_string(i + 1) + ".obj")).string();
    std::ofstream file(paths[i], std::ios::binary | std::ios::trunc);
    file.write(programs[i].data(), static_cast<std::streamsize>(programs[i].size()));
    file.close();
    if (!file) throw std::runtime_error("cannot write " + paths[i]);
  }
  return paths;
}

}  // namespace linkload::bench
