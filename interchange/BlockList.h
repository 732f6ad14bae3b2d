// A growable list stored as fixed blocks of zero-filled elements.
//
// Elements never move once stored, so an append costs O(1) even for a million
// entities, and a block is allocated only when the count reaches 1, 1001,
// 2001, ...: at that moment room for the next BlockSize elements exists.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace interchange {

template <class T, std::size_t BlockSize = 1000>
class BlockList {
  public:
    static constexpr std::size_t kBlockSize = BlockSize;

    BlockList() = default;
    BlockList(BlockList&&) noexcept = default;
    BlockList& operator=(BlockList&&) noexcept = default;
    // A copy holds its own blocks, as many as the original's.
    BlockList(const BlockList& other) : count_(other.count_) {
        blocks_.reserve(other.blocks_.size());
        for (const auto& block : other.blocks_) blocks_.push_back(std::make_unique<Block>(*block));
    }
    BlockList& operator=(const BlockList& other) {
        if (this != &other) *this = BlockList(other);
        return *this;
    }

    std::size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Room made so far: whole blocks, never shrinking until Clear.
    std::size_t Capacity() const { return blocks_.size() * BlockSize; }

    // Appends a value-initialised (zero-filled) element and returns it.
    T& Append() {
        if (count_ == Capacity()) blocks_.push_back(std::make_unique<Block>());
        T& slot = (*blocks_[count_ / BlockSize])[count_ % BlockSize];
        ++count_;
        return slot;
    }

    T& operator[](std::size_t i) { return (*blocks_[i / BlockSize])[i % BlockSize]; }
    const T& operator[](std::size_t i) const { return (*blocks_[i / BlockSize])[i % BlockSize]; }

    const T& Last() const { return (*this)[count_ - 1]; }

    // Releases every block.
    void Clear() {
        blocks_.clear();
        blocks_.shrink_to_fit();
        count_ = 0;
    }

    template <class F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < count_; ++i) f((*this)[i]);
    }

  private:
    using Block = std::array<T, BlockSize>;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t count_ = 0;
};

}  // namespace interchange
