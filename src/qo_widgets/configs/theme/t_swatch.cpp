/*
 * Stores a colour with eleven shade slots, either generated from the colour or copied from a fixed
 * palette. Lookups turn a shade number into a slot index through kShades, and the palette flag
 * decides whether the last slot counts.
 */
#include "qo_widgets/configs/theme/t_swatch.h"

#include "qo_widgets/configs/theme/color_x.h"

TSwatch::TSwatch(const QColor &color) : m_own(color.rgba()), m_valid(color.isValid())
{
    if (!m_valid)
        return;
    // 50..400 move toward white, 500 is the colour, 600..900 move toward black.
    const std::array<double, 5> toWhite{0.9, 0.8, 0.6, 0.4, 0.2};
    for (int i = 0; i < 5; ++i)
        m_shades[i] = ColorX::lighten(color, toWhite[i]).rgba();
    m_shades[5] = m_own;
    // The weight of black grows by 0.1 per step: 0.1 for shade 600 (i = 6) up to 0.4 for 900 (i =
    // 9).
    for (int i = 6; i < 10; ++i)
        m_shades[i] = ColorX::mix(color, QColor(0, 0, 0), 0.1 * (i - 5)).rgba();
    m_shades[10] = 0;
}

TSwatch TSwatch::palette(QRgb own, const std::array<QRgb, 11> &shades)
{
    TSwatch s;
    s.m_own = own;
    s.m_shades = shades;
    s.m_valid = true;
    s.m_palette = true;
    return s;
}

int TSwatch::indexOf(int shade)
{
    for (int i = 0; i < int(kShades.size()); ++i)
        if (kShades[i] == shade)
            return i;
    return -1;
}

bool TSwatch::hasShade(int shade) const
{
    const int i = indexOf(shade);
    if (i < 0 || !m_valid)
        return false;
    // Slot 10 is shade 950, which is only a placeholder zero on generated swatches.
    return m_palette || i < 10;
}

QColor TSwatch::shade(int shade) const
{
    if (!hasShade(shade))
        return color();
    // The index cannot be -1 here, because hasShade() has already refused unknown shades.
    return QColor::fromRgba(m_shades[indexOf(shade)]);
}

QString TSwatch::cacheKey() const
{
    if (!m_palette)
        return QString::number(m_own);
    QString key = QStringLiteral("palette");
    for (QRgb s : m_shades)
        key += QLatin1Char(':') + QString::number(s, 16);
    return key + QLatin1Char(':') + QString::number(m_own);
}

bool TSwatch::operator==(const TSwatch &other) const
{
    // Generated shades follow from the own colour, so only palettes need theirs compared.
    return m_valid == other.m_valid && m_palette == other.m_palette && m_own == other.m_own
           && (!m_palette || m_shades == other.m_shades);
}
