/*
 * Builds the font by pixel size, so screen dpi does not scale it.
 */
#include "ui/common/window_font.h"

namespace torvanel::ui {

QFont windowFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace torvanel::ui
