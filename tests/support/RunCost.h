// What a run cost: the statements it asked of a connection and its time,
// so that a test can bound both.
#pragma once

#include <QElapsedTimer>
#include <functional>

#include "outside/DbConnection.h"

struct RunCost {
  qint64 statements = 0;
  qint64 ms = 0;
};

inline RunCost CostOf(DbConnection& conn, const std::function<void()>& run) {
  const qint64 asked = conn.StatementsAsked();
  QElapsedTimer clock;
  clock.start();
  run();
  return {conn.StatementsAsked() - asked, clock.elapsed()};
}
