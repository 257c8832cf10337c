// Number patterns of module basXDll; see basXDllFormat.h.
#include "bookframe/basXDllFormat.h"

namespace basXDll {

QString NumFormat(int decimals, bool thousands) {
  QString pattern = thousands ? QStringLiteral("##,##0") : QStringLiteral("##0");
  if (decimals > 0) pattern += QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
  return pattern;
}

}  // namespace basXDll
