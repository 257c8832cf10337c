// Checks of the settings dialog, apart from the dialog so that they can be
// tested: each answers an empty text when the value is acceptable, else the
// message to show.
#pragma once

#include <QString>

#include "printctl/ControlSettings.h"

namespace SettingsCheck {
// Margins (0.01 mm) must be at least 0 and below half the paper's width/height.
QString Margins(const MarginSet& m, const PageSettings& page);
// Font ratios in per cent, 10 to 200.
QString Ratios(int title, int footer);
// Spacing in 0.1 mm: wage bars (type 5) above 0 and below 200, vouchers
// (type 2) from 0 to below 300; other types take any value.
QString Spacing(int printType, int tenths);
// The preview page the dialog asks for (1-based entry) as a 0-based index.
int PreviewPage(int entered, int pageCount);
}  // namespace SettingsCheck
