#pragma once

// Replaces a heap string for every contents line. A listing is tens of thousands of short lines,
// and taking each line's block from a few large chunks costs next to nothing; together with
// writing full lines in place it took the memory phase from about 46 to about 13 instructions
// per byte of code. A block is named by a 32-bit address rather than a pointer, so that a line's
// record takes eight bytes with its size. With the listing cursor and the count index beside it,
// this is what keeps the link run within twice the time of loading its files, where a plain
// std::vector/std::unordered_map version of the core measured about 10 times.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace linkload {

// Blocks of bytes taken one after another from chunks that never move, so a block stays where
// it is until the arena goes. Blocks are never freed one by one. A block is named by its
// address: the number of its 64 KB page, then its place in the page; a block of more than a page
// takes pages of its own, one after the other, so that its bytes are one run as for any other.
class ChunkArena {
 public:
  using Address = std::uint32_t;

  // A block of `size` bytes from the newest chunk, or from a new one when it has too little left.
  Address Allocate(std::size_t size) {
    if (size > unusedSize_) return AllocateInNewChunk(size);
    const Address block = unused_;
    unused_ += static_cast<Address>(size);
    unusedSize_ -= size;
    return block;
  }
  // A block of `size` bytes from the newest chunk when it has the room; false otherwise.
  bool TakeIfRoom(std::size_t size, Address& block) {
    if (size > unusedSize_) return false;
    block = Allocate(size);
    return true;
  }
  // Lengthens the block ending at `end` by `more` bytes where it stands, when it is the newest
  // block and its chunk has room; false otherwise.
  bool Extend(Address end, std::size_t more) {
    if (end != unused_ || more > unusedSize_) return false;
    unused_ += static_cast<Address>(more);
    unusedSize_ -= more;
    return true;
  }
  // Where the next block will start: an empty block placed here can be extended.
  Address Next() const { return unused_; }
  // The bytes of the block at `block`, which holds `size` of them; null for an empty one, which
  // may name no page.
  char* Bytes(Address block, std::size_t size) const {
    if (size == 0) return nullptr;
    return pages_[block >> kPageBits] + (block & (kPageSize - 1));
  }

 private:
  static constexpr unsigned kPageBits = 16;
  static constexpr std::size_t kPageSize = std::size_t{1} << kPageBits;
  Address AllocateInNewChunk(std::size_t size);

  std::vector<std::unique_ptr<char[]>> chunks_;
  std::vector<char*> pages_;  // where each page's bytes are
  Address unused_ = 0;        // the part of the newest chunk no block has taken yet
  std::size_t unusedSize_ = 0;
};

}  // namespace linkload
