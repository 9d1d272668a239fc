#pragma once
// How much room a text takes when drawn: the drawing places its labels from these
// extents, so that each back-end can measure with its own fonts. A screen back-end
// measures its real font; the SVG writer cannot know the viewer's font and uses a
// conservative estimate for a sans-serif face.

#include <string_view>

namespace torvanel::design {

struct TextSize {
    double width = 0, height = 0; // mm
};

class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    // The extent of one line of text at a font size (the em height), both in mm.
    virtual TextSize measure(std::string_view utf8, double fontSize) const = 0;
};

// An upper estimate for common sans-serif fonts: every character as wide as the
// widest of its class (digits and Latin 0.62 em, other letters 0.78 em, spaces
// 0.35 em), one line 1.25 em high.
class EstimatedSansMeasure final : public TextMeasure {
  public:
    TextSize measure(std::string_view utf8, double fontSize) const override;
};

} // namespace torvanel::design
