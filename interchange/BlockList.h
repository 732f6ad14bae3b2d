// A growable list stored as blocks that double in size.
//
// Elements never move once stored, so an append costs O(1) even for a million
// entities. The first block holds about one page of elements, so a small
// selection touches little memory; each block after it holds twice as many as
// the one before. Blocks of kLargePageBytes and more come straight from the
// system as large pages where it has them (files/PageMemory.h), since first
// touching memory is most of the cost of storing a large selection.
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

#include "../files/PageMemory.h"

namespace interchange {

template <class T>
class BlockList {
    // Bytes of the first block: one page of the usual size.
    static constexpr std::size_t kFirstBlockBytes = 4096;

  public:
    // Elements of the first block, a power of two so that an index finds its
    // block with one bit count.
    static constexpr std::size_t kFirstBlockElements =
        std::bit_floor(kFirstBlockBytes / sizeof(T) > 0 ? kFirstBlockBytes / sizeof(T) : 1);

    BlockList() = default;
    ~BlockList() { DestroyElements(); }
    BlockList(BlockList&& other) noexcept
        : blocks_(std::move(other.blocks_)),
          count_(std::exchange(other.count_, 0)),
          next_(std::exchange(other.next_, nullptr)),
          blockEnd_(std::exchange(other.blockEnd_, nullptr)) {}
    BlockList& operator=(BlockList&& other) noexcept {
        if (this != &other) {
            Clear();
            blocks_ = std::move(other.blocks_);
            count_ = std::exchange(other.count_, 0);
            next_ = std::exchange(other.next_, nullptr);
            blockEnd_ = std::exchange(other.blockEnd_, nullptr);
        }
        return *this;
    }
    // A copy holds its own blocks, as many as the original's.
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
        return kFirstBlockElements * ((std::size_t{1} << blocks_.size()) - 1);
    }

    // Appends a value-initialised element (every field zero) and returns it.
    T& Append() { return Emplace(); }
    // Appends a copy of value, written once, and returns it.
    T& Append(const T& value) { return Emplace(value); }
    T& Append(T&& value) { return Emplace(std::move(value)); }

    T& operator[](std::size_t i) { return *At(i); }
    const T& operator[](std::size_t i) const { return *At(i); }

    const T& Last() const { return (*this)[count_ - 1]; }

    // Releases every block.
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
    // Room for the elements of one block: from the heap while it is small,
    // from the system's pages once it is large.
    class Block {
      public:
        explicit Block(std::size_t bytes) {
            if (bytes >= files::kLargePageBytes) {
                pages_ = files::PageMemory(bytes);
                items_ = static_cast<T*>(pages_.Data());
            } else {
                heap_ = std::make_unique_for_overwrite<std::byte[]>(bytes);
                items_ = reinterpret_cast<T*>(heap_.get());
            }
        }
        T* Items() const { return items_; }

      private:
        std::unique_ptr<std::byte[]> heap_;
        files::PageMemory pages_;
        T* items_ = nullptr;
    };
    // The heap's alignment serves every record of the document.
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    static constexpr std::size_t kFirstBlockShift = std::countr_zero(kFirstBlockElements);

    static constexpr std::size_t BlockElements(std::size_t k) { return kFirstBlockElements << k; }

    // Constructs the next element, in a new block when the last one is full;
    // it counts only once it exists.
    template <class... Args>
    T& Emplace(Args&&... args) {
        if (next_ == blockEnd_) {
            const std::size_t n = BlockElements(blocks_.size());
            blocks_.emplace_back(n * sizeof(T));
            next_ = blocks_.back().Items();
            blockEnd_ = next_ + n;
        }
        T* element = ::new (static_cast<void*>(next_)) T(std::forward<Args>(args)...);
        ++next_;
        ++count_;
        return *element;
    }

    // Element i: block k starts at index kFirstBlockElements * (2^k - 1).
    T* At(std::size_t i) const {
        const std::size_t k = std::bit_width((i >> kFirstBlockShift) + 1) - 1;
        return blocks_[k].Items() + (i + kFirstBlockElements - BlockElements(k));
    }

    void DestroyElements() {
        if constexpr (!std::is_trivially_destructible_v<T>) {
            for (std::size_t i = 0; i < count_; ++i) At(i)->~T();
        }
    }

    std::vector<Block> blocks_;
    std::size_t count_ = 0;
    T* next_ = nullptr;      // where the next element goes
    T* blockEnd_ = nullptr;  // end of the last block
};

}  // namespace interchange
