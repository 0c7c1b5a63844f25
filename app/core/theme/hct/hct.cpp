/*
 * Builds a colour from ARGB alone: a request by hue, chroma and tone is solved first, and the
 * stored values are then measured from the resulting 8-bit colour, not copied from the request.
 */
#include "core/theme/hct/hct.h"

#include "core/theme/hct/cam16.h"
#include "core/theme/hct/color_math.h"
#include "core/theme/hct/hct_solver.h"

namespace lumora::hct {

Hct::Hct(QRgb argb)
    : m_argb(argb | 0xFF000000u) {
    const Cam16 cam = Cam16::fromArgb(m_argb);
    m_hue = cam.hue;
    m_chroma = cam.chroma;
    m_tone = lstarFromArgb(m_argb);
}

Hct Hct::fromArgb(QRgb argb) {
    return Hct(argb);
}

Hct Hct::from(double hue, double chroma, double tone) {
    return Hct(solveToArgb(hue, chroma, tone));
}

} // namespace lumora::hct
