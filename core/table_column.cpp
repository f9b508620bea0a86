#include "table_column.h"

#include <algorithm>
#include <functional>

namespace linkload {

namespace {

std::uint64_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

}  // namespace

void TableColumn::Append(const std::string& entry) { entries_.Append(entry); }

void TableColumn::Clear() {
  entries_.Clear();
  slots_.clear();
  counted_ = 0;
  distinct_ = 0;
}

int TableColumn::Occurrences(std::string_view text) const {
  CountNewEntries();
  if (slots_.empty()) return 0;
  const CountSlot& slot = slots_[SlotOf(text, HashOf(text))];
  return slot.first < 0 ? 0 : slot.count;
}

// Adds the entries appended since the last question to the index.
void TableColumn::CountNewEntries() const {
  const std::vector<std::string>& items = entries_.Items();
  for (; counted_ < static_cast<int>(items.size()); ++counted_) {
    if (2 * (static_cast<std::size_t>(distinct_) + 1) > slots_.size()) GrowSlots();
    const std::string& entry = items[static_cast<std::size_t>(counted_)];
    const std::uint64_t hash = HashOf(entry);
    CountSlot& slot = slots_[SlotOf(entry, hash)];
    if (slot.first < 0) {
      slot = CountSlot{hash, counted_, 0};
      ++distinct_;
    }
    ++slot.count;
  }
}

// The slot that holds `text`, or the free slot where it would go.
std::size_t TableColumn::SlotOf(std::string_view text, std::uint64_t hash) const {
  const std::vector<std::string>& items = entries_.Items();
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const CountSlot& slot = slots_[i];
    if (slot.first < 0) return i;
    if (slot.hash == hash && items[static_cast<std::size_t>(slot.first)] == text) return i;
  }
}

void TableColumn::GrowSlots() const {
  std::vector<CountSlot> old(std::max<std::size_t>(16, 2 * slots_.size()));
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  for (const CountSlot& slot : old) {
    if (slot.first < 0) continue;
    std::size_t i = slot.hash & mask;
    while (slots_[i].first >= 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

void SymbolTable::Clear() {
  controlSection.Clear();
  symbolName.Clear();
  address.Clear();
  length.Clear();
}

}  // namespace linkload
