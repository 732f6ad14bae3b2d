// The backend that shows forms as Win32 windows (Windows builds only).
#pragma once

#include <memory>

#include "Controls.h"

namespace ui {

// Windows of the running program's module; the program's icon is its icon
// resource 1.
std::unique_ptr<Backend> MakeWin32Backend();

}  // namespace ui
