#pragma once

#include <QHash>
#include <QRgb>

namespace lumora::hct {

// Every tone of one hue at one chroma. Lookups are cached because a scheme asks for the same
// tones of the same palette many times and each solve is comparatively costly.
class TonalPalette {
public:
    TonalPalette() = default;
    TonalPalette(double hue, double chroma);
    static TonalPalette fromArgb(QRgb argb);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    // tone in [0, 100]
    QRgb tone(int tone) const;

private:
    double m_hue = 0;
    double m_chroma = 0;
    mutable QHash<int, QRgb> m_cache;
};

} // namespace lumora::hct
