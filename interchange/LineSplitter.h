// Splits a line of the interchange file into its tokens, token 0 the command.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace interchange {

// Tokens after this many are dropped: no command of the file needs more.
inline constexpr int kMaxTokens = 32;

// The tokens of one line. Views point into the line itself or into the
// splitter's storage, and stay valid while both are left alone.
struct Tokens {
    std::array<std::string_view, kMaxTokens> Items;
    int Count = 0;  // final token index + 1, so an all-blank line has Count 1
    // Token i; empty beyond Count, where Items still holds views of earlier
    // lines, so that a command reading a token its line lacks reads nothing.
    std::string_view operator[](int i) const {
        return i < Count ? Items[static_cast<std::size_t>(i)] : std::string_view();
    }
};

// Splits line into tokens. When bytes must be dropped from a token, `storage`
// receives the token bytes and the views point into it. The reader passes one
// Tokens for the whole file, so a line costs neither clearing nor copying it;
// Items beyond Count are left from earlier lines, and operator[] hides them.
void SplitLine(std::string_view line, std::string& storage, Tokens& tokens);
Tokens SplitLine(std::string_view line, std::string& storage);

}  // namespace interchange
