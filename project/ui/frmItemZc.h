// 项目资产明细表: the asset details of the construction projects line by
// line over the fiscal years, with 小计, 合计 and 资产总计 rows, in yuan. A
// double click opens a line's voucher of the current year; 查询 shows the
// condition dialog again. The window owns the dialog.
#pragma once

#include "project/XmZjItemZc.h"
#include "project/ui/XmZjReport.h"

class frmItemZCCon;

class frmItemZc : public XmZjReport {
  Q_OBJECT
 public:
  frmItemZc(LedgerEnv& env, frmItemZCCon* dialog, QWidget* parent = nullptr);
  ~frmItemZc() override;

  // Builds the table of the condition; false when it failed or was stopped
  // (said, and the window marked incomplete).
  bool Load(const project::ItemZcCond& cond);
  void LoadData();
  const project::ItemZcTable& Table() const { return table_; }
  frmItemZCCon* Dialog() const { return dialog_; }

 public slots:
  void rSearch() override;
  void rDrillPZ();

 protected:
  int OutType(int col) const override;

 private:
  void InitItemZcGrid();
  // The table row behind a grid row, null for a heading.
  const project::ItemZcRow* RowAt(int gridRow) const;

  frmItemZCCon* dialog_;
  project::ItemZcTable table_;
};
