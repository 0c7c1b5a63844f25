/*
 * Holds a hue and a chroma and solves a tone when it is first asked for, keyed by its whole
 * number.
 */
#include "core/theme/hct/tonal_palette.h"

#include "core/theme/hct/hct.h"
#include "core/theme/hct/hct_solver.h"

namespace lumora::hct {

TonalPalette::TonalPalette(double hue, double chroma)
    : m_hue(hue)
    , m_chroma(chroma) {}

TonalPalette TonalPalette::fromArgb(QRgb argb) {
    // The source's own tone is dropped, so it need not reappear among the palette's colours.
    const Hct hct = Hct::fromArgb(argb);
    return TonalPalette(hct.hue(), hct.chroma());
}

QRgb TonalPalette::tone(int tone) const {
    const auto cached = m_cache.constFind(tone);
    if (cached != m_cache.cend())
        return *cached;
    const QRgb argb = solveToArgb(m_hue, m_chroma, tone);
    m_cache.insert(tone, argb);
    return argb;
}

} // namespace lumora::hct
