// The words of kesto-view's legend and labels, in English and in Japanese.
#pragma once

namespace view {

// The words of the legend and the labels, in one language. A text that names
// a number comes in two parts, before and after it.
struct Texts {
    const char* selection;
    const char* deleted;
    const char* pick;
    const char* unreadPickBefore;
    const char* unreadPickAfter;
    const char* foot;
    const char* angleFromAxis;
    const char* angleFromEllipseAxis;
    const char* directionFromAxis;
    const char* directionWithBase;
    const char* directionFromLine;
    const char* baseAngle;
    const char* rightAngle;
    const char* clearanceLength;
    const char* newLineBefore;
    const char* newLineAfter;
    const char* noNewLine;
    // The language that the picture declares for its texts, if any: Japanese
    // text needs it to be shown in Japanese glyph forms, English none.
    const char* language;
};

inline constexpr Texts kEnglish{
    "selection",
    "selection, deleted (hd)",
    "pick point",
    "pick point that mode ",
    " does not read",
    "where the pick lands on the line",
    "angle, from the x axis",
    "angle, from the ellipse's axis",
    "direction, from the x axis",
    "direction: base angle + angle",
    "direction, from the line (first point to second)",
    "base angle ",
    "right angle: the new line is normal to the curve",
    "length of the clearance",
    "new line, colour ",
    "",
    "no new line: the drawing stays as it was",
    "",
};

// The host's own words where it has them: 指示点, 基準角, 線色.
inline constexpr Texts kJapanese{
    "選択した図形",
    "選択した図形、消去（hd）",
    "指示点",
    "モード ",
    " が使わない指示点",
    "指示点から直線に下ろした垂線の足",
    "角度（x 軸から）",
    "角度（楕円の軸から）",
    "方向（x 軸から）",
    "方向：基準角＋角度",
    "方向（直線の始点→終点の向きから）",
    "基準角 ",
    "直角：新しい線は曲線に垂直",
    "すき間の長さ",
    "新しい線、線色 ",
    "",
    "新しい線なし：図面は元のまま",
    "ja",
};

}  // namespace view
