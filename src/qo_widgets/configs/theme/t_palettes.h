#pragma once

#include "qo_widgets/configs/theme/t_swatch.h"

// The toolkit's fixed palettes. The same objects serve the colour schemes and the theme
// extension.
namespace TPalettes {
const TSwatch &primary();
const TSwatch &secondary();
const TSwatch &success();
const TSwatch &warning();
const TSwatch &info();
const TSwatch &danger();
const TSwatch &surface();
// The colour schemes' own neutral shades (100, 200, 300, 400, 800, 900, 950 only).
QColor neutral(int shade);
} // namespace TPalettes
