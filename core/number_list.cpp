/*
 * Checks the index before NumberCells, which does not, reads the entry.
 */
#include "number_list.h"

#include "errors.h"

namespace linkload {

std::string_view NumberList::Get(int index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(index);
  return cells_[static_cast<std::size_t>(index)];
}

}  // namespace linkload
