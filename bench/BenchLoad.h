// The machine's load beside a figure: a ratio measured on a shared machine
// reads differently at a load of 30 than at 1, so the benchmarks that
// compare a book with its floor print the one-minute load average of
// /proc/loadavg at the end of the measurement.
#pragma once

#include <QFile>
#include <QString>

namespace bench {

// The one-minute load average, or "?" where /proc/loadavg cannot be read.
inline QString LoadAverage() {
  QFile f(QStringLiteral("/proc/loadavg"));
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
  const QString first = QString::fromLatin1(f.readLine()).section(QLatin1Char(' '), 0, 0).trimmed();
  return first.isEmpty() ? QStringLiteral("?") : first;
}

}  // namespace bench
