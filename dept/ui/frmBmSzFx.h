// The department income and expense analysis window (部门收支分析): the rows
// of the analysis in three tabs, 全部, 收入科目 and 费用科目, each a grid under
// a two-row header (合计 and one group per chosen department), on the
// statistics frame. The condition wizard opens it and starts the analysis;
// the window holds the wizard (and with it the function "GL1104") until it
// closes.
#pragma once

#include <QStringList>

#include "books/ui/KeyedStatsWindow.h"
#include "dept/DeptIncome.h"

class QTabWidget;
class frmBmSzCon;

class frmBmSzFx : public books::KeyedStatsWindow {
  Q_OBJECT
 public:
  explicit frmBmSzFx(LedgerEnv& env, QWidget* parent = nullptr);

  // The wizard whose choices the window analyses; the window deletes it when
  // it closes, which gives its function back.
  void SetWizard(frmBmSzCon* wizard);
  frmBmSzCon* Wizard() const;
  // The analysis of the wizard's choices, as its finish step runs it.
  void LoadBmSzFxTable();
  // The analysis of a condition; deptTexts are the chosen departments' item
  // texts ("code name"), dateText the month line. False when it failed (said,
  // and the window marked incomplete) or found no department.
  bool Load(const dept::IncomeCondition& cond, const QStringList& deptTexts, const QString& dateText);

  QTabWidget* SSTab1() const { return tabs_; }

  // ---- state, for the dialogs and tests ----
  const dept::IncomeAnalysis& Analysis() const { return analysis_; }
  QTableView* MsGrid1(int tab) const { return grids_[static_cast<size_t>(tab)].view; }
  const bmszfx::Model& GridModel(int tab) const { return *grids_[static_cast<size_t>(tab)].model; }
  bmszfx::Header& HeaderOf(int tab) const { return *grids_[static_cast<size_t>(tab)].header; }
  int BmNum() const { return bmNum_; }

 protected:
  void FillGrids() override;
  int CurrentGrid() const override;

 private:
  dept::IncomeAnalysis analysis_;
  int bmNum_ = 0;
  QTabWidget* tabs_ = nullptr;
};
