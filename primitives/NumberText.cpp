// Number text conversion: not written yet.
#include "MyFunc.h"

namespace MyFunc {
std::int32_t StrToIntSafe(std::string_view) { return 0; }
double StrToFloatSafe(std::string_view) { return 0; }
}  // namespace MyFunc
