// 个人往来__三栏式余额表: one account, one department and one person month
// by month through the login year (the opening, each month's total and its
// year-to-date total) on the department frame; another account of the
// window's list reloads; 明细 opens the three-column individual detail
// ledger of the month of the current row.
#pragma once

#include <QPointer>
#include <vector>

#include "books/BookRow.h"
#include "dept/ui/frmBmZZCommon.h"
#include "individual/GrYe.h"

class frmGrYeCond;
class frmGrYePickers;
class QComboBox;

class frmGrSlYe : public frmBmZZCommon {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询; one is made when null.
  explicit frmGrSlYe(LedgerEnv& env, frmGrYeCond* dialog = nullptr, QWidget* parent = nullptr);
  ~frmGrSlYe() override;

  // Loads the months of `c` (the dialog's 确认 and the drills); false while
  // a fill runs.
  bool Load(const GrYe::YeCond& c);
  const GrYe::YeCond& Cond() const { return cond_; }
  void SelectAccount(int index);
  // A department or person chosen in the title pane: reloads when it differs.
  void SelectKeys(const QString& dept, const QString& deptName, const QString& person,
                  const QString& personName);
  frmGrYePickers* Pickers() const { return pickers_; }
  const std::vector<books::BookRow>& Rows() const { return rows_; }
  QComboBox* AccountCombo() const { return cboKm_; }
  frmGrYeCond* Dialog();

 public slots:
  void rDrillMXZ() override;

 protected:
  QDialog* Conditions() override;
  void LoadFromConditions() override;
  void Relayout(bool defaults) override { MonthRelayout(defaults); }
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;
  QString PrintAccount() const override { return cond_.account; }
  QString PrintDept() const override { return cond_.dept.name; }
  QString PrintPerson() const override { return cond_.person.name; }

 private:
  void Reload();
  QComboBox* cboKm_ = nullptr;
  frmGrYePickers* pickers_ = nullptr;
  QPointer<frmGrYeCond> dialog_;
  GrYe::YeCond cond_;
  std::vector<books::BookRow> rows_;
  bool accountGuard_ = false;
};
