// The part of the file layer that is the same on every platform.

#include <algorithm>

#include "FileIO.h"

namespace FileIO {

namespace {

// Bytes that writes may still put on disk; no limit unless a test set one.
std::optional<std::size_t> gWriteBudget;

}  // namespace

void LimitWritesForTest(std::optional<std::size_t> bytes) {
    gWriteBudget = bytes;
}

std::size_t WritableBytes(std::size_t wanted) {
    if (!gWriteBudget) return wanted;
    const std::size_t allowed = std::min(wanted, *gWriteBudget);
    *gWriteBudget -= allowed;
    return allowed;
}

}  // namespace FileIO
