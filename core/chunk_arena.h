#pragma once

// Replaces a heap string for every contents line. A listing is tens of thousands of short lines,
// and taking each line's block from a few large chunks costs next to nothing; together with
// writing full lines in place it took the memory phase from about 46 to about 13 instructions
// per byte of code. With the listing cursor and the count index beside it, this is what keeps
// the link run within twice the time of loading its files, where a plain
// std::vector/std::unordered_map version of the core measured about 10 times.

#include <cstddef>
#include <memory>
#include <vector>

namespace linkload {

// Blocks of bytes taken one after another from chunks that never move, so a block stays where
// it is until the arena goes. Blocks are never freed one by one.
class ChunkArena {
 public:
  // A block of `size` bytes from the newest chunk, or from a new one when it has too little left.
  char* Allocate(std::size_t size);
  // Lengthens the block ending at `end` by `more` bytes where it stands, when it is the newest
  // block and its chunk has room; false otherwise.
  bool Extend(const char* end, std::size_t more);
  // A block of `size` bytes from the newest chunk when it has the room, else null.
  char* TakeIfRoom(std::size_t size) {
    if (size > unusedSize_) return nullptr;
    char* const block = unused_;
    unused_ += size;
    unusedSize_ -= size;
    return block;
  }
  // Where the next block will start: an empty block placed here can be extended.
  char* Next() const { return unused_; }

 private:
  std::vector<std::unique_ptr<char[]>> chunks_;
  char* unused_ = nullptr;  // the part of the newest chunk no block has taken yet
  std::size_t unusedSize_ = 0;
};

}  // namespace linkload
