// The byte rules of a line of the interchange file: blanks and tabs separate
// tokens; a double-byte character (Shift-JIS lead byte and the byte after it)
// is never split; a double quote, dropped, and an equals sign, kept, switch
// splitting off for the rest of the line; control bytes and 0xFE, 0xFF are dropped.

#include "LineSplitter.h"

#include <array>
#include <cstdint>

namespace interchange {

namespace {

// What a byte does while splitting is on.
enum ByteClass : std::uint8_t {
    kPlain,    // belongs to the current token
    kLead,     // first byte of a double-byte character: it and the next byte belong together
    kQuote,    // turns splitting off and is dropped
    kEquals,   // belongs to the current token and turns splitting off
    kBlank,    // ends the current token
    kDropped,  // control bytes and 0xFE, 0xFF
};

// The lead ranges are those of the file's code page, fixed whatever the
// system's code page is.
constexpr bool IsLeadByte(unsigned char c) {
    return (c >= 0x80 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFD);
}

// The class of every byte value, looked up once per byte of the file.
constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const auto b = static_cast<unsigned char>(c);
        if (IsLeadByte(b)) {
            classes[b] = kLead;
        } else if (b == '"') {
            classes[b] = kQuote;
        } else if (b == '=') {
            classes[b] = kEquals;
        } else if (b == ' ' || b == '\t') {
            classes[b] = kBlank;
        } else if (b >= 0x20 && b <= 0xFD) {
            classes[b] = kPlain;
        } else {
            classes[b] = kDropped;
        }
    }
    return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

// Appends the rest of a line once splitting is off: blanks, quotes and equals
// signs are ordinary bytes now; control bytes and 0xFE, 0xFF are still dropped.
char* AppendUnsplit(const unsigned char* b, std::size_t i, std::size_t n, char* w) {
    for (; i < n; ++i) {
        const unsigned char c = b[i];
        if (IsLeadByte(c)) {
            // A lead byte with nothing after it is dropped, and the line ends.
            if (i + 1 == n) break;
            *w++ = static_cast<char>(c);
            *w++ = static_cast<char>(b[++i]);
        } else if (c >= 0x20 && c <= 0xFD) {
            *w++ = static_cast<char>(c);
        }
    }
    return w;
}

// The general splitter: copies the token bytes into storage, leaving out
// what is dropped.
void SplitCopying(std::string_view line, std::string& storage, Tokens& tokens) {
    // Splitting never makes a line longer, so storage of the line's size
    // holds every token; it only grows, and never moves while a line is split.
    if (storage.size() < line.size()) storage.resize(line.size());
    const auto* b = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    char* w = storage.data();
    char* tokenBegin = w;
    int index = 0;
    std::size_t i = 0;
    for (; i < n; ++i) {
        const unsigned char c = b[i];
        switch (kByteClasses[c]) {
            case kPlain:
                *w++ = static_cast<char>(c);
                continue;
            case kLead:
                // A lead byte with nothing after it is dropped, and the line ends.
                if (i + 1 == n) break;
                *w++ = static_cast<char>(c);
                *w++ = static_cast<char>(b[++i]);
                continue;
            case kQuote:
                w = AppendUnsplit(b, i + 1, n, w);
                break;
            case kEquals:
                *w++ = static_cast<char>(c);
                w = AppendUnsplit(b, i + 1, n, w);
                break;
            case kBlank:
                // Runs of blanks and leading blanks make no empty tokens.
                if (w == tokenBegin) continue;
                tokens.Items[static_cast<std::size_t>(index)] =
                    std::string_view(tokenBegin, static_cast<std::size_t>(w - tokenBegin));
                // Tokens after the last one that the file ever needs are dropped.
                if (index + 1 == kMaxTokens) {
                    tokens.Count = kMaxTokens;
                    return;
                }
                ++index;
                tokenBegin = w;
                continue;
            case kDropped:
                continue;
        }
        break;
    }
    tokens.Items[static_cast<std::size_t>(index)] =
        std::string_view(tokenBegin, static_cast<std::size_t>(w - tokenBegin));
    tokens.Count = index + 1;
}

// True when the rest of a line, once splitting is off, keeps every byte:
// no control byte, no 0xFE or 0xFF, no lead byte at the very end.
bool RestIsKept(const unsigned char* b, std::size_t i, std::size_t n) {
    for (; i < n; ++i) {
        const unsigned char c = b[i];
        if (IsLeadByte(c)) {
            if (++i == n) return false;
        } else if (c < 0x20 || c > 0xFD) {
            return false;
        }
    }
    return true;
}

// The common case, a line from which nothing is dropped: the tokens are
// views into the line itself, found without copying a byte. False when a
// quote or a dropped byte needs the copying splitter.
bool SplitInPlace(std::string_view line, Tokens& tokens) {
    const auto* b = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    std::size_t i = 0;
    for (int index = 0;; ++index) {
        // Runs of blanks and leading blanks make no empty tokens.
        while (i < n && kByteClasses[b[i]] == kBlank) ++i;
        const std::size_t start = i;
        while (i < n) {
            const ByteClass k = kByteClasses[b[i]];
            if (k == kPlain) {
                ++i;
            } else if (k == kLead) {
                if (i + 1 == n) return false;
                i += 2;
            } else if (k == kEquals) {
                if (!RestIsKept(b, i + 1, n)) return false;
                i = n;
            } else if (k == kBlank) {
                break;
            } else {
                return false;
            }
        }
        tokens.Items[static_cast<std::size_t>(index)] = line.substr(start, i - start);
        // A blank after the last token opens an empty token that counts;
        // tokens after the last one that the file ever needs are dropped.
        if (i == n || index + 1 == kMaxTokens) {
            tokens.Count = index + 1;
            return true;
        }
        ++i;
    }
}

}  // namespace

void SplitLine(std::string_view line, std::string& storage, Tokens& tokens) {
    if (!SplitInPlace(line, tokens)) SplitCopying(line, storage, tokens);
}

Tokens SplitLine(std::string_view line, std::string& storage) {
    Tokens tokens;
    SplitLine(line, storage, tokens);
    return tokens;
}

}  // namespace interchange
