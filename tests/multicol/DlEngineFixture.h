// A small account set for the multi-column ledgers, on either engine: an
// expense account with sub-accounts (one of them a parent), goods with a
// unit and a currency, production costs by project, and the test set's
// departments and persons; vouchers written into GL_accvouch and posted by
// the posting engine, so that the ledgers read real balances.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>

#include "multicol/DlEngine.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "support/TestAccountSet.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace dltest {

// One voucher line; amounts in fen.
struct Line {
  QString code;
  qint64 debitFen = 0, creditFen = 0;
  qint64 fgnFen = 0;  // foreign amount on the line's side
  double qty = 0;     // quantity on the line's side
  double rate = 0;
  QString digest = QStringLiteral("摘要");
  QString dept, person, itemClass, item;
  QString settle, billNo;
  QString customer, supplier;
};

// A column of a definition as the definition window stores it.
struct DefColumn {
  QString code, name;
  bool debit = true;
  bool single = true;
  int out = 0;
};

class DlTest : public EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }

  // A voucher of `period` on day `day`, audited and not yet posted.
  void Voucher(int period, const QString& sign, int day, const QList<Line>& lines);
  // An opening detail line of period 0 (posted).
  void OpeningLine(const Line& line);
  // The year's opening of an account (a leaf), all twelve balance rows.
  void Opening(const QString& code, const QString& dir, qint64 fen, qint64 fgnFen = 0, double qty = 0);
  // The year's opening of an auxiliary key, all twelve rows of GL_accass.
  void KeyOpening(const Line& key, const QString& dir, qint64 fen);
  // Posts months 1 to `last` with the posting engine and closes them;
  // `partners`: the ledger keeps the customer and supplier balances too.
  void PostThrough(int last, bool partners = false);
  // A definition in GL_bmulti.
  void Define(const QString& name, const QString& account, bool inFront, bool balance, bool debitAnalysis,
              const QList<DefColumn>& cols);

  // Builds the columns, lays out the grid and runs; the rows as text, one
  // a line, each row's cells joined by "|" with the empty cells at its end
  // left out.
  QString Run(basDLZ::DlLedger& ledger, const basDLZ::DlQuery& q, books::BookResult* result = nullptr);
  static QString RowsText(const basDLZ::DlLedger& ledger);

  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  RecordingReporter reporter_;
};

}  // namespace dltest
