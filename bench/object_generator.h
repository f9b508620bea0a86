#pragma once

// Object programs made at run time for the benchmarks: three valid sections of any size, so that
// nothing large has to be kept in the source tree.

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>

#include "number_base.h"
#include "object_program.h"

namespace linkload::bench {

// The size of each of the three sections.
struct ObjectShape {
  int symbols = 0;    // entries of the define record
  int textBytes = 0;  // bytes held by the text records, 99 to a record
};

// Three equal sections that come to about `totalBytes` of file text together: about a tenth of
// each section is its define record (one symbol for every fifty bytes of code or so), the rest
// its text records. Beyond about 7 MB the code stays at its most, 999999 bytes a section, and
// the rest goes to the define records.
ObjectShape ShapeForSize(std::size_t totalBytes);

// Three equal sections of about `totalBytes` together whose define records take `defineTenths`
// tenths of the text and the text records the rest, at every size: a shape whose cost can be
// followed from 30 kB to 30 MB. The code is not capped; past 999999 bytes a section the start
// addresses of later text records and the header's length field are written modulo 1000000, in
// their six columns (the loader reads neither beyond the header's last four columns).
ObjectShape ShapeOfShare(std::size_t totalBytes, int defineTenths);
// Nine tenths code: the shape ShapeForSize has up to about 7 MB, kept beyond it.
inline constexpr int kTextHeavy = 1;
// Most of the text in define records, as ShapeForSize gives them at 30 MB (about 660,000
// symbols a section there).
inline constexpr int kDefineHeavy = 8;

// Three object programs of the given shape, as file texts with CR LF line breaks, in the open
// dialog's order: the first is held in ListBox1 and linked third. Every section and symbol name
// is distinct, so a link run reports no duplicates. Each program is a header, a define record, a
// refer record, the text records, a few modification records and an end record.
// With `base` hexadecimal, every number of the records is written in hexadecimal, as the
// textbook's loader reads them (Program > Hexadecimal Fields): the same programs otherwise.
std::array<std::string, 3> GenerateObjectPrograms(const ObjectShape& shape,
                                                  NumberBase base = NumberBase::Decimal);

std::size_t TotalSize(const std::array<std::string, 3>& programs);

// The programs as the holder window holds them after Load Files, without touching a file.
ObjectSlots SlotsFromPrograms(const std::array<std::string, 3>& programs);

// A fresh folder under the system's temporary folder, removed with its files when destroyed.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes the programs to prog1.obj, prog2.obj and prog3.obj in `folder` and returns their paths,
// in the same order.
std::array<std::string, 3> WriteObjectFiles(const std::filesystem::path& folder,
                                            const std::array<std::string, 3>& programs);

}  // namespace linkload::bench
