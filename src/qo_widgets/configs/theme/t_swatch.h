#pragma once

#include <QColor>
#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

// A colour with its shades 50 to 950. Either one of the toolkit's fixed palettes, whose
// shades are given, or a plain colour whose shades are generated on demand (50 to 900, no
// 950). A plain QColor converts implicitly, so any parameter that takes a colour swatch
// also takes a plain colour.
class TSwatch
{
public:
    TSwatch() = default;
    TSwatch(const QColor &color); // NOLINT(google-explicit-constructor): a colour is a swatch

    // A fixed palette: its own colour and the shades 50, 100, ..., 900, 950 in that order.
    static TSwatch palette(QRgb own, const std::array<QRgb, 11> &shades);

    bool isValid() const { return m_valid; }
    bool isPalette() const { return m_palette; }
    QColor color() const { return QColor::fromRgba(m_own); }
    QRgb rgba() const { return m_own; }

    bool hasShade(int shade) const;
    // The colour of shade 50, 100, ..., 900 (950 only on palettes). An unknown shade is a
    // programming error; it answers the own colour rather than failing.
    QColor shade(int shade) const;

    // Identity for the colour-set cache: a palette never shares an entry with a plain
    // colour of the same value.
    QString cacheKey() const;

    bool operator==(const TSwatch &other) const;

    static constexpr std::array<int, 11> kShades{50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 950};

private:
    static int indexOf(int shade);

    QRgb m_own = 0;
    std::array<QRgb, 11> m_shades{};
    bool m_valid = false;
    bool m_palette = false;
};
