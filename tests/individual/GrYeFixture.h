// A small year of individual balances for the individual balance tables and
// launchers, on either engine: the shared test account set with a second
// and a third person account under 1221 (the third without data), a
// department with a sub-department (销售部) and two more persons (赵六 of 财务部 without data), balance rows
// of (account, department, person) written month by month from an opening and the months' movements with the
// account balances summed from them, lines, and the supervisor's ledger environment on 15 March.
#pragma once

#include <gtest/gtest.h>

#include <QMap>
#include <QPair>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "outside/LedgerEnv.h"
#include "printctl/IPrintUi.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

// The print control's windows answered at once: print, no preview window,
// messages kept.
class NoPrintDialogs : public IPrintUi {
 public:
  QStringList messages;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override { return 0; }
  void Message(const QString&, const QString& text, Icon) override { messages << text; }
  bool AskYesNo(const QString&, const QString&) override { return true; }
  bool ChooseExportFile(const QStringList&, QString&, int&) override { return false; }
  bool AskTableName(const QString&, QString&) override { return false; }
};

class GrYeFixture : public EngineTest {
 protected:
  // Movements of a month: debit and credit in fen.
  using Moves = QMap<int, QPair<qint64, qint64>>;

  void SetUp() override;
  void TearDown() override;

  DbConnection& conn() { return set_->acc(); }
  LedgerEnv& Env() { return *env_; }

  // The twelve balance rows of one (account, department, person): the
  // opening (fen, debit positive) carried through the months' movements.
  void Balances(const QString& code, const QString& dept, const QString& person, qint64 openingFen,
                const Moves& moves);
  // The account balance rows of GL_accsum summed from the Balances so far.
  void WriteAccountSums();
  // A valid voucher line of a person, posted or not.
  void Line(const QString& code, const QString& dept, const QString& person, int period, qint64 debitFen,
            qint64 creditFen, bool posted = false);
  // The fixture year: see GrYeFixture.cpp.
  void FixtureYear();

  std::optional<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;

 private:
  // (code, period) -> debit, credit, opening, closing in fen.
  QMap<QPair<QString, int>, std::array<qint64, 4>> sums_;
  int lineNo_ = 0;
};
