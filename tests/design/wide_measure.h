#pragma once
// A text measure for the drawings' tests: every text three times as wide and half as
// high again as the estimate, for margins and places that must grow with their texts.

#include "design/text_measure.h"

#include <string_view>

namespace torvanel::testing {

class WideMeasure final : public design::TextMeasure {
  public:
    design::TextSize measure(std::string_view utf8, double fontSize) const override {
        design::TextSize s = design::EstimatedSansMeasure().measure(utf8, fontSize);
        return {3 * s.width, 1.5 * s.height};
    }
};

} // namespace torvanel::testing
