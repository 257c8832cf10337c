// What the ledger window tests read off a window: the file a
// screenshot or print goes to, the report grid's rows as shown and the
// texts it cuts.
#pragma once

#include <QDir>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>

#include "outside/ui/ReVivo.h"
#include "support/TestPaths.h"

namespace gridtext {

inline QString Artifact(const QString& name) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS", TestPaths::DefaultArtifacts());
  QDir().mkpath(dir);
  return QDir(dir).filePath(name);
}

// The grid's data rows as shown, visible columns only, "|" between cells,
// one row a line.
inline std::string Shown(const ReVivo* g) {
  QStringList out;
  for (int r = g->FixedRows(); r < g->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->Cols(); ++c)
      if (g->ColWidth(c) > 0) cells << g->ShownText(r, c);
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n')).toStdString();
}

// The texts the grid cuts on screen: each shown cell of one column (the
// headings in their font) whose text is wider than its column less the
// cell's margins, as "row,col:text".
inline QStringList CutTexts(const ReVivo* g) {
  QStringList out;
  for (int r = 0; r < g->Rows(); ++r)
    for (int c = 0; c < g->Cols(); ++c) {
      if (g->isColumnHidden(c) || g->columnSpan(r, c) > 1) continue;
      const QString text = g->TextMatrix(r, c);
      const QFontMetrics fm(r < g->FixedRows() ? g->HeadFont() : g->font());
      int need = 0;
      for (const QString& line : text.split(QLatin1Char('\n')))
        need = std::max(need, fm.horizontalAdvance(line));
      if (!text.isEmpty() && need + 6 > g->columnWidth(c))
        out << QStringLiteral("%1,%2:%3").arg(r).arg(c).arg(text);
    }
  return out;
}

}  // namespace gridtext
