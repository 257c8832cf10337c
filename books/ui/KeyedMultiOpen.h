// What the openers of the keyed multi-column ledgers share on a drill: the
// months the drill hands over, and the function id the window holds.
#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <algorithm>

#include "outside/ui/ZwMainTasks.h"

namespace books {

struct DrillMonths {
  int m1 = 1, m2 = 1;
};
// The drill's "m1" (1 when not given) and "m2" (the first month when not
// given, never before it), each kept within 1 to 12.
inline DrillMonths DrillMonthsOf(const QVariantMap& args) {
  auto month = [&args](const char* name, int fallback) {
    return qBound(1, args.value(QString::fromLatin1(name), fallback).toInt(), 12);
  };
  DrillMonths m;
  m.m1 = month("m1", 1);
  m.m2 = std::max(m.m1, month("m2", m.m1));
  return m;
}

// The window a drill fills takes the drill's function id, unless it holds
// one already: then the id goes back ("" none taken, nothing to give).
template <class Win>
void HoldDrillFunction(Win& w, const QString& id) {
  if (w.HeldFunction().isEmpty())
    w.HoldFunction(id);
  else if (!id.isEmpty())
    ZwMain::CheckTask(id, 0);
}

}  // namespace books
