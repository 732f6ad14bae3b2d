// Reader: not written yet.
#include "JwwGaibu.h"

namespace JwwGaibu {
TTokens SplitLine(std::string_view, std::string&) { return {}; }
void ParseLine(std::string_view) {}
bool ReadInput(const std::string&) { return false; }
}  // namespace JwwGaibu
