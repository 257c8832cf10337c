// What a run cost: the statements it asked of a connection and its time,
// so that a test can bound both.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>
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

// A batch print's run over a chart of 100,000 keys: two statements to read
// its pairs, then those of each printed ledger (the measure). The times only
// bound a run gone astray, loosely enough for a sanitizer build on a busy
// machine (a ledger of a parent reads its 100,000 sub-accounts); a run that
// prints nothing says so.
inline void ExpectBatchRunCheap(const RunCost& cost, int ledgers, const QString& message, const char* what) {
  EXPECT_LE(cost.statements, 2 + 20 * ledgers) << what;
  EXPECT_LT(cost.ms, ledgers == 0 ? 3000 : 20000) << what;
  if (ledgers == 0) {
    EXPECT_EQ(message, QStringLiteral("没有打印内容.")) << what;
  }
}
