// The ledger environment of the voucher benchmarks: every look-up answers at
// once, so a run measures the engine and the database, not the archives.
// NumberedVoucherEnv numbers from the stored lines and locks at once;
// PrintMessages prints what an operator would have been told.
#pragma once

#include <QDate>
#include <cstdio>
#include <memory>

#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"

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

// Numbers from the stored lines, as the ledger environment takes them;
// voucher locks answer at once.
class NumberedVoucherEnv : public BenchVoucherEnv {
 public:
  using BenchVoucherEnv::BenchVoucherEnv;
  int GetNewVouchNo(int p, const QString& s, bool, const QString&) override {
    return conn_
        .Scalar(QStringLiteral(
                    "SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 AND "
                    "iperiod = ? AND csign = ?"),
                {p, s})
        .toInt();
  }
  bool LockVouch(int, const QString&, const QString&, const QString&, const QString&) override {
    return true;
  }
  void LockVouchNo(int, const QString&, const QString&, bool, const QString&) override {}
};

// A bench run must store everything and not stop at a question: every
// message is printed on stderr (after `prefix`), every question answered
// yes.
class PrintReporter : public SilentReporter {
 public:
  explicit PrintReporter(const char* prefix = "") : prefix_(prefix) {}
  void Show(Icon, const QString&, const QString& text) override {
    std::fprintf(stderr, "%s%s\n", prefix_, qPrintable(text));
  }
  bool Ask(const QString&, const QString&) override { return true; }

 private:
  const char* prefix_;
};

class PrintMessages : public VoucherMessages {
 public:
  explicit PrintMessages(const char* prefix = "")
      : VoucherMessages(std::make_unique<PrintReporter>(prefix)) {}
};
