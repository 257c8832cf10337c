// 部门多栏明细账: one department's lines on the sub-accounts of a parent
// account, one analysis column per sub-account, from the multi-column
// engine keyed by department; with the person's book (个人多栏明细账) one
// person's lines the same way. Another department (person) of the title
// pane's box reloads; 查询 shows the condition window again and reloads even
// for the same key; 凭证 (or a double click) opens the voucher of a line;
// 摘要 chooses the summary items of the next fill.
#pragma once

#include <QPointer>
#include <functional>

#include "dept/DeptMulti.h"
#include "dept/ui/frmKeyedDlmx.h"

class frmBmDlCond;
class QComboBox;

class frmBmDlmx : public frmKeyedDlmx {
  Q_OBJECT

 public:
  explicit frmBmDlmx(LedgerEnv& env, frmBmDlCond* dialog = nullptr, QWidget* parent = nullptr,
                     const DeptMulti::DlBook& book = DeptMulti::DeptBook());
  ~frmBmDlmx() override;

  // Builds the columns of `c`, lays out the grid and fills it; false (nothing
  // done) while a fill runs.
  bool Load(const DeptMulti::DlCond& c);
  // The department step of the title pane's box (the person's in the
  // person's book).
  void SelectDept(const QString& code);
  const DeptMulti::DlBook& Book() const { return book_; }
  const DeptMulti::DlCond& Cond() const { return cond_; }
  QComboBox* DeptBox() const { return cboDept_; }
  frmBmDlCond* Dialog();
  // How the window makes its condition window when it has none (a drill
  // opened it): the department's by default.
  void SetDialogMaker(std::function<frmBmDlCond*(LedgerEnv& env, QWidget* owner)> make) {
    makeDialog_ = std::move(make);
  }

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  basDLZ::DlQuery FillQuery() const override { return DeptMulti::Query(cond_); }
  void EnablePickers(bool on) override;
  QString PrintAccount() const override { return cond_.account; }
  QString PrintDept() const override { return ByPerson() ? cond_.dept.name : cond_.dept.code; }
  QString PrintPerson() const override { return cond_.person.name; }

 private:
  bool ByPerson() const { return book_.mode == basDLZ::DlMode::Person; }
  // The person's book lists the persons of the condition's department.
  void FillPicker();
  DeptMulti::DlBook book_;
  QComboBox* cboDept_ = nullptr;
  QLabel* lblKm_ = nullptr;
  QPointer<frmBmDlCond> dialog_;
  std::function<frmBmDlCond*(LedgerEnv& env, QWidget* owner)> makeDialog_;
  DeptMulti::DlCond cond_;
};
