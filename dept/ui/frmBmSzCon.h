// The condition wizard of the income and expense analysis (部门收支分析条件):
// three pages for the accounts, the departments and the months. Its finish
// opens the analysis window over it and starts the analysis; it then stays,
// hidden, until that window closes. It holds the function it was opened
// with and gives it back when it goes.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "dept/DeptIncome.h"
#include "dept/DeptIncomeWizard.h"

class CtlSelList;
class EngineReporter;
class LedgerEnv;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
namespace statswnd {
class StepList;
}

class frmBmSzCon : public QDialog {
  Q_OBJECT
 public:
  // funcId: the function taken for the wizard ("" when none); release gives
  // it back (by default through the program's task gate).
  frmBmSzCon(LedgerEnv& env, const QString& funcId, QWidget* parent = nullptr);
  ~frmBmSzCon() override;
  void SetRelease(std::function<void(const QString&)> release) { release_ = std::move(release); }
  void SetReporter(EngineReporter* r) { reporter_ = r; }
  EngineReporter& Reporter();

  // Fills the two lists (saying when one has nothing to offer).
  void FillLists();
  void cmdNextStep_Click();
  void cmdPreStep_Click();
  dept::IncomePage Page() const { return page_; }
  // Whether the finish step has been reached (the window may open).
  bool Finished() const { return finished_; }

  // What the analysis reads.
  dept::IncomeCondition Condition() const;
  QStringList DeptTexts() const;
  QString DateText() const;

  int MeUsedFlag = 0;
  CtlSelList* CtlSelList1;
  CtlSelList* CtlSelList2;
  QComboBox* cboMonthStart;
  QComboBox* cboMonthEnd;
  QPushButton* cmdPreStep;
  QPushButton* cmdNextStep;
  QPushButton* cmdCancel;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowPage(dept::IncomePage page);
  LedgerEnv& env_;
  QString funcId_;
  std::function<void(const QString&)> release_;
  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> ownReporter_;
  dept::IncomePage page_ = dept::IncomePage::Accounts;
  bool finished_ = false;
  QStackedWidget* pages_;
  statswnd::StepList* steps_;
};
