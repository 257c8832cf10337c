// How the benchmarks time a unit of work against its floor and say it: the
// two alternated run by run (the load of a shared machine, the writing
// back of a file just filled, fall on both alike instead of on whichever
// runs first), each pair's own ratio kept beside the best of each, and the
// lines a script reads (BENCH name= value= unit= baseline= ratio= ...
// load=, the one-minute load average when the figure was taken).
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "BenchLoad.h"

namespace bench {

// The middle of the figures (the mean of the two middle ones for an even
// count); none gives 0.
template <typename T>
double Median(std::vector<T> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? static_cast<double>(v[n / 2]) : (static_cast<double>(v[n / 2 - 1]) + v[n / 2]) / 2;
}

// The milliseconds one call of `work` takes.
inline double TimeMs(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e6;
}

// The spread of a book's ratio to its floor over a run of the benchmark:
// on a loaded machine the best of each alone can pair a calm run of one
// with a disturbed run of the other, so each sample (a book run and the
// floor run beside it, or a mean of a few of each) gives a ratio of its
// own, and the BENCH line carries their least, median and greatest beside
// the ratio of the bests.
struct Spread {
  std::vector<double> books, floors;  // ms per sample, in the order run

  void Add(double book, double floor) {
    books.push_back(book);
    floors.push_back(floor);
  }
  double BestBook() const { return books.empty() ? 0 : *std::min_element(books.begin(), books.end()); }
  double BestFloor() const { return floors.empty() ? 0 : *std::min_element(floors.begin(), floors.end()); }
  double BestRatio() const { return BestFloor() > 0 ? BestBook() / BestFloor() : 0; }
  // The samples' ratios, least first.
  std::vector<double> Ratios() const {
    std::vector<double> r;
    for (size_t i = 0; i < books.size(); ++i) r.push_back(floors[i] > 0 ? books[i] / floors[i] : 0);
    std::sort(r.begin(), r.end());
    return r;
  }
  // " samples=n ratio_min= ratio_median= ratio_max=" for the BENCH line.
  QByteArray Fields() const {
    const std::vector<double> r = Ratios();
    if (r.empty()) return {};
    char text[160];
    std::snprintf(text, sizeof text, " samples=%zu ratio_min=%.2f ratio_median=%.2f ratio_max=%.2f", r.size(),
                  r.front(), Median(r), r.back());
    return text;
  }
  // The same for a reader: the ratio of the bests and the pairs' median.
  QByteArray Summary() const {
    const std::vector<double> r = Ratios();
    if (r.empty()) return {};
    char text[200];
    std::snprintf(text, sizeof text,
                  "ratio %.2f of the best of each; %.2f the median of its %zu pairs (%.2f to %.2f)",
                  BestRatio(), Median(r), r.size(), r.front(), r.back());
    return text;
  }
};

// The pairs a figure takes: BENCH_SAMPLES where it is set, else `fallback`.
inline int Samples(int fallback) {
  const int n = qEnvironmentVariableIntValue("BENCH_SAMPLES");
  return n > 0 ? n : fallback;
}

// `book` and `floor` (each answering the milliseconds of its run)
// alternated run by run, `runs` pairs.
inline Spread Alternate(int runs, const std::function<double()>& book, const std::function<double()>& floor) {
  Spread s;
  for (int run = 0; run < runs; ++run) {
    const double b = book();
    s.Add(b, floor());
  }
  return s;
}

// A line a script reads, its ratio value / baseline, the load beside it.
inline void PrintBenchLine(const char* name, double value, double baseline, const char* unit = "ms",
                           const QByteArray& extra = {}) {
  std::printf("BENCH name=%s value=%.2f unit=%s baseline=%.2f ratio=%.2f%s load=%s\n", name, value, unit,
              baseline, baseline > 0 ? value / baseline : 0, extra.constData(), qPrintable(LoadAverage()));
}

// The BENCH line of a figure measured as `s`: the best of each, the pairs'
// spread and the load.
inline void PrintSpreadLine(const char* name, const Spread& s) {
  PrintBenchLine(name, s.BestBook(), s.BestFloor(), "ms", s.Fields());
}

// The memory a figure's run added against 100 MB.
inline void PrintMemoryLine(const char* name, long kb) {
  std::printf("BENCH name=%s value=%.1f unit=MB baseline=100.0 ratio=%.2f\n", name, kb / 1024.0,
              kb / 1024.0 / 100.0);
}

}  // namespace bench
