// The machine's load while a bench runs: the one-minute load average, printed
// beside a ratio so that a figure taken on a busy machine reads as such.
#pragma once

#include <cstdio>

namespace bench {

// The one-minute load average of /proc/loadavg; -1 where it cannot be read.
inline double LoadAverage() {
  double load = -1;
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &load) != 1) load = -1;
    std::fclose(f);
  }
  return load;
}

}  // namespace bench
