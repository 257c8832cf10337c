// The ledger environment of the voucher benchmarks: every look-up answers at
// once, so a run measures the engine and the database, not the archives.
// Numbers and voucher locks are left to each benchmark.
#pragma once

#include <QDate>

#include "outside/DbConnection.h"
#include "voucher/VoucherEnv.h"

class BenchVoucherEnv : public VoucherEnv {
 public:
  explicit BenchVoucherEnv(DbConnection& c, const QString& user = QStringLiteral("bench")) : conn_(c), user_(user) {}
  DbConnection& Conn() override { return conn_; }
  QString UserName() const override { return user_; }
  bool IsMaster() const override { return true; }
  QString MachineName() const override { return QStringLiteral("BENCH"); }
  VoucherOptions Options() const override { return {}; }
  QDate StartDate() const override { return QDate(2026, 1, 1); }
  QDate PeriodDate(int i, int w) const override {
    return w ? QDate(2026, i + 1, 1).addMonths(1).addDays(-1) : QDate(2026, i + 1, 1);
  }
  bool Closed(int) const override { return false; }
  int GetPeriod(const QDate& d) const override { return d.month(); }
  QString FindKm(const QString& t) const override { return t; }
  bool GetKmInfo(const QString& code, VoucherAccount& a) const override {
    a.Code = code;
    a.Name = code;
    return true;
  }
  int GradeLen(int g) const override { return 4 + 2 * g; }
  QStringList GetUpperCodes(const QString& c) const override { return {c}; }
  bool IsValidPzlb(const QString&) const override { return true; }
  VoucherType GetPzlbInfo(const QString&) const override { return {QStringLiteral("记账凭证"), 1, 0}; }
  bool IsValidJsfs(const QString&) const override { return true; }
  bool IsChequeJsfs(const QString&) const override { return false; }
  QString FindBm(const QString& c) const override { return c; }
  bool BmIsEnd(const QString&) const override { return true; }
  QString BmName(const QString& c) const override { return c; }
  QString FindGr(const QString& c, const QString&) const override { return c; }
  QString FindXm(const QString&, const QString& c) const override { return c; }
  bool XmSettled(const QString&, const QString&) const override { return false; }
  QString FindCus(const QString& c) const override { return c; }
  QString FindVen(const QString& c) const override { return c; }
  QString GetSysName(const QString& s) const override { return s; }
  QString GetFuncName(const QString& f) const override { return f; }
  VoucherBalance GetBalance(const QString&, int, const QString&, const QString&, const QString&, const QString&,
                            const QString&) override {
    return {};
  }
  Money SumDebit(const QString&, int, const QString&, const QString&, const QString&) override { return {}; }

 protected:
  DbConnection& conn_;
  QString user_;
};
