// The machine's load beside a figure: a ratio measured on a shared machine
// reads differently at a load of 30 than at 1, so the benchmarks that
// compare a book with its floor print the one-minute load average of
// /proc/loadavg beside it.
#pragma once

#include <QString>
#include <cstdio>

namespace bench {

// The one-minute load average; -1 where it cannot be read.
inline double LoadAverageValue() {
  double load = -1;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  return load;
}

// The same as a text, "?" where it cannot be read.
inline QString LoadAverage() {
  const double load = LoadAverageValue();
  return load < 0 ? QStringLiteral("?") : QString::number(load, 'f', 2);
}

}  // namespace bench
