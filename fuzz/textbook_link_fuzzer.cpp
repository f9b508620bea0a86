// The textbook's loader, the record reader and the relocating pass, over three object programs
// cut from one input, checked for what every run must leave behind; every entry, address and
// byte it shows is then explained.
//
// The input is cut at NUL bytes:
//
//   mode NUL load address NUL first file NUL second file NUL third file
//
// The mode's first byte chooses the commands: bit 0 Hexadecimal Fields, bit 1 Relocate and Link
// (neither: both). The files come in link order. A seed is written with printf, for example:
//
//   printf '3\0004000\0HA     000000000010\nT0000000201AB\nM00000003+A\0HB\0HC'

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "errors.h"
#include "explanations.h"
#include "fake_host.h"
#include "fuzz_check.h"
#include "fuzz_pieces.h"
#include "link_run.h"
#include "textbook_records.h"

namespace {

using linkload::fuzz::Check;

constexpr long long kMostBytes = 1 << 16;    // larger memories cost time, and find nothing new
constexpr long long kMostListed = 0xFFFFFF;  // items a section listed back to back may have

bool IsItem(std::string_view item) {
  if (item == "??") return true;
  for (const char c : item) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return item.size() == 2;
}

// A relocating run's listing: one address a line, sixteen items to a line in four groups.
void CheckListing(const linkload::LinkSession& session) {
  const linkload::TextbookLink& link = session.textbook;
  const long long lines = (static_cast<long long>(link.memoryBytes) + 15) / 16;
  Check(session.memoryAddresses.Count() == lines, "not one address a listing line");
  long long items = 0;
  for (int line = 0; line < session.contents.Count(); ++line) {
    const std::string_view text = session.contents.Line(line);
    Check(text.size() <= 35, "a contents line longer than sixteen items");
    for (std::size_t at = 0; at < text.size(); at += 2) {
      if (at % 9 == 8) {
        Check(text[at] == ' ', "no blank between two groups");
        ++at;
      }
      Check(IsItem(text.substr(at, 2)), "an item that is neither a byte nor ??");
      ++items;
    }
  }
  Check(items == static_cast<long long>(link.memoryBytes), "not one item a byte of memory");
  for (const linkload::AppliedModification& applied : link.applied) {
    const auto& mod = link.programs[static_cast<std::size_t>(applied.slot - 1)]
                          .modifications[static_cast<std::size_t>(applied.modification)];
    if (mod.halfBytes < 16) {
      Check(applied.after >> (4 * mod.halfBytes) == 0, "a field not taken modulo its length");
    }
  }
}

void ExplainAll(const linkload::LinkSession& session) {
  const linkload::ExplainSources sources = linkload::ExplainSourcesOf(session);
  for (int row = 0; row < session.table.controlSection.Count() && row < 200; ++row) {
    linkload::ExplainTableEntry(sources, linkload::TableColumnId::Address, row);
  }
  for (int entry = 0; entry < session.memoryAddresses.Count() && entry < 200; ++entry) {
    linkload::ExplainMemoryAddress(sources, entry);
  }
  for (int line = 0; line < session.contents.Count() && line < 200; ++line) {
    for (int column = 0; column <= static_cast<int>(session.contents.Line(line).size()); ++column) {
      linkload::ExplainContentsItem(sources, line, column);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> pieces =
      linkload::fuzz::PiecesBetweenNuls({reinterpret_cast<const char*>(data), size});
  linkload::LinkSession session;
  const int mode = pieces[0].empty() ? 3 : (pieces[0][0] & 3) == 0 ? 3 : pieces[0][0] & 3;
  session.textbook.mode = {(mode & 1) != 0, (mode & 2) != 0};
  session.objectSlots.ListBox3.Assign(pieces[2]);
  session.objectSlots.ListBox2.Assign(pieces[3]);
  session.objectSlots.ListBox1.Assign(pieces[4]);

  // Memory the size of three headers' lengths, or a listing as long as the fields say, is made
  // in full: keep it small. Without relocation a section lists as many "??" as its first start
  // lies past the header's, then every record's count of items, held or not; past FFFFFF of
  // them the run must fail before it lists any.
  long long bytes = 0;
  bool pastListing = false;
  try {
    linkload::LinkProblems problems;
    for (const linkload::ObjectFile* file : session.objectSlots.LinkOrder()) {
      const auto program = linkload::ReadObjectProgram(
          *file, {session.textbook.mode.Base(), 1, session.textbook.mode.relocate}, problems);
      if (session.textbook.mode.relocate) {
        bytes += std::max(program.header.length, 0);
        continue;
      }
      if (program.texts.empty()) continue;
      const auto gap =
          static_cast<std::int32_t>(static_cast<std::uint32_t>(program.texts.front().start) -
                                    static_cast<std::uint32_t>(program.header.start));
      long long listed = std::max(gap, 0);
      for (const linkload::ReadText& text : program.texts) listed += std::max(text.count, 0);
      if (listed > kMostListed) pastListing = true;
      bytes += listed;
    }
  } catch (const linkload::LinkError&) {
  }
  if (bytes > kMostBytes && !pastListing) return 0;

  linkload::testing::FakeHost host;
  host.loadAddress = pieces[1];
  try {
    linkload::Run(session, host);
  } catch (const linkload::LinkError& error) {
    const std::string_view message = error.what();
    Check(message.find("is not a valid") != std::string_view::npos ||
              message.starts_with("No header record") ||
              message.find("is not a section length") != std::string_view::npos ||
              message.find("is not a byte count up to") != std::string_view::npos ||
              message.find("is not a start address up to") != std::string_view::npos,
          "a failure of another form");
    Check(!session.textbook.ran, "a failed run left its records");
    return 0;
  } catch (const std::exception& error) {
    linkload::fuzz::Fail(std::string("unexpected failure: ") + error.what());
  }
  Check(session.textbook.ran, "a run that got through left no records");
  Check(!pastListing, "a section listed past FFFFFF bytes");
  if (session.textbook.relocated) CheckListing(session);
  ExplainAll(session);
  return 0;
}
