/*
 * Builds the key palettes of a theme from the hue of one seed colour.
 */
#include "core/theme/tonal_spot_palettes.h"

#include "core/theme/hct/color_math.h"
#include "core/theme/hct/hct.h"

namespace lumora {

// The seed's own chroma is ignored, and error keeps hue 25 for every seed. The tertiary hue wraps:
// 320 + 60 gives 20.
TonalSpotPalettes TonalSpotPalettes::fromSeed(QRgb seed) {
    const double hue = hct::Hct::fromArgb(seed).hue();
    return TonalSpotPalettes{
        hct::TonalPalette(hue, 36.0),
        hct::TonalPalette(hue, 16.0),
        hct::TonalPalette(hct::sanitizeDegrees(hue + 60.0), 24.0),
        hct::TonalPalette(hue, 6.0),
        hct::TonalPalette(hue, 8.0),
        hct::TonalPalette(25.0, 84.0),
    };
}

} // namespace lumora
