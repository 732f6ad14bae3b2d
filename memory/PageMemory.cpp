/*
 * Hands a block from one object to another by emptying the source, whose later Release then does
 * nothing.
 */
#include "PageMemory.h"

#include <utility>

namespace memory {

PageMemory::PageMemory(PageMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PageMemory& PageMemory::operator=(PageMemory&& other) noexcept {
    if (this != &other) {
        // Frees the old block while data_ and size_ still describe it.
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

PageMemory::~PageMemory() {
    Release();
}

}  // namespace memory
