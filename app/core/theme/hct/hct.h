#pragma once

#include <QRgb>

namespace lumora::hct {

// A colour as CAM16 hue and chroma with L* as tone: tone alone predicts contrast, and hue and
// chroma stay perceptually stable when tone changes, which is what tonal palettes need.
class Hct {
public:
    static Hct fromArgb(QRgb argb);
    // The in-gamut colour nearest to the request; its chroma may be lower than asked for.
    static Hct from(double hue, double chroma, double tone);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    QRgb toArgb() const { return m_argb; }

private:
    explicit Hct(QRgb argb);

    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    QRgb m_argb = 0;
};

} // namespace lumora::hct
