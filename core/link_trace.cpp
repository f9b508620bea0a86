#include "link_trace.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "explanations.h"
#include "integer_conversion.h"
#include "number_base.h"
#include "object_program.h"
#include "origin_queries.h"
#include "textbook_steps.h"

namespace linkload {

namespace {

std::string Trimmed(std::string_view name) {
  const std::size_t end = name.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

std::string Range(std::int32_t first, std::int32_t last, NumberBase base) {
  return first == last ? ShownNumber(first, base)
                       : ShownNumber(first, base) + "-" + ShownNumber(last, base);
}

// The rows of one run, with its boxes put after the step that showed them.
class TraceBuilder {
 public:
  // Makes the rows from `from` on, at most `count` of them, and counts them all.
  TraceBuilder(const LinkSession& session, std::size_t from, std::size_t count)
      : session_(session),
        names_(ExplainSourcesOf(session).fileNames),
        from_(from),
        to_(count > SIZE_MAX - from ? SIZE_MAX : from + count) {}

  // A row about line `index` (from 0) of the file in `slot`, or about no line for -1.
  TraceRow Row(TraceRowKind kind, int pass, int slot, int index) const {
    TraceRow row;
    row.kind = kind;
    row.pass = pass;
    if (slot < 1 || slot > 3) return row;
    row.slot = slot;
    row.file = names_[static_cast<std::size_t>(slot - 1)];
    if (index < 0) return row;
    row.line = index + 1;
    const std::optional<std::string_view> text =
        LineOf(SlotFile(session_.objectSlots, slot), index);
    if (text && !text->empty()) row.letter = text->front();
    return row;
  }

  // Adds the row `make()` makes, a step of `pass` in `slot` that began with `entries` table
  // entries made, after the boxes shown before it. Only rows asked for are made: the others are
  // counted, which is what lets the trace window show a run of millions of steps at once.
  template <typename Make>
  void Add(std::int64_t entries, int pass, int slot, Make make) {
    FlushBoxes(entries);
    lastPass_ = pass;
    lastSlot_ = slot;
    if (Wanted()) rows_.push_back(make());
    ++next_;
  }

  void FlushBoxes(std::int64_t before) {
    const auto& boxes = session_.lastRun.boxes;
    for (; box_ < boxes.size() && boxes[box_].tableEntries < before; ++box_, ++next_) {
      if (!Wanted()) continue;
      TraceRow row;
      row.kind = TraceRowKind::Box;
      row.pass = 1;
      row.text = "Error box \"" + boxes[box_].text + "\": " +
                 (boxes[box_].answer == BoxAnswer::Ok ? "OK, the program ends after the run"
                                                      : "closed, the run goes on");
      rows_.push_back(std::move(row));
    }
  }

  TracePage Finish() {
    FlushBoxes(INT64_MAX);
    const std::optional<RunFailure>& failure = session_.lastRun.failure;
    if (failure && Wanted()) {
      TraceRow row;
      if (failure->location)
        row = Row(row.kind, 0, failure->location->slot, failure->location->line - 1);
      row.kind = failure->stopped ? TraceRowKind::Stopped : TraceRowKind::Failure;
      row.pass = lastPass_;
      if (row.slot != 0 && row.slot == lastSlot_) {
        const auto header = LineOf(SlotFile(session_.objectSlots, row.slot), kHeaderLine);
        row.section = Trimmed(Field(header.value_or(""), kSectionName));
      }
      row.text = failure->stopped ? "Stopped here: the rest of the run was not taken"
                                  : "Failed: " + failure->message;
      if (failure->location) {
        FailureLocation at = *failure->location;
        at.file = at.file.substr(at.file.rfind('/') + 1);
        row.fields.push_back({at.firstColumn, at.lastColumn - at.firstColumn + 1});
        row.text += " (" + LocationText(at) + ")";
      }
      rows_.push_back(std::move(row));
    }
    if (failure) ++next_;
    return {next_, std::move(rows_)};
  }

  bool Wanted() const { return next_ >= from_ && next_ < to_; }

  const LinkSession& session_;
  std::array<std::string, 3> names_;
  std::size_t from_, to_;
  std::size_t next_ = 0;  // the number of the row to come
  int lastPass_ = 1, lastSlot_ = 0;
  std::vector<TraceRow> rows_;
  std::size_t box_ = 0;
};

std::int64_t Sum(const TableCounts& counts) {
  std::int64_t sum = 0;
  for (const std::int32_t c : counts) sum += c;
  return sum;
}

// The entry `index` of `column`, or nothing past its end.
std::optional<std::string_view> EntryOf(const SymbolTable& table, TableColumnId column,
                                        std::int64_t index) {
  const TableColumn& c = ColumnOf(table, column);
  if (index < 0 || index >= c.Count()) return std::nullopt;
  return c.Get(static_cast<int>(index));
}

// The contents lines, counted from 1, of `count` items from item `first` of a listing.
std::string ListedLines(std::int64_t first, std::int64_t count) {
  const std::int64_t a = first / kItemsPerLine + 1;
  const std::int64_t b = (first + count - 1) / kItemsPerLine + 1;
  return a == b ? "line " + std::to_string(a)
                : "lines " + std::to_string(a) + "-" + std::to_string(b);
}

void AddSection(TraceBuilder& trace, const Origins::TableBlock& block, const TableCounts& end) {
  const SymbolTable& table = trace.session_.table;
  const auto first = [&block](TableColumnId c) { return block.first[static_cast<int>(c)]; };
  const auto last = [&end](TableColumnId c) { return end[static_cast<int>(c)]; };
  const std::int64_t start = Sum(block.first);
  const auto name =
      EntryOf(table, TableColumnId::ControlSection, first(TableColumnId::ControlSection));
  const std::string sectionName = name ? Trimmed(*name) : "";
  trace.Add(start, 1, block.slot, [&] {
    TraceRow row = trace.Row(TraceRowKind::Section, 1, block.slot, kHeaderLine);
    row.section = sectionName;
    row.text = "Section " + sectionName + " at " + IntToStr(block.address);
    if (const auto length = EntryOf(table, TableColumnId::Length, first(TableColumnId::Length))) {
      if (const auto value = TryStrToInt(*length)) row.text += ", length " + IntToStr(*value);
    }
    row.fields = {kSectionName, kSectionLength};
    row.target = {first(TableColumnId::ControlSection), 1};
    return row;
  });

  // Each symbol step begins with its Control Section cell.
  const int symbols =
      last(TableColumnId::ControlSection) - first(TableColumnId::ControlSection) - 1;
  const std::optional<std::string_view> define =
      LineOf(SlotFile(trace.session_.objectSlots, block.slot), kDefineLine);
  for (int e = 0; e < symbols; ++e) {
    trace.Add(start + 3 + (e > 0 ? 5 + 4 * (e - 1) : 0), 1, block.slot, [&] {
      TraceRow symbol = trace.Row(TraceRowKind::Symbol, 1, block.slot, kDefineLine);
      symbol.section = sectionName;
      const auto symbolName =
          EntryOf(table, TableColumnId::SymbolName, first(TableColumnId::SymbolName) + 1 + e);
      const std::string shownName =
          symbolName ? Trimmed(*symbolName) : Trimmed(Field(define.value_or(""), SymbolName(e)));
      symbol.text = "Symbol " + shownName;
      const auto relative = TryStrToInt(Field(define.value_or(""), SymbolAddress(e)));
      const auto absolute =
          EntryOf(table, TableColumnId::Address, first(TableColumnId::Address) + 1 + e);
      if (relative && absolute) {
        symbol.text += " at " + IntToStr(block.address) + " + " + IntToStr(*relative) + " = " +
                       std::string(*absolute);
      }
      symbol.fields = {SymbolName(e), SymbolAddress(e)};
      symbol.target = {first(TableColumnId::ControlSection) + 1 + e, 1};
      return symbol;
    });
  }
}

// The step that appends the 26 entries of the address column from entry `first` on.
void AddAddressColumn(TraceBuilder& trace, std::int32_t first) {
  const NumberList& addresses = trace.session_.memoryAddresses;
  trace.Add(INT64_MAX, 2, 0, [&] {
    TraceRow column = trace.Row(TraceRowKind::AddressColumn, 2, 0, -1);
    column.text = "Address column: " + IntToStr(kAddressEntries) + " addresses";
    if (first < addresses.Count()) column.text += " from " + std::string(addresses.Get(first));
    column.target.firstAddress = first;
    column.target.addresses = kAddressEntries;
    return column;
  });
}

void AddListing(TraceBuilder& trace, std::size_t r) {
  const LinkSession& session = trace.session_;
  const Origins& origins = session.origins;
  const Origins::Run& run = origins.Runs()[r];
  AddAddressColumn(trace, run.firstAddressEntry);

  const auto sections = origins.Sections();
  const auto records = origins.Records();
  for (std::size_t s = static_cast<std::size_t>(run.firstSection); s < sections.size(); ++s) {
    const Origins::ListedSection& section = sections[s];
    const std::size_t endRecord = s + 1 < sections.size()
                                      ? static_cast<std::size_t>(sections[s + 1].firstRecord)
                                      : records.size();
    const std::uint32_t endItem = s + 1 < sections.size() ? sections[s + 1].firstItem : run.items;
    const std::string name =
        Trimmed(Field(LineOf(SlotFile(session.objectSlots, section.slot), kHeaderLine).value_or(""),
                      kSectionName));
    const auto listedAt = [&run](std::int64_t item) {
      return WrapAdd(run.progAddr, static_cast<std::int32_t>(item));
    };
    const auto lines = ListedLines;

    trace.Add(INT64_MAX, 2, section.slot, [&] {
      TraceRow start = trace.Row(TraceRowKind::ListSection, 2, section.slot, kFirstTextLine);
      start.section = name;
      const std::int32_t unloaded = std::max(section.start, 0);
      start.text = "Text of " + name + " starts at " + IntToStr(section.start) + ": ";
      start.text += unloaded == 0 ? std::string("no bytes before it")
                                  : IntToStr(unloaded) + " bytes not loaded, ?? at " +
                                        Range(listedAt(section.firstItem),
                                              listedAt(section.firstItem + unloaded - 1),
                                              NumberBase::Decimal) +
                                        " on " + lines(section.firstItem, unloaded);
      start.fields = {kTextStart};
      start.target.firstItem = section.firstItem;
      start.target.items = unloaded;
      return start;
    });

    for (std::size_t k = static_cast<std::size_t>(section.firstRecord); k < endRecord; ++k) {
      const Origins::ListedRecord& record = records[k];
      const std::uint32_t next = k + 1 < endRecord ? records[k + 1].firstItem : endItem;
      const std::int64_t count = static_cast<std::int64_t>(next) - record.firstItem;
      trace.Add(INT64_MAX, 2, section.slot, [&] {
        TraceRow text =
            trace.Row(TraceRowKind::TextRecord, 2, section.slot, origins.RecordLine(s, k));
        text.section = name;
        text.text = count == 0
                        ? std::string("Text record: no bytes")
                        : "Text record: bytes " +
                              Range(listedAt(record.firstItem),
                                    listedAt(record.firstItem + count - 1), NumberBase::Decimal) +
                              " listed on " + lines(record.firstItem, count);
        text.fields = {kRecordLetter, kByteCount, TextBytes(static_cast<std::int32_t>(count))};
        text.target.firstItem = record.firstItem;
        text.target.items = count;
        return text;
      });
    }
  }
}

void AddDescribedRun(TraceBuilder& trace) {
  const LinkSession& session = trace.session_;
  const Origins& origins = session.origins;
  const auto runs = origins.Runs();
  const bool recorded = runs.size() > session.lastRun.runsBefore;
  if (!recorded && !session.lastRun.failure) return;  // before its first step
  trace.Add(0, 1, 0, [&] {
    TraceRow load = trace.Row(TraceRowKind::LoadAddress, 1, 0, -1);
    load.text = recorded ? "Load address " + IntToStr(runs.back().progAddr) : "Load address";
    return load;
  });
  if (!recorded) return;
  const std::size_t r = runs.size() - 1;
  const auto blocks = origins.Blocks();
  for (std::size_t b = static_cast<std::size_t>(runs[r].firstBlock); b < blocks.size(); ++b) {
    const TableCounts end = b + 1 < blocks.size() ? blocks[b + 1].first : CountsOf(session.table);
    if (blocks[b].slot != 0) {
      AddSection(trace, blocks[b], end);
      continue;
    }
    trace.Add(Sum(blocks[b].first), 1, 0, [&] {
      TraceRow separator = trace.Row(TraceRowKind::Separator, 1, 0, -1);
      separator.text = "Separator rows";
      separator.target = {blocks[b].first[0], 1};
      return separator;
    });
  }
  if (runs[r].listed) AddListing(trace, r);
}

constexpr int kTextbookOrder[3] = {3, 2, 1};

// Pass 1 of the textbook's loader: the three programs read, then the sections entered as far as
// the run got, which the table and the external symbols it made say.
void AddTextbookPass1(TraceBuilder& trace) {
  const LinkSession& session = trace.session_;
  const TextbookLink& link = session.textbook;
  const RunEvents& events = session.lastRun;
  trace.Add(0, 1, 0, [&] {
    TraceRow load = trace.Row(TraceRowKind::LoadAddress, 1, 0, -1);
    load.text = events.loadAddress.empty() ? "Load address" : "Load address " + events.loadAddress;
    return load;
  });
  for (std::size_t i = 0; i < events.programsRead.size(); ++i) {
    const ProgramRead& read = events.programsRead[i];
    trace.Add(0, 1, kTextbookOrder[i], [&] {
      TraceRow row = trace.Row(TraceRowKind::ReadProgram, 1, kTextbookOrder[i], -1);
      row.section = read.section;
      row.text = "Read " + row.file + ": " + std::to_string(read.texts) + " text records, " +
                 std::to_string(read.modifications) + " modification records";
      return row;
    });
  }
  if (events.programsRead.size() < 3 || !link.ran) return;
  const NumberBase base = link.base;
  const int tableRows = session.table.controlSection.Count();
  std::size_t symbol = 0;
  int rowAfter = -1;  // the table row after the last section entered
  for (std::size_t i = 0; i < 3; ++i) {
    const int slot = kTextbookOrder[i];
    const auto at = static_cast<std::size_t>(slot - 1);
    const ReadProgram& program = link.programs[at];
    if (i > 0) {
      if (rowAfter < 0 || rowAfter >= tableRows) break;  // no separator rows yet
      const int separatorRow = rowAfter;
      trace.Add(4LL * separatorRow, 1, 0, [&] {
        TraceRow separator = trace.Row(TraceRowKind::Separator, 1, 0, -1);
        separator.text = "Separator rows";
        separator.target = {separatorRow, 1};
        return separator;
      });
    }
    if (symbol >= link.enteredSymbols) break;  // the section not entered yet
    const std::string sectionName(TrimmedName(program.header.name.text));
    trace.Add(4LL * link.firstTableRow[at], 1, slot, [&] {
      TraceRow section = trace.Row(TraceRowKind::Section, 1, slot, program.header.line);
      section.section = sectionName;
      section.text = "Section " + section.section + " at " +
                     ShownNumber(link.sectionAddress[at], base) + ", length " +
                     ShownNumber(program.header.length, base);
      section.fields = SectionFields(program.header);
      section.target = {link.firstTableRow[at], 1};
      return section;
    });
    ++symbol;
    std::size_t d = 0;
    for (; d < program.definitions.size() && symbol < link.enteredSymbols; ++d, ++symbol) {
      trace.Add(4LL * (link.firstTableRow[at] + 1 + static_cast<int>(d)), 1, slot, [&] {
        const ReadDefinition definition = program.definitions[d];
        TraceRow row = trace.Row(TraceRowKind::Symbol, 1, slot, definition.line);
        row.section = sectionName;
        const std::int32_t relative = WrapSub(definition.address, program.header.start);
        row.text = "Symbol " + std::string(definition.name.text) + " at " +
                   ShownNumber(link.sectionAddress[at], base) + " + " +
                   ShownNumber(relative, base) + " = " +
                   ShownNumber(WrapAdd(link.sectionAddress[at], relative), base);
        row.fields = SymbolFields(definition);
        row.target = {link.firstTableRow[at] + 1 + static_cast<int>(d), 1};
        return row;
      });
    }
    if (d < program.definitions.size()) break;
    rowAfter = link.firstTableRow[at] + 1 + static_cast<int>(d);
  }
}

// A field of `digits` half-bytes, as a modification record's row shows it.
std::string HalfBytes(std::uint64_t value, int digits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits; i-- > 0; value >>= 4)
    text[static_cast<std::size_t>(i)] = kDigits[value & 15];
  return text;
}

// The relocating pass: its text records, its modification records and its end records, each in
// link order, as far as the run took them.
class RelocationRows {
 public:
  explicit RelocationRows(TraceBuilder& trace)
      : trace_(trace),
        link_(trace.session_.textbook),
        left_(link_.relocated ? INT64_MAX : link_.pass2Taken) {}

  void Add() {
    std::size_t placed = 0, applied = 0;
    for (const int slot : kTextbookOrder) {
      const std::vector<ReadText>& texts = Program(slot).texts;
      for (std::size_t t = 0; t < texts.size() && Take(); ++t) {
        const PlacedText* place = NextOf(link_.placedTexts, placed, slot, t, &PlacedText::text);
        trace_.Add(INT64_MAX, 2, slot, [&] { return TextRow(slot, texts[t], place); });
      }
    }
    for (const int slot : kTextbookOrder) {
      const std::vector<ReadModification>& mods = Program(slot).modifications;
      for (std::size_t m = 0; m < mods.size() && Take(); ++m) {
        const AppliedModification* done =
            NextOf(link_.applied, applied, slot, m, &AppliedModification::modification);
        const std::string* why = done == nullptr ? ProblemAt(slot, mods[m].line) : nullptr;
        trace_.Add(INT64_MAX, 2, slot, [&] { return ModificationRow(slot, mods[m], done, why); });
      }
    }
    std::optional<std::int32_t> execution;
    for (const int slot : kTextbookOrder) {
      for (const ReadEnd& end : Program(slot).ends) {
        if (!Take()) return;
        const std::optional<std::int32_t> first = execution;
        std::optional<std::int32_t> address;
        if (end.address) {
          address = WrapAdd(link_.sectionAddress[static_cast<std::size_t>(slot - 1)],
                            WrapSub(*end.address, Program(slot).header.start));
          if (!execution) execution = address;
        }
        trace_.Add(INT64_MAX, 2, slot, [&] {
          TraceRow row = trace_.Row(TraceRowKind::EndRecord, 2, slot, end.line);
          row.section = Trimmed(Program(slot).header.name.text);
          row.fields = EndFields(end);
          row.text = !address ? "End record: no execution address"
                     : first  ? "End record: execution address " + Shown(*address) +
                                   " comes second, " + Shown(*first) + " stays"
                             : "End record: execution address " + Shown(*address);
          return row;
        });
      }
    }
  }

 private:
  const ReadProgram& Program(int slot) const {
    return link_.programs[static_cast<std::size_t>(slot - 1)];
  }
  std::string Shown(std::int32_t value) const { return ShownNumber(value, link_.base); }
  // The record `next` of what the pass did, when it is about record `index` of `slot`: then the
  // one after it is next. The pass did something for some records only, in their order.
  template <typename Done>
  static const Done* NextOf(const std::vector<Done>& done, std::size_t& next, int slot,
                            std::size_t index, int Done::*record) {
    if (next >= done.size() || done[next].slot != slot ||
        done[next].*record != static_cast<int>(index)) {
      return nullptr;
    }
    return &done[next++];
  }
  // Whether the run took one more record.
  bool Take() { return left_-- > 0; }

  TraceRow TextRow(int slot, const ReadText& text, const PlacedText* placed) const {
    TraceRow row = trace_.Row(TraceRowKind::TextRecord, 2, slot, text.line);
    row.section = Trimmed(Program(slot).header.name.text);
    if (placed == nullptr || placed->count == 0) {
      row.text = "T record: no bytes placed";
    } else {
      const auto first = WrapAdd(link_.progAddr, static_cast<std::int32_t>(placed->offset));
      row.text =
          "T record: bytes " +
          Range(first, WrapAdd(first, static_cast<std::int32_t>(placed->count) - 1), link_.base);
      row.target.firstItem = placed->offset;
      row.target.items = placed->count;
    }
    row.fields = TextFields(text);
    return row;
  }

  TraceRow ModificationRow(int slot, const ReadModification& mod,
                           const AppliedModification* applied, const std::string* why) const {
    TraceRow row = trace_.Row(TraceRowKind::Modification, 2, slot, mod.line);
    row.section = Trimmed(Program(slot).header.name.text);
    row.fields = ModificationFields(mod);
    if (applied == nullptr) {
      row.text = "M record: " + (why != nullptr ? *why : std::string("not applied"));
      return row;
    }
    const int digits = std::max(mod.halfBytes, 1);
    row.text = "M record: " + HalfBytes(applied->before, digits) + " " +
               (mod.sign == '-' ? "-" : "+") + " " + applied->symbol + " (" +
               Shown(applied->value) + ") = " + HalfBytes(applied->after, digits) + " at " +
               Shown(WrapAdd(link_.progAddr, static_cast<std::int32_t>(applied->offset)));
    row.target.firstItem = applied->offset;
    row.target.items = (mod.halfBytes + 1) / 2;
    return row;
  }

  // Why a modification record was not applied: the problem the run noted at its line. The run
  // notes one for each such record, in the order it takes them, so the search goes on from the
  // last one found.
  const std::string* ProblemAt(int slot, int line) {
    const auto problems = link_.problems.Items();
    for (std::size_t p = problem_; p < problems.size(); ++p) {
      if (problems[p].slot == slot && problems[p].line == line) {
        problem_ = p + 1;
        return &problems[p].text;
      }
    }
    return nullptr;
  }

  TraceBuilder& trace_;
  const TextbookLink& link_;
  std::int64_t left_;
  std::size_t problem_ = 0;
};

// The listing back to back, with Hexadecimal Fields alone: each section's start, then its text
// records, as far as the run took them.
void AddBackToBackRows(TraceBuilder& trace) {
  const LinkSession& session = trace.session_;
  const TextbookLink& link = session.textbook;
  const NumberBase base = link.base;
  AddAddressColumn(trace, link.firstAddressEntry);
  const auto listedAt = [&link](std::int64_t item) {
    return WrapAdd(link.progAddr, static_cast<std::int32_t>(item));
  };
  const auto at = [&](std::int64_t first, std::int64_t count) {
    return Range(listedAt(first), listedAt(first + count - 1), base);
  };
  std::int64_t left = link.pass2Taken;
  std::int64_t item = 0;
  for (const int slot : kTextbookOrder) {
    if (left-- <= 0) return;
    const ReadProgram& program = link.programs[static_cast<std::size_t>(slot - 1)];
    const std::string name = Trimmed(program.header.name.text);
    const std::vector<ReadText>& texts = program.texts;
    const std::int32_t start =
        texts.empty() ? 0 : WrapSub(texts.front().start, program.header.start);
    const std::int64_t unloaded = std::max(start, 0);
    trace.Add(INT64_MAX, 2, slot, [&] {
      TraceRow row =
          trace.Row(TraceRowKind::ListSection, 2, slot, texts.empty() ? -1 : texts.front().line);
      row.section = name;
      if (texts.empty()) {
        row.text = "Text of " + name + ": no text records";
        return row;
      }
      row.text = "Text of " + name + " starts at " + ShownNumber(start, base) + ": " +
                 (unloaded == 0 ? std::string("no bytes before it")
                                : IntToStr(static_cast<std::int32_t>(unloaded)) +
                                      " bytes not loaded, ?? at " + at(item, unloaded) + " on " +
                                      ListedLines(item, unloaded));
      row.fields = {texts.front().startField.columns};
      row.target.firstItem = item;
      row.target.items = unloaded;
      return row;
    });
    item += unloaded;
    for (const ReadText& text : texts) {
      if (left-- <= 0) return;
      const std::int64_t count = std::max(text.count, 0);
      trace.Add(INT64_MAX, 2, slot, [&] {
        TraceRow row = trace.Row(TraceRowKind::TextRecord, 2, slot, text.line);
        row.section = name;
        row.text = count == 0 ? std::string("Text record: no bytes")
                              : "Text record: bytes " + at(item, count) + " listed on " +
                                    ListedLines(item, count);
        row.fields = TextFields(text);
        row.target.firstItem = item;
        row.target.items = count;
        return row;
      });
      item += count;
    }
  }
}

void AddTextbookRun(TraceBuilder& trace) {
  const LinkSession& session = trace.session_;
  const TextbookLink& link = session.textbook;
  if (session.lastRun.loadAddress.empty() && !session.lastRun.failure) return;  // not begun
  AddTextbookPass1(trace);
  if (session.lastRun.programsRead.size() < 3 || !link.ran || link.pass2Taken < 0) return;
  if (!link.mode.relocate && !link.relocated) return AddBackToBackRows(trace);
  trace.Add(INT64_MAX, 2, 0, [&] {
    TraceRow phase = trace.Row(TraceRowKind::MemoryPhase, 2, 0, -1);
    phase.text = "Memory: " + std::to_string(link.memoryBytes) + " bytes from " +
                 ShownNumber(link.progAddr, link.base);
    phase.target.firstAddress = 0;
    phase.target.addresses = session.memoryAddresses.Count();
    return phase;
  });
  RelocationRows(trace).Add();
}

// What each kind of step reads, by StepKind.
constexpr const char* kWhatStepsRead[] = {
    "the load address from the edit box",
    "the object program",
    "the header record",
    "an entry of the define record",
    "nothing: the separator rows",
    "the table's first address: the address column",
    "the first text record's start address",
    "a text record",
    "the sections' lengths: memory from the load address to the last section's end",
    "a modification record",
    "an end record's execution address",
};

}  // namespace

TracePage TraceRows(const LinkSession& session, std::size_t from, std::size_t count) {
  TraceBuilder trace(session, from, count);
  if (!session.lastRun.started) return {};
  if (session.lastRun.textbook) {
    AddTextbookRun(trace);
  } else {
    AddDescribedRun(trace);
  }
  return trace.Finish();
}

std::vector<TraceRow> BuildTrace(const LinkSession& session) {
  return TraceRows(session, 0, SIZE_MAX).rows;
}

TraceRow NextRow(const LinkSession& session, const StepPlace& place) {
  const TraceBuilder trace(session, 0, 0);
  const int pass = place.kind >= StepKind::AddressColumn ? 2 : 1;
  TraceRow row = trace.Row(TraceRowKind::Next, pass, place.slot, place.line);
  const auto header = LineOf(SlotFile(session.objectSlots, place.slot), kHeaderLine);
  if (header && !session.lastRun.textbook) row.section = Trimmed(Field(*header, kSectionName));
  // The textbook's programs are the run's once it has read all three.
  if (session.lastRun.textbook && place.kind > StepKind::ReadProgram && place.slot != 0) {
    row.section = Trimmed(
        session.textbook.programs[static_cast<std::size_t>(place.slot - 1)].header.name.text);
  }
  row.text = std::string("Next: reads ") + kWhatStepsRead[static_cast<int>(place.kind)];
  row.fields = place.fields;
  return row;
}

std::string TraceLine(const TraceRow& row) {
  std::string line = row.pass == 0 ? "-" : "pass " + std::to_string(row.pass);
  line += " | " + (row.section.empty() ? std::string("-") : row.section);
  line += " | " + (row.file.empty() ? std::string("-") : row.file);
  if (row.line > 0) line += ":" + std::to_string(row.line);
  line += " | ";
  line += row.letter == 0 ? '-' : row.letter;
  return line + " | " + row.text;
}

SpanResult ContentsSpanOf(const LinkSession& session, const TraceTarget& target) {
  SpanResult result;
  if (target.items <= 0) return result;
  const ContentsLines& contents = session.contents;
  const std::int64_t first = target.firstItem;
  const std::int64_t last = target.firstItem + target.items - 1;
  const int firstLine = static_cast<int>(first / kItemsPerLine);
  const int lastLine = static_cast<int>(last / kItemsPerLine);
  if (lastLine >= contents.Count()) return result;
  const auto runs = session.origins.Runs();
  const bool described = !session.lastRun.textbook && !runs.empty();
  const std::uint64_t since = described ? runs.back().editCount : 0;
  for (int line = firstLine; line <= lastLine; ++line) {
    if (contents.LastEdit(line) > since) {
      result.status = SpanStatus::Edited;
      return result;
    }
  }
  // The last run's listing ends each line it wrote on: its items' characters are counted back
  // from the line's end, item by item as it placed them.
  const auto column = [&](int line, std::int64_t item, bool end) {
    int at = 0, runChars = 0;
    const auto visit = [&](std::uint32_t i, int, int offset, int width) {
      if (i == item) at = offset + (end ? width : 0);
    };
    if (described) {
      const RunListing listing(session.origins, session.objectSlots, runs.size() - 1);
      runChars = listing.WalkLine(line, visit);
    } else {
      const std::int64_t lineFirst = static_cast<std::int64_t>(line) * kItemsPerLine;
      const auto place = static_cast<int>(item - lineFirst);
      at = place * 2 + place / kItemsPerGroup + (end ? 2 : 0);
      runChars = static_cast<int>(contents.Line(line).size());
    }
    const int start = static_cast<int>(contents.Line(line).size()) - runChars;
    return std::max(start, 0) + at;
  };
  result.status = SpanStatus::Shown;
  result.span = {firstLine, column(firstLine, first, false), lastLine,
                 column(lastLine, last, true)};
  return result;
}

}  // namespace linkload
