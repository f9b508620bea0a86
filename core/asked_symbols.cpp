/*
 * Registers names with Ask, then records their first addresses; the map settles what the filter
 * lets through.
 */
#include "asked_symbols.h"

namespace linkload {

void AskedSymbols::Ask(std::string_view name) {
  if (name.empty()) return;  // no entry has an empty name to give
  filter_.set(FilterBit(name));
  asked_.emplace(name, std::nullopt);
}

void AskedSymbols::EnterAsked(std::string_view name, std::int32_t address) {
  const auto found = asked_.find(name);
  // A name sharing only a filter bit has no entry; entering 5 then 9 keeps 5.
  if (found != asked_.end() && !found->second) found->second = address;
}

std::optional<std::int32_t> AskedSymbols::Find(std::string_view name) const {
  const auto found = asked_.find(name);
  // Also empty for a name asked for but not yet entered.
  return found == asked_.end() ? std::nullopt : found->second;
}

}  // namespace linkload
