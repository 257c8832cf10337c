// Vouchers for the query and review tests, written straight into the tables
// with the columns the search and the review commands read.
#pragma once

#include <QVariantMap>

#include "VoucherFixture.h"
#include "outside/DbRecordset.h"
#include "outside/VoucherLocks.h"

// A ledger environment whose voucher lock is the lock row of its own session
// (named after the station), so two environments over one file contend as
// two stations do.
class StationEnv : public FakeEnv {
 public:
  StationEnv(DbConnection& conn, const QString& station) : FakeEnv(conn), conn_(conn) { machine = station; }
  bool LockVouch(int period, const QString& type, const QString& no, const QString& funcId,
                 const QString&) override {
    return VoucherLocks::Lock(conn_, {period, type, no, {}}, {machine, funcId, user, machine}) ==
           VoucherLocks::LockResult::Taken;
  }
  void LockVouchNo(int period, const QString& type, const QString& no, bool, const QString&) override {
    VoucherLocks::Unlock(conn_, {period, type, no, {}}, machine);
  }
  QList<int> LockVouchers(int period, const QString& type, const QList<int>& numbers,
                          const QString& funcId) override {
    return VoucherLocks::LockMany(conn_, period, type, numbers, {machine, funcId, user, machine});
  }
  void UnlockVouchers(int period, const QString& type, const QList<int>& numbers) override {
    VoucherLocks::UnlockMany(conn_, period, type, numbers, machine);
  }

 private:
  DbConnection& conn_;
};

class ReviewTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    conn_.ExecuteScript(QStringLiteral(
        "UPDATE code SET bcash = 1 WHERE ccode = '1001';"
        "UPDATE code SET bbank = 1 WHERE ccode = '1002';"
        "INSERT INTO code (ccode, ccode_name, igrade, cexch_name, cmeasure) VALUES"
        " ('1122_01', '美元户', 2, '美元', NULL), ('1405%1', '钢材', 2, NULL, '吨');"
        "INSERT INTO GL_msysname (sysID, sysname) VALUES ('AR', '应收系统')"));
  }

  // One line of voucher 记-`no` of `period`; `cols` overrides any column.
  void Line(int period, int no, int inid, const QString& code, double md, double mc,
            const QVariantMap& cols = {}) {
    QVariantMap c{{QStringLiteral("ibook"), 0},
                  {QStringLiteral("iperiod"), period},
                  {QStringLiteral("csign"), QStringLiteral("记")},
                  {QStringLiteral("isignseq"), 1},
                  {QStringLiteral("ino_id"), no},
                  {QStringLiteral("inid"), inid},
                  {QStringLiteral("dbill_date"), QStringLiteral("2026-%1-10").arg(period, 2, 10, QLatin1Char('0'))},
                  {QStringLiteral("cbill"), QStringLiteral("maker")},
                  {QStringLiteral("cdigest"), QStringLiteral("摘要")},
                  {QStringLiteral("ccode"), code},
                  {QStringLiteral("md"), Yuan(md).ToDb()},
                  {QStringLiteral("mc"), Yuan(mc).ToDb()}};
    for (auto it = cols.begin(); it != cols.end(); ++it) c.insert(it.key(), it.value());
    QStringList names, marks;
    QVariantList values;
    for (auto it = c.begin(); it != c.end(); ++it) {
      names << it.key();
      marks << QStringLiteral("?");
      values << it.value();
    }
    conn_.Execute(QStringLiteral("INSERT INTO GL_accvouch (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                  values);
  }
  // A balanced two-line voucher (cash debit, income credit).
  void Voucher2(int period, int no, const QVariantMap& head = {}) {
    Line(period, no, 1, QStringLiteral("1001"), 100, 0, head);
    Line(period, no, 2, QStringLiteral("6001"), 0, 100, head);
  }
  QVariant Stored(int period, int no, const QString& column) {
    return conn_.Scalar(QStringLiteral("SELECT %1 FROM GL_accvouch WHERE iperiod = ? AND ino_id = ? AND inid = 1")
                            .arg(column),
                        {period, no});
  }
  void SetStored(int period, int no, const QString& assignment) {
    conn_.Execute(QStringLiteral("UPDATE GL_accvouch SET %1 WHERE iperiod = ? AND ino_id = ?").arg(assignment),
                  {period, no});
  }
};

// The same fixture on SQLite and on the PostgreSQL test server (TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, <subclass>, kTestEngines, TestEngineName)).
class ReviewEngineTest : public ReviewTest, public EngineParam {
 protected:
  TestEngine Engine() const override { return GetParam(); }
};
