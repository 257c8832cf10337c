// Picture folder and centre picture of the desktop.
#include "shell/DesktopPictures.h"

#include <QRegularExpression>

namespace DesktopPictures {

QString BaseFolder(const QString& programDir) {
  const QString upper = programDir.toUpper();
  static const QRegularExpression zw(QStringLiteral(R"([\\/]ZW)"));
  const QRegularExpressionMatch m = zw.match(upper);
  // The cut is found without regard to case, but the folder keeps its own
  // case: file names are case-sensitive here.
  return m.hasMatch() ? programDir.left(m.capturedStart() + 1) : QString();
}

QString ResFolder(const QString& programDir) { return BaseFolder(programDir) + QStringLiteral("RES/"); }

QString CenterPicture(int industryType) {
  if (industryType == 30) return QStringLiteral("DeskCenter_LuShi.bmp");
  if (industryType >= 26 && industryType <= 29) return QStringLiteral("DeskCenter_SheBao.bmp");
  return QStringLiteral("DeskCenter.bmp");
}

}  // namespace DesktopPictures
