// 部门科目总账: the departments of one account with department accounting,
// optionally narrowed to a department range, over a month range; another
// account of the window's list reloads with the same months and range; 明细
// opens the department detail ledger by account with the same conditions.
#pragma once

#include <QPointer>

#include "dept/DeptGeneral.h"
#include "dept/ui/frmBmYeZZ.h"

class frmBmKmZZCon;
class QComboBox;

class frmBmKmZZ : public books::OwnConditions<frmBmYeZZ, frmBmKmZZCon, frmBmKmZZ> {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询; one is made when null.
  explicit frmBmKmZZ(LedgerEnv& env, frmBmKmZZCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmBmKmZZ() override;

  // ---- members ----
  QString sBm1, sBm2;

  // Loads the ledger of `c` (the dialog's 确定 and the drills); false while
  // a fill runs. `bmCaption`: the department range as the title shows it.
  bool Load(const DeptGeneral::KmZZCond& c);

 public slots:
  void rDrillMXZ() override;

 protected:
  QString PrintAccount() const override { return SelKmCode; }
  QString PrintDept() const override;
  // Another account of the list: reloads with the months and range shown.
  void AccountChosen(int index) override;
  void Reload() override;

 private:
  DeptGeneral::KmZZCond cond_;
};
