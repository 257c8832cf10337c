// 部门多栏明细账: one department's lines on the sub-accounts of a parent
// account, one analysis column per sub-account, from the multi-column
// engine keyed by department. Another department of the title pane's box
// reloads; 查询 shows the condition window again and reloads even for the
// same department; 凭证 (or a double click) opens the voucher of a line;
// 摘要 chooses the summary items of the next fill.
#pragma once

#include <QPointer>

#include "dept/DeptMulti.h"
#include "dept/ui/frmKeyedDlmx.h"

class frmBmDlCond;
class QComboBox;

class frmBmDlmx : public frmKeyedDlmx {
  Q_OBJECT

 public:
  explicit frmBmDlmx(LedgerEnv& env, frmBmDlCond* dialog = nullptr, QWidget* parent = nullptr);
  ~frmBmDlmx() override;

  // Builds the columns of `c`, lays out the grid and fills it; false (nothing
  // done) while a fill runs.
  bool Load(const DeptMulti::DlCond& c);
  // The department step of the title pane's box.
  void SelectDept(const QString& code);
  const DeptMulti::DlCond& Cond() const { return cond_; }
  QComboBox* DeptBox() const { return cboDept_; }
  frmBmDlCond* Dialog();

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  basDLZ::DlQuery FillQuery() const override { return DeptMulti::Query(cond_); }
  void EnablePickers(bool on) override;
  QString PrintAccount() const override { return cond_.account; }
  QString PrintDept() const override { return cond_.dept.code; }

 private:
  QComboBox* cboDept_ = nullptr;
  QLabel* lblKm_ = nullptr;
  QPointer<frmBmDlCond> dialog_;
  DeptMulti::DlCond cond_;
};
