#include "chunk_arena.h"

#include <algorithm>

namespace linkload {

namespace {

// Big enough that a listing needs few chunks, small enough that a short one wastes little.
constexpr std::size_t kChunkSize = 64 * 1024;

}  // namespace

char* ChunkArena::Allocate(std::size_t size) {
  if (size > unusedSize_) {
    const std::size_t chunkSize = std::max(size, kChunkSize);
    chunks_.push_back(std::make_unique_for_overwrite<char[]>(chunkSize));
    unused_ = chunks_.back().get();
    unusedSize_ = chunkSize;
  }
  char* const block = unused_;
  unused_ += size;
  unusedSize_ -= size;
  return block;
}

bool ChunkArena::Extend(const char* end, std::size_t more) {
  if (end != unused_ || more > unusedSize_) return false;
  unused_ += more;
  unusedSize_ -= more;
  return true;
}

}  // namespace linkload
