// 在建工程项目开支情况表: the report grid under its two heading rows (the
// GL_ViewItem titles over their sub-titles), in 万元; 查询 shows the
// condition dialog again, whose 确定 computes anew. The window owns the
// dialog.
#pragma once

#include "project/XmZjViewItem.h"
#include "project/ui/XmZjReport.h"

class frmViewItemCon;

class frmViewItem : public XmZjReport {
  Q_OBJECT
 public:
  frmViewItem(LedgerEnv& env, frmViewItemCon* dialog, QWidget* parent = nullptr);
  ~frmViewItem() override;

  // Computes the condition and fills the grid; false when it failed or was
  // stopped (said, and the window marked incomplete).
  bool Load(const project::ViewItemCond& cond);
  void LoadData();
  const project::ViewItemTable& Table() const { return table_; }
  frmViewItemCon* Dialog() const { return dialog_; }

 public slots:
  void rSearch() override;

 protected:
  int OutType(int col) const override { return col < 2 ? 10 : 5; }

 private:
  void InitViewItemGrid(const project::ViewItemLayout& layout);

  frmViewItemCon* dialog_;
  project::ViewItemTable table_;
};
