// What the ledger benchmarks share: the process's peak memory, raw sqlite3
// statements that end the run on failure, and a month of generated voucher
// lines written straight into an account set's file.
#pragma once

#include <sqlite3.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

namespace bench {

inline long PeakRssKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

inline void Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::fprintf(stderr, "%s: %s\n", sql, err);
    std::exit(1);
  }
}

// A month of audited, unposted lines over a chart of 40 top accounts from
// `codeBase` with 10 sub-accounts each: vouchers of four lines, the first
// `fiveLineVouchers` of five; one line in four on a sub-account of every
// fourth top account, carrying department, person and project.
struct MonthLines {
  int codeBase = 1001;
  const char* sign = "记";
  int signSeq = 1;
  unsigned seed = 12345u;
  int vouchers = 20000;
  int fiveLineVouchers = 3000;
};

inline void FillMonth(const QString& file, int period, const MonthLines& m) {
  sqlite3* db = nullptr;
  sqlite3_open(file.toUtf8().constData(), &db);
  Exec(db, "BEGIN");
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, cbill, "
                     "ccheck, ccashier, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id, "
                     "citem_class, citem_id) VALUES (0, ?, ?, ?, ?, ?, '2026-01-15', 'maker', 'checker', "
                     "'cashier', 'digest', ?, ?, ?, 0, 0, 0, 0, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  unsigned seed = m.seed + static_cast<unsigned>(period);
  auto rnd = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xffffff;
  };
  for (int v = 1; v <= m.vouchers; ++v) {
    const int lines = v <= m.fiveLineVouchers ? 5 : 4;
    for (int l = 1; l <= lines; ++l) {
      const int top = (l == 1) ? 4 * static_cast<int>(rnd() % 10)
                               : 1 + 4 * static_cast<int>(rnd() % 10) + static_cast<int>(rnd() % 3);
      const bool aux = top % 4 == 0;
      const QByteArray code =
          (QString::number(m.codeBase + top) + QStringLiteral("%1").arg(1 + rnd() % 10, 2, 10, QLatin1Char('0')))
              .toUtf8();
      const qint64 amount = (1 + rnd() % 100000) * 100;
      sqlite3_bind_int(st, 1, period);
      sqlite3_bind_text(st, 2, m.sign, -1, SQLITE_STATIC);
      sqlite3_bind_int(st, 3, m.signSeq);
      sqlite3_bind_int(st, 4, v);
      sqlite3_bind_int(st, 5, l);
      sqlite3_bind_text(st, 6, code.constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int64(st, 7, l % 2 ? amount : 0);
      sqlite3_bind_int64(st, 8, l % 2 ? 0 : amount);
      const QByteArray dept = QByteArray::number(1 + rnd() % 5), person = QByteArray::number(100 + rnd() % 50),
                       item = QByteArray::number(1 + rnd() % 20);
      if (aux) {
        sqlite3_bind_text(st, 9, dept.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 10, person.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 11, "01", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 12, item.constData(), -1, SQLITE_TRANSIENT);
      } else {
        for (int k = 9; k <= 12; ++k) sqlite3_bind_null(st, k);
      }
      sqlite3_step(st);
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  Exec(db, "COMMIT");
  sqlite3_close(db);
}

}  // namespace bench
