// Large blocks of memory taken straight from the operating system, for the
// lists that grow with the size of a selection.
//
// Where the system offers large pages the block asks for them: a page fault
// costs microseconds (far more on some virtual machines), and a list of a
// million entities would otherwise take one for every 4 KiB.
#pragma once

#include <cstddef>

namespace memory {

// Alignment and size from which a block can be backed by large pages.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// One block of zero-filled, page-aligned memory, given back when the object
// goes. Throws std::bad_alloc when the system refuses it, as new does.
class PageMemory {
  public:
    PageMemory() = default;
    explicit PageMemory(std::size_t bytes);
    ~PageMemory();
    PageMemory(PageMemory&& other) noexcept;
    PageMemory& operator=(PageMemory&& other) noexcept;
    PageMemory(const PageMemory&) = delete;
    PageMemory& operator=(const PageMemory&) = delete;

    void* Data() const { return data_; }
    std::size_t Size() const { return size_; }

  private:
    void Release() noexcept;

    void* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace memory
