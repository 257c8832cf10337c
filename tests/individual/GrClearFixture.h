// Posted lines of individual current accounts for the clearing and dunning
// tests: 122101 备用金 (home currency), 122103 外币借款 (in 美元), persons
// 001 张三 of 行政部 and 002 李四 of 财务部, lines written straight into
// GL_accvouch as posting leaves them.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QString>
#include <memory>
#include <ostream>

#include "outside/LedgerEnv.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// One posted line; amounts in fen, the foreign amount on the line's side.
struct GrLine {
  QString code = QStringLiteral("122101");
  int period = 1;
  int day = 10;
  qint64 debitFen = 0, creditFen = 0;
  QString person = QStringLiteral("001");
  QString bill;  // cn_id
  qint64 fgnFen = 0;
  QString digest = QStringLiteral("借款");
  int mark = 0;   // iflagperson, 0 = NULL
  int ibook = 1;  // 0 = not yet posted
  int iflag = 0;  // 0 = NULL, 1 void, 2 in error
  QString sign = QStringLiteral("付");
};

class GrClearFixture : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env();
  // Another station's environment on the same account set.
  LedgerEnv& Second();

  // Inserts the line (voucher number next of its type and period; a line of
  // period 0 is dated in the year before); answers its i_id.
  qint64 Line(const GrLine& l);
  // iflagperson of a line, 0 for NULL.
  int MarkOf(qint64 id);
  // "id:mark" of every line with a person, in id order.
  QString Marks();

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_, second_;
};
