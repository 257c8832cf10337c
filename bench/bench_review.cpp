// The review engines on a month of 20,000 vouchers, each against a baseline
// doing the same unit of work in the same run:
// - the voucher list of the month (search with totals and first lines) vs
//   every line of the month read through the database kit, each voucher's
//   totals summed and its first line kept;
// - batch audit of the list (lock, stored state, validation, guarded update
//   per voucher) vs the same by hand: the lock rows written, each voucher's
//   lines read and checked to balance, a guarded update per voucher, the
//   locks removed, in one transaction.
// On a SQLite file, or with a server text as argument in a new database of
// that PostgreSQL server; there the batch audit is measured twice, first on
// the month as it was written (no statistics yet), then analysed.
// One line per measure: name, value, unit, baseline, ratio, the load
// average and the plan. The easier baselines of earlier runs (the first
// lines only; one plain UPDATE of the month) follow as extra lines, named
// as such.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchLoad.h"
#include "BenchVoucherEnv.h"
#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/VoucherLocks.h"
#include "voucher/VoucherQuery.h"
#include "voucher/VoucherReview.h"

namespace {

constexpr int kVouchers = 20000;

// An auditor (not the supervisor) whose voucher lock is a row of gl_mvcontrol
// as the ledger environment keeps it.
class AuditEnv : public BenchVoucherEnv {
 public:
  explicit AuditEnv(DbConnection& c) : BenchVoucherEnv(c, QStringLiteral("auditor")) {}
  bool IsMaster() const override { return false; }
  int GetNewVouchNo(int, const QString&, bool, const QString&) override { return 0; }
  bool LockVouch(int period, const QString& type, const QString& no, const QString& funcId,
                 const QString&) override {
    return VoucherLocks::Lock(conn_, {period, type, no, {}}, {MachineName(), funcId, user_, MachineName()}) ==
           VoucherLocks::LockResult::Taken;
  }
  void LockVouchNo(int period, const QString& type, const QString& no, bool, const QString&) override {
    VoucherLocks::Unlock(conn_, {period, type, no, {}}, MachineName());
  }
  QList<int> LockVouchers(int period, const QString& type, const QList<int>& numbers,
                          const QString& funcId) override {
    return VoucherLocks::LockMany(conn_, period, type, numbers, {MachineName(), funcId, user_, MachineName()});
  }
  void UnlockVouchers(int period, const QString& type, const QList<int>& numbers) override {
    VoucherLocks::UnlockMany(conn_, period, type, numbers, MachineName());
  }
};

void Fill(DbConnection& conn, bool server) {
  AccSchema::CreateAccountDb(conn);
  // The server's own analysis must not come round while the month is
  // measured without statistics; the bench analyses it itself afterwards.
  if (server) conn.Execute(QStringLiteral("ALTER TABLE GL_accvouch SET (autovacuum_enabled = false)"));
  conn.Execute(
      QStringLiteral("INSERT INTO dsign (isignseq, csign, ctext) SELECT 1, '记', '记账凭证' WHERE NOT "
                     "EXISTS (SELECT 1 FROM dsign WHERE isignseq = 1)"));
  for (const char* c : {"1001", "6001"})
    conn.Execute(
        QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade) SELECT CAST(? AS TEXT), CAST(? AS "
                       "TEXT), 1 WHERE NOT EXISTS (SELECT 1 FROM code WHERE ccode = ?)"),
        {QString::fromLatin1(c), QString::fromLatin1(c), QString::fromLatin1(c)});
  DbTransaction tx(conn);
  const QString sql = QStringLiteral(
      "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, cbill, cdigest, "
      "ccode, md, mc) VALUES (0, 3, '记', 1, ?, ?, '2026-03-15', 1, 'maker', '购买办公用品', ?, ?, ?)");
  for (int no = 1; no <= kVouchers; ++no) {
    const qint64 a = 1000000 + no;
    conn.Execute(sql, {no, 1, QStringLiteral("1001"), a, 0});
    conn.Execute(sql, {no, 2, QStringLiteral("6001"), 0, a});
  }
  tx.Commit();
}

const char* gEngine = "";

void Line(const char* name, qint64 value, qint64 baseline, const char* plan) {
  std::printf("%s%s %lld ms baseline %lld ms ratio %.2f | load %s | plan: %s\n", name, gEngine,
              static_cast<long long>(value), static_cast<long long>(baseline),
              baseline > 0 ? double(value) / double(baseline) : 0.0, qPrintable(bench::LoadAverage()), plan);
  std::fflush(stdout);
}

// The batch audit of `list` against the audit by hand (and, as the extra
// line, one raw UPDATE of the same rows), each undone afterwards. Every
// side runs three times and the best of each counts, so that a busy
// machine weighs on none. False when the audit failed.
bool AuditFigures(DbConnection& conn, const QList<VouchListRow>& list, const char* name,
                  const char* extraName) {
  QElapsedTimer t;
  qint64 updateMs = 0, batchMs = 0, byHandMs = 0;
  AuditEnv env(conn);
  SilentReporter quiet;
  VoucherReview review(env, quiet, QStringLiteral("GL0204"));
  for (int round = 0; round < 3; ++round) {
    t.restart();
    {
      DbTransaction tx(conn);
      conn.Execute(
          QStringLiteral("UPDATE GL_accvouch SET ccheck = 'auditor' WHERE iperiod = 3 AND ibook = 0"));
      tx.Commit();
    }
    const qint64 u = std::max<qint64>(1, t.elapsed());
    updateMs = round == 0 ? u : std::min(updateMs, u);
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL"));
    t.restart();
    {
      DbTransaction tx(conn);
      for (const VouchListRow& v : list) {
        conn.Execute(
            QStringLiteral("INSERT INTO gl_mvcontrol (iperiod, csign, ino_id, cauth, cuser, cmachine) "
                           "VALUES (3, '记', ?, 'GL0204', 'auditor', 'bench')"),
            {v.ino_id});
      }
      int audited = 0;
      for (const VouchListRow& v : list) {
        auto lines =
            conn.OpenRecordset(QStringLiteral("SELECT md, mc, ccheck, cbill, iflag FROM GL_accvouch WHERE "
                                              "iperiod = 3 AND isignseq = ? AND ino_id = ? AND ibook = 0"),
                               dbOpenForwardOnly, {v.isignseq, v.ino_id});
        qint64 debit = 0, credit = 0;
        for (; !lines->Eof(); lines->MoveNext()) {
          debit += lines->Fields(0).toLongLong();
          credit += lines->Fields(1).toLongLong();
        }
        if (debit != credit) continue;
        audited +=
            conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = 'auditor' WHERE iperiod = 3 AND "
                                        "isignseq = ? AND ino_id = ? AND ibook = 0 AND ccheck IS NULL AND "
                                        "iflag IS NULL"),
                         {v.isignseq, v.ino_id}) > 0;
      }
      conn.Execute(QStringLiteral("DELETE FROM gl_mvcontrol WHERE cmachine = 'bench'"));
      tx.Commit();
      if (audited != kVouchers) std::fprintf(stderr, "audited by hand %d of %d\n", audited, kVouchers);
    }
    const qint64 h = std::max<qint64>(1, t.elapsed());
    byHandMs = round == 0 ? h : std::min(byHandMs, h);
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL"));
    t.restart();
    const VoucherReview::Batch b = review.BatchAudit(list);
    const qint64 m = t.elapsed();
    batchMs = round == 0 ? m : std::min(batchMs, m);
    if (b.succeeded != kVouchers) {
      std::fprintf(stderr, "batch audited %d of %d (%s)\n", b.succeeded, kVouchers,
                   qPrintable(b.rows.value(0)));
      return false;
    }
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ccheck = NULL"));
  }
  Line(name, batchMs, byHandMs, "best of 3 rounds each");
  Line(extraName, batchMs, updateMs, "best of 3 rounds each");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString server = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QTemporaryDir dir;
  DbConnection conn;
  QString text = QStringLiteral("QSQLITE:") + dir.path() + QStringLiteral("/acc.sqlite");
  if (!server.isEmpty()) {
    gEngine = "_server";
    text = DbConnection::WithDatabase(server, QStringLiteral("glbench_review"));
    DbConnection::DropDatabase(text);
    DbConnection::CreateDatabase(text);
  }
  conn.Open(text);
  Fill(conn, !server.isEmpty());
  VouchQueryCond cond;
  cond.month = 3;
  // A server plans the chunks' guarded updates by the table's statistics;
  // a month just written (a batch audit right after a large import) has
  // none until the server's own analysis comes round. The audit is
  // measured there first as it meets such a month, then on the month
  // analysed, as every other figure is.
  if (!server.isEmpty()) {
    if (!AuditFigures(conn, VoucherQuery::Search(conn, cond), "review_batch_audit_20000_unanalysed",
                      "review_batch_audit_20000_unanalysed_vs_one_update_extra"))
      return 1;
    conn.Execute(QStringLiteral("ANALYZE"));
  }

  QElapsedTimer t;
  // Baseline: every line of the month read through the kit, the totals of
  // each voucher summed and its first line kept, as the list must show them.
  t.start();
  int vouchers = 0;
  {
    auto rs = conn.OpenRecordset(
        QStringLiteral(
            "SELECT md, mc, iperiod, isignseq, ino_id, inid, ibook, csign, dbill_date, cdigest, cbill, "
            "ccheck, ccashier, cbook, coutsysname, iflag FROM GL_accvouch WHERE iperiod = 3 AND ibook = 0 "
            "ORDER BY iperiod, isignseq, ino_id, inid"),
        dbOpenForwardOnly);
    qint64 debit = 0, credit = 0, lastNo = -1;
    QString digest;
    for (; !rs->Eof(); rs->MoveNext()) {
      const qint64 no = rs->Fields(4).toLongLong();
      if (no != lastNo) {
        ++vouchers;
        lastNo = no;
        debit = credit = 0;
        digest = rs->Fields(9).toString();
      }
      debit += rs->Fields(0).toLongLong();
      credit += rs->Fields(1).toLongLong();
    }
    if (debit != credit || digest.isEmpty()) std::fprintf(stderr, "the last voucher read does not balance\n");
  }
  const qint64 fullMs = std::max<qint64>(1, t.elapsed());
  // The easier baseline of earlier runs: the first lines alone.
  t.restart();
  int raw = 0;
  {
    auto rs = conn.OpenRecordset(QStringLiteral(
        "SELECT md, mc, iperiod, isignseq, ino_id, ibook, csign, dbill_date, cdigest, cbill, ccheck, ccashier, "
        "cbook, coutsysname, iflag FROM GL_accvouch WHERE iperiod = 3 AND ibook = 0 AND inid = 1 ORDER BY "
        "iperiod, isignseq, ino_id"));
    for (; !rs->Eof(); rs->MoveNext()) ++raw;
  }
  const qint64 rawMs = std::max<qint64>(1, t.elapsed());
  t.restart();
  const QList<VouchListRow> list = VoucherQuery::Search(conn, cond);
  const qint64 listMs = t.elapsed();
  if (list.size() != kVouchers || raw != kVouchers || vouchers != kVouchers) {
    std::fprintf(stderr, "list holds %lld vouchers, raw %d, %d\n", static_cast<long long>(list.size()), raw,
                 vouchers);
    return 1;
  }
  Line("review_list_fill_20000", listMs, fullMs, "one search vs every line read and summed, once each");
  Line("review_list_fill_20000_vs_first_lines_extra", listMs, rawMs, "one search vs the first lines read");

  if (!AuditFigures(conn, list, "review_batch_audit_20000", "review_batch_audit_20000_vs_one_update_extra"))
    return 1;
  conn.Close();
  if (!server.isEmpty()) DbConnection::DropDatabase(text);  // the bench's database goes with it
  return 0;
}
