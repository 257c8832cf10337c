// Settings dialog checks; see SettingsCheck.h.
#include "printctl/SettingsCheck.h"

#include <algorithm>

#include "printctl/PrintTypes.h"

namespace SettingsCheck {

// Stateless range checks that return an empty text for an acceptable value, and a conversion of
// the typed page number to a preview index.
QString Margins(const MarginSet& m, const PageSettings& page) {
  // Paper sizes are 0.1 mm, margins 0.01 mm: half the width is width * 5.
  const int halfW = page.width * 5, halfH = page.height * 5;
  // The limit itself fails: a width of 2100 gives halfW 10500, so 10499 passes and 10500 does not.
  if (m.left < 0 || m.right < 0 || m.top < 0 || m.bottom < 0 || m.left >= halfW || m.right >= halfW ||
      m.top >= halfH || m.bottom >= halfH) {
    return QStringLiteral("设置边距值太大！");
  }
  return {};
}

QString Ratios(int title, int footer) {
  if (title < 10 || title > 200 || footer < 10 || footer > 200) {
    return QStringLiteral("字体比例必须设置在10...200%范围内。");
  }
  return {};
}

QString Spacing(int printType, int tenths) {
  if (printType == enmrtpWageBar && (tenths <= 0 || tenths >= 200))
    return QStringLiteral("工资条间距应在0...2厘米之间。");
  if (printType == enmrtpProof && (tenths < 0 || tenths >= 300))
    return QStringLiteral("凭证间距应在0...3厘米之间。");
  return {};
}

int PreviewPage(int entered, int pageCount) {
  if (entered <= 0) return 0;
  // Entry 7 of 5 pages gives index 4; max keeps zero pages from giving -1.
  return std::max(0, std::min(entered, pageCount) - 1);
}

}  // namespace SettingsCheck
