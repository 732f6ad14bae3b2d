// Writer: not written yet.
#include "JwwGaibu.h"

namespace JwwGaibu {
void OutAdd(std::string_view) {}
void OutLayerGroup(std::int32_t) {}
void OutLayer(std::int32_t) {}
void OutColor(std::int32_t, std::int32_t) {}
void OutLineType(std::int32_t, std::int32_t) {}
void OutWidth(std::int32_t) {}
void OutFlags(std::uint8_t) {}
void OutSegment(double, double, double, double) {}
std::int32_t MapColorCode(std::int32_t) { return 0; }
std::int32_t MapLineTypeCode(std::int32_t) { return 0; }
void ResetOutputState() {}
std::string FormatReal(double) { return {}; }
std::string RenderOutput() { return {}; }
bool WriteOutput(const std::string&) { return false; }
}  // namespace JwwGaibu
