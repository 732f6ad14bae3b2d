#include "FilledArrays.h"

#include <cstring>
#include <new>

namespace {

// The tests run one after the other on one thread.
bool filling = false;
std::size_t filled = 0;

}  // namespace

namespace testing_support {

FilledArrays::FilledArrays() {
    filling = true;
    filled = 0;
}

FilledArrays::~FilledArrays() {
    filling = false;
}

std::size_t FilledArrays::Count() const {
    return filled;
}

}  // namespace testing_support

// The replaceable array forms, which take their memory from the single-object
// forms as the library's own do; the deletes are replaced with them, so that
// every array is given back to the allocator that it came from.
void* operator new[](std::size_t bytes) {
    void* memory = ::operator new(bytes);
    if (filling) {
        std::memset(memory, testing_support::kArrayFill, bytes);
        ++filled;
    }
    return memory;
}

void operator delete[](void* memory) noexcept {
    ::operator delete(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    ::operator delete(memory);
}
