// Posts one filled month of a benchmark set and closes it, as the set-up of
// the benchmarks that read a posted year.
#pragma once

#include <cstdio>
#include <functional>

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "posting/Posting.h"

#include "BenchChartExtra.h"

namespace bench {

// False (said on stderr) when posting refused the month; what the reporter
// heard stays with it for the caller.
inline bool PostAndCloseMonth(DbConnection& conn, int period, EngineReporter& reporter) {
  jiz::PostRequest req;
  req.period = period;
  req.user = QStringLiteral("bench");
  req.loginYear = req.startYear = 2026;
  req.startPeriod = 1;
  if (jiz::PostVouchers(conn, req, reporter) != jiz::PostResult::Posted) {
    std::fprintf(stderr, "posting of month %d failed\n", period);
    return false;
  }
  conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {period});
  return true;
}

// A year posted month by month in the new account set `file`: the schema,
// the chart `chart` writes, then each month the lines `month` writes,
// posted and closed in turn. False (said on stderr) when posting refused a
// month.
inline bool PostMonths(DbConnection& conn, const QString& file,
                       const std::function<void(DbConnection&)>& chart,
                       const std::function<void(const QString& file, int period)>& month) {
  conn.Open(file);
  AccSchema::CreateAccountDb(conn);
  chart(conn);
  AddChartExtra(conn);
  RecordingReporter heard;
  for (int m = 1; m <= 12; ++m) {
    month(file, m);
    if (!PostAndCloseMonth(conn, m, heard)) {
      std::fprintf(stderr, "%s\n", qPrintable(heard.LastText()));
      return false;
    }
  }
  return true;
}

}  // namespace bench
