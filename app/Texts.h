// The program's own texts, as the Shift-JIS bytes that the files and the host use.
#pragma once

namespace texts {

// "Kesto－接線の作図": the application title on the task-bar button.
inline constexpr const char* kAppTitle = "Kesto\x81\x7c\x90\xda\x90\xfc\x82\xcc\x8d\xec\x90\x7d";
// "接線の作図": the caption of the form.
inline constexpr const char* kFormCaption = "\x90\xda\x90\xfc\x82\xcc\x8d\xec\x90\x7d";

// Pen dialog: label captions "線色", "線種", "線幅".
inline constexpr const char* kColorLabel = "\x90\xfc\x90\x46";
inline constexpr const char* kLineTypeLabel = "\x90\xfc\x8e\xed";
inline constexpr const char* kWidthLabel = "\x90\xfc\x95\x9d";

// Button captions: "OK(&Y)", "キャンセル(&N)", "→登録→", "削除←".
inline constexpr const char* kOkButton = "OK(&Y)";
inline constexpr const char* kCancelButton = "\x83\x4c\x83\x83\x83\x93\x83\x5a\x83\x8b(&N)";
inline constexpr const char* kRegisterButton = "\x81\xa8\x93\x6f\x98\x5e\x81\xa8";
inline constexpr const char* kDeleteButton = "\x8d\xed\x8f\x9c\x81\xa9";

// The dialog's font: "ＭＳ ゴシック".
inline constexpr const char* kDialogFont = "\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e";

// Colour list: "現在線色", then "線色" 1-9, then "SXF-" 1-256.
inline constexpr const char* kCurrentColor = "\x8c\xbb\x8d\xdd\x90\xfc\x90\x46";
inline constexpr const char* kColorPrefix = "\x90\xfc\x90\x46";
// Line-type list: "現在線種", "線種" 1-9, "ランダム線" 1-5, "倍長線種" 1-4, "SXF-" 1-32.
inline constexpr const char* kCurrentLineType = "\x8c\xbb\x8d\xdd\x90\xfc\x8e\xed";
inline constexpr const char* kLineTypePrefix = "\x90\xfc\x8e\xed";
inline constexpr const char* kRandomLinePrefix = "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc";
inline constexpr const char* kDoubleLinePrefix = "\x94\x7b\x92\xb7\x90\xfc\x8e\xed";
inline constexpr const char* kSxfPrefix = "SXF-";

}  // namespace texts
