#pragma once

#include "core/theme/hct/tonal_palette.h"

namespace lumora {

// The six key palettes of the Material 3 tonal-spot variant: calm, low-chroma colours around
// the seed's hue, with a tertiary accent a sixth of the way round the hue circle.
struct TonalSpotPalettes {
    hct::TonalPalette primary;
    hct::TonalPalette secondary;
    hct::TonalPalette tertiary;
    hct::TonalPalette neutral;
    hct::TonalPalette neutralVariant;
    hct::TonalPalette error;

    static TonalSpotPalettes fromSeed(QRgb seed);
};

} // namespace lumora
