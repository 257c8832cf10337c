// What the partner window tests read off a window, over the ledger
// tests' grid text: the rows shown as a list, and a screenshot.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include "support/GridText.h"

namespace partnertest {

using gridtext::Artifact;

// The grid's data rows as shown, visible columns only, "|" between cells.
inline QStringList Shown(const ReVivo* g) {
  const QString text = QString::fromStdString(gridtext::Shown(g));
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

inline void Screenshot(QWidget* w, const QString& name) {
  w->resize(1400, 500);
  w->show();
  w->grab().save(Artifact(name));
}

}  // namespace partnertest
