// The backend that keeps everything in memory (the tests' backend).
#pragma once

#include <memory>
#include <vector>

#include "Controls.h"

namespace ui {

// The backend that keeps everything in memory: shows nothing, waits for
// nothing; the form stays open until something closes it. Its window is the
// form's client area as a display of dpi shows it.
std::unique_ptr<Backend> MakeMemoryBackend(std::vector<Monitor> monitors = {},
                                           int dpi = kDesignDpi);

}  // namespace ui
