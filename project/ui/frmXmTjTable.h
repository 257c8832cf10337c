// The project statistics window (项目统计表): the table of the wizard's
// choices in one grid under a two-row header (合计 and one group per chosen
// account), on the statistics frame. The wizard opens it and starts the
// computation; the window holds the wizard (and with it the function) until
// it closes.
#pragma once

#include "books/ui/KeyedStatsWindow.h"
#include "project/XmTjTable.h"

class frmXmTjCon;

class frmXmTjTable : public books::KeyedStatsWindow {
  Q_OBJECT
 public:
  explicit frmXmTjTable(LedgerEnv& env, QWidget* parent = nullptr);

  // The wizard whose choices the window shows; the window deletes it when
  // it goes, which gives its function back.
  void SetWizard(frmXmTjCon* wizard);
  frmXmTjCon* Wizard() const;
  // The computation of the wizard's choices, as its finish step runs it.
  void LoadXmTjTable();
  // The computation of a condition; false when it failed (said, and the
  // window marked incomplete).
  bool Load(const project::XmTjCond& cond, const QString& dateText);

  const project::XmTjTable& Table() const { return table_; }
  QTableView* GrdXMTJ() const { return grids_.front().view; }
  const bmszfx::Model& GridModel() const { return *grids_.front().model; }
  bmszfx::Header& HeaderOf() const { return *grids_.front().header; }

 protected:
  void FillGrids() override;

 private:
  void InitGrdXMTJ();
  project::XmTjTable table_;
};
