// The program's own texts, as the Shift-JIS bytes that the files and the host use.
#pragma once

namespace Texts {

// "Kesto－接線の作図": the application title on the task-bar button.
inline constexpr const char* kAppTitle =
    "Kesto\x81\x7c\x90\xda\x90\xfc\x82\xcc\x8d\xec\x90\x7d";
// "接線の作図": the caption of the form.
inline constexpr const char* kFormCaption = "\x90\xda\x90\xfc\x82\xcc\x8d\xec\x90\x7d";

}  // namespace Texts
