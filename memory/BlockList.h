// A growable list stored as blocks that never move.
//
// Elements never move once stored, so an append costs O(1) even for a million
// entities. The first block holds about one page of elements, so a small
// selection touches little memory, and each small block holds twice as many
// as the one before. Past a few hundred KiB the blocks are of one larger size
// and come from a BlockArena: regions of large pages taken straight from the
// system (PageMemory.h), since first touching memory is most of the
// cost of storing a large selection, and a large page takes one page fault
// where small ones take 512. The lists of a document share one arena, so that
// only its last large page is partly used, not one of every list.
//
// An element exists from its append on: Append() value-initialises it (zero
// fields), Append(value) copies value into it, and memory past the last
// element is never read.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "PageMemory.h"

namespace memory {

// Room for the large blocks of lists, handed out one after the other from
// regions of large pages. Nothing is given back before the arena goes.
class BlockArena {
  public:
    // Bytes of room taken from the system at once; only what is used counts
    // as memory of the program.
    static constexpr std::size_t kRegionBytes = std::size_t{32} << 20;
    // Every block starts on a cache line.
    static constexpr std::size_t kBlockAlignment = 64;

    void* Take(std::size_t bytes) {
        bytes = (bytes + kBlockAlignment - 1) / kBlockAlignment * kBlockAlignment;
        if (static_cast<std::size_t>(end_ - next_) < bytes) {
            regions_.emplace_back(std::max(bytes, kRegionBytes));
            next_ = static_cast<std::byte*>(regions_.back().Data());
            end_ = next_ + regions_.back().Size();
        }
        return std::exchange(next_, next_ + bytes);
    }

  private:
    std::vector<PageMemory> regions_;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
};

template <class T>
class BlockList {
    // Bytes of the first block: one page of the usual size.
    static constexpr std::size_t kFirstBlockBytes = 4096;
    // Small blocks, each twice the one before: from 4 KiB to 128 KiB.
    static constexpr std::size_t kSmallBlocks = 6;
    // Most bytes of a large block: what a list may leave unused in its last one.
    static constexpr std::size_t kLargeBlockBytes = 64 * 1024;

  public:
    // Elements of the first block, a power of two so that an index finds its
    // small block with one bit count.
    static constexpr std::size_t kFirstBlockElements =
        std::bit_floor(kFirstBlockBytes / sizeof(T) > 0 ? kFirstBlockBytes / sizeof(T) : 1);
    // Elements of the small blocks together.
    static constexpr std::size_t kSmallElements =
        kFirstBlockElements * ((std::size_t{1} << kSmallBlocks) - 1);
    // Elements of a large block, a power of two as well.
    static constexpr std::size_t kLargeBlockElements =
        std::bit_floor(kLargeBlockBytes / sizeof(T) > 0 ? kLargeBlockBytes / sizeof(T) : 1);

    // A list whose large blocks come from its own arena, made when first needed.
    BlockList() = default;
    // A list whose large blocks come from arena, which it keeps alive.
    explicit BlockList(std::shared_ptr<BlockArena> arena) : arena_(std::move(arena)) {}
    ~BlockList() { DestroyElements(); }
    BlockList(BlockList&& other) noexcept
        : arena_(std::move(other.arena_)),
          blocks_(std::move(other.blocks_)),
          count_(std::exchange(other.count_, 0)),
          next_(std::exchange(other.next_, nullptr)),
          blockEnd_(std::exchange(other.blockEnd_, nullptr)) {}
    BlockList& operator=(BlockList&& other) noexcept {
        if (this != &other) {
            Clear();
            arena_ = std::move(other.arena_);
            blocks_ = std::move(other.blocks_);
            count_ = std::exchange(other.count_, 0);
            next_ = std::exchange(other.next_, nullptr);
            blockEnd_ = std::exchange(other.blockEnd_, nullptr);
        }
        return *this;
    }
    // A copy holds its own blocks, as many as the original's, in its own arena.
    BlockList(const BlockList& other) {
        other.ForEach([this](const T& e) { Append(e); });
    }
    BlockList& operator=(const BlockList& other) {
        if (this != &other) *this = BlockList(other);
        return *this;
    }

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Room made so far: whole blocks, never shrinking until Clear.
    std::size_t Capacity() const {
        std::size_t room = 0;
        for (std::size_t k = 0; k < blocks_.size(); ++k) room += BlockElements(k);
        return room;
    }

    // Appends a value-initialised element (every field zero) and returns it.
    T& Append() { return Emplace(); }
    // Appends a copy of value, written once, and returns it.
    T& Append(const T& value) { return Emplace(value); }
    T& Append(T&& value) { return Emplace(std::move(value)); }

    // Element i, which must exist: no bounds are checked.
    T& operator[](std::size_t i) { return *At(i); }
    const T& operator[](std::size_t i) const { return *At(i); }
    // Element i, or none when the list holds fewer elements.
    const T* Find(std::size_t i) const { return i < count_ ? At(i) : nullptr; }

    // The last element always ends the last block: no index to work out.
    const T& Last() const { return next_[-1]; }

    // Releases every block; room taken from the arena stays with the arena.
    void Clear() {
        DestroyElements();
        blocks_.clear();
        blocks_.shrink_to_fit();
        count_ = 0;
        next_ = blockEnd_ = nullptr;
    }

    template <class F>
    void ForEach(F&& f) const {
        std::size_t left = count_;
        for (std::size_t k = 0; k < blocks_.size() && left > 0; ++k) {
            const std::size_t n = std::min(left, BlockElements(k));
            const T* items = blocks_[k].Items();
            for (std::size_t i = 0; i < n; ++i) f(items[i]);
            left -= n;
        }
    }

  private:
    // Room for the elements of one block: its own from the heap while it is
    // small, the arena's once it is large.
    class Block {
      public:
        Block(std::size_t bytes, BlockArena* arena) {
            if (arena) {
                items_ = static_cast<T*>(arena->Take(bytes));
            } else {
                heap_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
                items_ = reinterpret_cast<T*>(heap_.get());
            }
        }
        T* Items() const { return items_; }

      private:
        std::unique_ptr<std::byte[]> heap_;
        T* items_ = nullptr;
    };
    // The heap's and the arena's alignment serve every record of the document.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ &&
                  alignof(T) <= BlockArena::kBlockAlignment);

    static constexpr std::size_t kFirstBlockShift = std::countr_zero(kFirstBlockElements);
    static constexpr std::size_t kLargeBlockShift = std::countr_zero(kLargeBlockElements);

    static constexpr std::size_t BlockElements(std::size_t k) {
        return k < kSmallBlocks ? kFirstBlockElements << k : kLargeBlockElements;
    }

    // Constructs the next element, in a new block when the last one is full;
    // it counts only once it exists.
    template <class... Args>
    T& Emplace(Args&&... args) {
        if (next_ == blockEnd_) AddBlock();
        T* element = ::new (static_cast<void*>(next_)) T(std::forward<Args>(args)...);
        ++next_;
        ++count_;
        return *element;
    }

    // Once in a block's worth of appends; defined apart, so that an append
    // stays small enough to be inlined.
    void AddBlock();

    // Element i: small block k starts at index kFirstBlockElements * (2^k - 1),
    // the large blocks follow the small ones.
    T* At(std::size_t i) const {
        if (i < kSmallElements) {
            const std::size_t k = std::bit_width((i >> kFirstBlockShift) + 1) - 1;
            return blocks_[k].Items() + (i + kFirstBlockElements - BlockElements(k));
        }
        const std::size_t j = i - kSmallElements;
        return blocks_[kSmallBlocks + (j >> kLargeBlockShift)].Items() +
               (j & (kLargeBlockElements - 1));
    }

    void DestroyElements() {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (std::size_t i = 0; i < count_; ++i) At(i)->~T();
        }
    }

    // Declared first, so that it outlives the blocks it holds.
    std::shared_ptr<BlockArena> arena_;
    std::vector<Block> blocks_;
    std::size_t count_ = 0;
    T* next_ = nullptr;      // where the next element goes
    T* blockEnd_ = nullptr;  // end of the last block
};

template <class T>
void BlockList<T>::AddBlock() {
    const std::size_t k = blocks_.size();
    const std::size_t n = BlockElements(k);
    BlockArena* arena = nullptr;
    if (k >= kSmallBlocks) {
        if (!arena_) arena_ = std::make_shared<BlockArena>();
        arena = arena_.get();
    }
    blocks_.emplace_back(n * sizeof(T), arena);
    next_ = blocks_.back().Items();
    blockEnd_ = next_ + n;
}

}  // namespace memory
