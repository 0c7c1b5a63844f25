/*
 * Turns a background colour into a black or white foreground by summing its weighted linear
 * channels; alpha plays no part.
 */
#include "core/theme/contrast_color.h"

#include <cmath>

namespace lumora {

QColor contrastColor(const QColor& background) {
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // Mid grey 128 gives about 0.216, so it gets white.
    const double luminance = 0.2126 * linear(background.redF()) +
                             0.7152 * linear(background.greenF()) +
                             0.0722 * linear(background.blueF());
    return luminance > 0.35 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace lumora
