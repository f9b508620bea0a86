#include "chunk_arena.h"

#include <new>

namespace linkload {

ChunkArena::Address ChunkArena::AllocateInNewChunk(std::size_t size) {
  // A page a chunk, as big enough that a listing needs few and small enough that a short one
  // wastes little; a bigger block, pages enough for it.
  const std::size_t pages = size <= kPageSize ? 1 : (size + kPageSize - 1) / kPageSize;
  if (pages_.size() + pages >= (std::size_t{1} << (32 - kPageBits))) throw std::bad_alloc();
  chunks_.push_back(std::make_unique_for_overwrite<char[]>(pages * kPageSize));
  const auto first = static_cast<Address>(pages_.size());
  for (std::size_t page = 0; page < pages; ++page) {
    pages_.push_back(chunks_.back().get() + page * kPageSize);
  }
  unused_ = first << kPageBits;
  unusedSize_ = pages * kPageSize;
  return Allocate(size);
}

}  // namespace linkload
