// What the ledger window tests read off a window: the file a
// screenshot or print goes to, and the report grid's rows as shown.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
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

}  // namespace gridtext
