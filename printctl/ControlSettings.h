// Page and print settings of the control that the settings dialog edits and
// the print-format store keeps per report.
#pragma once

#include <QFont>

// Margins in hundredths of a millimetre.
struct MarginSet {
  int left = 500;
  int top = 500;
  int right = 500;
  int bottom = 500;
  bool operator==(const MarginSet&) const = default;
};

struct PrintSettings {
  MarginSet normal;
  MarginSet overlay;
  bool selfDefFont = false;
  int capFontRatio = 100;     // per cent
  int ftNoteFontRatio = 100;  // per cent
  bool adjustCapWidth = true;
  bool adjustFtNoteFont = false;
  bool prnHeader = false;   // print the header in pre-printed output
  bool preprinted = false;  // pre-printed output
  bool prnSplit = false;    // voucher separator lines
  int bindingPos = 0;       // 0 none, 1 left, 2 top
  int wageBarDist = 50;     // 0.1 mm
  int proofDist = 1000;     // 0.01 mm
  int prevPageNo = 0;       // 0-based
  int pagedFlag = 1;        // lngrtpStressOrPagedFlag
  int printOrient = 1;      // lngrtpPrintOrient
  // Header and body fonts the user picked in the settings dialog; used,
  // under custom fonts, in place of the grid's fonts.
  QFont headFont, bodyFont;
  bool headFontChosen = false, bodyFontChosen = false;

  MarginSet& Active(bool overlayPrint) { return overlayPrint ? overlay : normal; }
  const MarginSet& Active(bool overlayPrint) const { return overlayPrint ? overlay : normal; }
};

// Paper state: size code, orientation (1 portrait, 0 landscape) and the
// paper's width and height in 0.1 mm for that orientation.
struct PageSettings {
  int paperSize = 9;
  int orientation = 1;
  int width = 2100;
  int height = 2970;
  bool operator==(const PageSettings&) const = default;
};
