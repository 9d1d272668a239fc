#pragma once
// The font of the main window and the About window: Liberation Sans at a pixel size
// (11 px for every control; 13 px bold for the About window's headings), so that the
// texts keep the widths the fixed layouts are drawn for.

#include <QFont>

namespace torvanel::ui {

inline constexpr int kWindowFontPixels = 11;
inline constexpr int kHeadingFontPixels = 13;

QFont windowFont(int pixelSize = kWindowFontPixels, bool bold = false);

} // namespace torvanel::ui
