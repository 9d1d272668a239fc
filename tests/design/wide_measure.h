#pragma once
// A text measure for the drawings' tests: every text three times as wide and half as
// high again as the estimate, for margins and places that must grow with their texts.

#include "text_measure.h"

#include <string_view>

namespace torvanel::design::testing {

class WideMeasure final : public TextMeasure {
  public:
    TextSize measure(std::string_view utf8, double fontSize) const override {
        TextSize s = EstimatedSansMeasure().measure(utf8, fontSize);
        return {3 * s.width, 1.5 * s.height};
    }
};

} // namespace torvanel::design::testing
