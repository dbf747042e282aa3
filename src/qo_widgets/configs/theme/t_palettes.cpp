/*
 * Supplies the toolkit's fixed colours. Each palette is a function-local static, built on the
 * first call and handed out by reference from then on, so callers share one object and may keep
 * the reference. The neutral shades work differently: they come from a plain switch and are
 * returned by value.
 */
#include "qo_widgets/configs/theme/t_palettes.h"

namespace TPalettes {

// The list is positional and follows TSwatch::kShades, so swapping two entries swaps their shades.
// The own colour repeats the fifth entry, which makes color() and shade(400) both 0xFF4AA3C6.
const TSwatch &primary()
{
    static const TSwatch s = TSwatch::palette(0xFF4AA3C6, {0xFFF0F9FB, 0xFFD8EEF5, 0xFFB6DEEB, 0xFF83C4DD,
                                                           0xFF4AA3C6, 0xFF2E86AB, 0xFF296D91, 0xFF275A77,
                                                           0xFF284B62, 0xFF254054, 0xFF142938});
    return s;
}

const TSwatch &secondary()
{
    // Values are 0xAARRGGBB and are read back with their alpha, so the leading FF is needed for an
    // opaque colour.
    static const TSwatch s = TSwatch::palette(0xFF898887, {0xFFF6F5F5, 0xFFE7E6E6, 0xFFD1D0D0, 0xFFB1B0AF,
                                                           0xFF898887, 0xFF6E6D6C, 0xFF5E5D5C, 0xFF565554,
                                                           0xFF464644, 0xFF3D3C3C, 0xFF262626});
    return s;
}

const TSwatch &success()
{
    static const TSwatch s = TSwatch::palette(0xFF44BDB7, {0xFFF2FBFA, 0xFFD3F4F0, 0xFFA6E9E2, 0xFF72D6CF,
                                                           0xFF44BDB7, 0xFF2BA19E, 0xFF208180, 0xFF1D6868,
                                                           0xFF1C5153, 0xFF1B4546, 0xFF0A2729});
    return s;
}

const TSwatch &warning()
{
    static const TSwatch s = TSwatch::palette(0xFFF09947, {0xFFFEF8EE, 0xFFFDEED7, 0xFFF9D9AF, 0xFFF5BE7C,
                                                           0xFFF09947, 0xFFEC7C23, 0xFFDD6219, 0xFFB84A16,
                                                           0xFF923C1A, 0xFF763318, 0xFF40180A});
    return s;
}

const TSwatch &info()
{
    static const TSwatch s = TSwatch::palette(0xFF3AB7F6, {0xFFF0F9FF, 0xFFE0F1FE, 0xFFBBE4FC, 0xFF7ED0FB,
                                                           0xFF3AB7F6, 0xFF109FE7, 0xFF047EC5, 0xFF0465A0,
                                                           0xFF085684, 0xFF0D486D, 0xFF092D48});
    return s;
}

const TSwatch &danger()
{
    static const TSwatch s = TSwatch::palette(0xFFF77572, {0xFFFEF2F2, 0xFFFEE3E2, 0xFFFECBCA, 0xFFFAA8A6,
                                                           0xFFF77572, 0xFFEE4945, 0xFFDB2B27, 0xFFB8211D,
                                                           0xFF981F1C, 0xFF7E201E, 0xFF450B0A});
    return s;
}

// Here the own colour is not among the shades: color() gives 0xFF90A1B9 but shade(400) gives
// 0xFF97B3C3. A request for an unknown shade therefore answers a colour outside the ramp.
const TSwatch &surface()
{
    static const TSwatch s = TSwatch::palette(0xFF90A1B9, {0xFFF5F7F9, 0xFFE7EEF2, 0xFFD5E1E8, 0xFFB9CDD7,
                                                           0xFF97B3C3, 0xFF7D9CB4, 0xFF6B88A5, 0xFF657E9D,
                                                           0xFF51637C, 0xFF445264, 0xFF1D1D1D});
    return s;
}

// Not interchangeable with surface(): shade 100 is EBEEF4 here and E7EEF2 there, though 950 is
// 1D1D1D in both.
QColor neutral(int shade)
{
    switch (shade) {
    case 100: return QColor(0xEB, 0xEE, 0xF4);
    case 200: return QColor(0xE1, 0xE5, 0xED);
    case 300: return QColor(0xBF, 0xD8, 0xE2);
    case 400: return QColor(0xA5, 0xC3, 0xD4);
    case 800: return QColor(0x53, 0x69, 0x80);
    case 900: return QColor(0x3B, 0x3B, 0x3F);
    case 950: return QColor(0x1D, 0x1D, 0x1D);
    // A shade without a neutral, such as 50 or 500, gives an invalid QColor; there is no fallback
    // colour as in TSwatch::shade().
    default: return {};
    }
}

} // namespace TPalettes
