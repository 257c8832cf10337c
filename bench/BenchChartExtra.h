// A chart as large as a real enterprise's. Customers and items kept as
// sub-accounts give a chart thousands of end accounts that most books never
// read. GL_BENCH_CHART_EXTRA=N adds N such accounts, carrying no lines, to
// the chart of every benchmark that calls AddChartExtra once its chart is
// made: a book's ratio to its floor should read the same with them as
// without, since a cost that grows with what the book does not read is a
// fault.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cstdio>

#include "BenchGrownChart.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace bench {

// The end accounts GL_BENCH_CHART_EXTRA asks for, 0 when unset; the one
// place the setting is read.
inline int ChartExtra() {
  static const int extra = [] {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("GL_BENCH_CHART_EXTRA", &ok);
    return ok && n > 0 ? n : 0;
  }();
  return extra;
}

// `n` end accounts with no lines, 90 (codes 01 to 90 of grade 2) under each
// of as many new top accounts as they need; the top accounts take, in turn,
// the 资产, 负债, 成本 and 损益 codes from x501 up that no account of the
// chart starts with, so that their codes are valid under any 4-2... scheme
// and no account of the chart changes. In a transaction of its own unless
// the caller's is open.
inline void AddEmptyEndAccounts(DbConnection& conn, int n) {
  if (n <= 0) return;
  QSet<QString> used;  // the chart's top codes
  for (auto rs = conn.OpenRecordset(QStringLiteral("SELECT ccode FROM code")); !rs->Eof(); rs->MoveNext())
    used.insert(rs->Fields(0).toString().left(4));
  struct Class {
    int digit;
    const char* name;
    int debit;
  };
  static const Class kClasses[] = {{1, "资产", 1}, {2, "负债", 0}, {5, "成本", 1}, {6, "损益", 1}};
  const int perTop = 90;
  QList<QVariantList> rows;
  int next[4] = {501, 501, 501, 501};
  for (int made = 0, turn = 0, full = 0; made < n && full < 4; ++turn) {
    const Class& c = kClasses[turn % 4];
    int& at = next[turn % 4];
    while (at <= 999 && used.contains(QString::number(c.digit * 1000 + at))) ++at;
    if (at > 999) {  // this class has no free code left
      full = at == 1000 ? full + 1 : full;
      at = 1001;
      continue;
    }
    const QString top = QString::number(c.digit * 1000 + at++);
    const QString cls = QString::fromUtf8(c.name);
    rows.append({top, QStringLiteral("往来") + top, cls, 1, 0, c.debit});
    for (int sub = 1; sub <= perTop && made < n; ++sub, ++made)
      rows.append({top + QStringLiteral("%1").arg(sub, 2, 10, QLatin1Char('0')),
                   QStringLiteral("单位%1").arg(made + 1, 5, 10, QLatin1Char('0')), cls, 2, 1, c.debit});
  }
  const bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  conn.InsertRows(QStringLiteral("code"),
                  QStringLiteral("ccode, ccode_name, cclass, igrade, bend, bproperty"), rows);
  if (own) conn.CommitTrans();
}

// What a benchmark calls once its chart is made: the accounts
// GL_BENCH_CHART_EXTRA asks for added, the chart grown when
// GL_BENCH_GROWN_CHART asks, and the chart's size said.
inline void AddChartExtra(DbConnection& conn) {
  const int extra = ChartExtra();
  AddEmptyEndAccounts(conn, extra);
  if (GrownChartAsked()) {
    QElapsedTimer t;
    t.start();
    GrowChart(conn);
    std::printf("chart grown in %.0f ms\n", t.nsecsElapsed() / 1e6);
  }
  const qint64 accounts = conn.Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toLongLong();
  std::printf("chart: %lld accounts, %d of them empty end accounts added (GL_BENCH_CHART_EXTRA)\n",
              static_cast<long long>(accounts), extra);
}

}  // namespace bench
