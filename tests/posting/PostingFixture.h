// A small account set with vouchers written straight into GL_accvouch, so
// that posting, its undo and the summaries are tested on exact lines.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QVariant>
#include <ostream>
#include <memory>

#include "support/TestAccountSet.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "posting/Posting.h"

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// One voucher line; amounts in yuan for readability.
struct Line {
  QString code;
  double md = 0, mc = 0;
  double mdF = 0, mcF = 0;
  double ndS = 0, ncS = 0;
  QString dept, person, cus, sup, itemClass, item;
  QString digest = QStringLiteral("摘要");
};

// The state of a voucher as review left it.
struct VoucherState {
  bool audited = true;
  bool signedByCashier = true;
  int iflag = 0;  // 0 normal, 1 void, 2 error
};

inline Money Yuan(double y) { return Money::FromDouble(y, 2); }

// Writes an unposted voucher straight into GL_accvouch; answers its number.
// Numbers follow per type and month.
int InsertVoucher(DbConnection& conn, int period, const QString& sign, const QList<Line>& lines,
                  VoucherState state = {}, const QString& maker = QStringLiteral("王会计"), int docs = 1,
                  const QString& date = {});

class PostingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  // The engine the account set lives on (PostingEngineTest: each in turn).
  virtual TestEngine Engine() const { return TestEngine::Sqlite; }

  void TearDown() override {
    env_.reset();
    set_.reset();
  }

  DbConnection& conn() { return set_->acc(); }
  // A ledger environment of the supervisor on the account set (login in month 1).
  LedgerEnv& Env();

  // Writes a voucher; answers its number. Numbers follow per type and month.
  int AddVoucher(int period, const QString& sign, const QList<Line>& lines, VoucherState state = {},
                 const QString& maker = QStringLiteral("王会计"), int docs = 1, const QString& date = {});
  // Opening balance of an account (or an auxiliary key) for the whole year,
  // written as its twelve rows, balanced month after month.
  void SetOpening(const QString& code, const QString& dir, double amount, double foreign = 0, double qty = 0);
  void CloseMonth(int period, bool closed = true);

  jiz::PostResult Post(int period = 1, const QList<jiz::TypeRange>& ranges = {});
  jiz::UnpostResult Undo(int period, jiz::UnpostMode mode);

  // One balance row as text: "dir mb | md mc | dir me | mb_f md_f mc_f me_f | nb_s nd_s nc_s ne_s".
  QString AccsumRow(const QString& code, int period);
  QString AccassRow(const QString& code, int period, const QString& dept, const QString& person,
                    const QString& cus, const QString& sup, const QString& itemClass, const QString& item);
  // Every balance row of both tables and the posting marks, for before/after comparisons.
  QString Snapshot();

  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
  RecordingReporter reporter_;
  jiz::PostRequest request_;
};

// The same fixture on SQLite and on the PostgreSQL test server (TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, <subclass>, kTestEngines, TestEngineName)).
class PostingEngineTest : public PostingTest, public EngineParam {
 protected:
  TestEngine Engine() const override { return GetParam(); }
};
