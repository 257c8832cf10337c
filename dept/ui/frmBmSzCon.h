// The condition wizard of the income and expense analysis (部门收支分析条件):
// three pages for the accounts, the departments and the months. Its finish
// opens the analysis window over it and starts the analysis; it then stays,
// hidden, until that window closes. It holds the function it was opened
// with and gives it back when it goes.
#pragma once

#include <QStringList>

#include "books/ui/KeyedStatsWizard.h"
#include "dept/DeptIncome.h"
#include "dept/DeptIncomeWizard.h"

class CtlSelList;

class frmBmSzCon : public books::KeyedStatsWizard {
  Q_OBJECT
 public:
  // funcId: the function taken for the wizard ("" when none).
  frmBmSzCon(LedgerEnv& env, const QString& funcId, QWidget* parent = nullptr);

  // Fills the two lists (saying when one has nothing to offer).
  void FillLists();
  void cmdNextStep_Click();
  void cmdPreStep_Click();
  dept::IncomePage Page() const { return static_cast<dept::IncomePage>(PageIndex()); }

  // What the analysis reads.
  dept::IncomeCondition Condition() const;
  QStringList DeptTexts() const;

  int MeUsedFlag = 0;
  CtlSelList* CtlSelList1;
  CtlSelList* CtlSelList2;
  QPushButton* cmdCancel;
};
