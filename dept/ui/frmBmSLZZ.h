// 部门三栏总账: one account and one department month by month through the
// login year (the opening, each month's total and its year-to-date total);
// another account or department of the window's boxes reloads; 明细 opens
// the three-column department detail ledger of the month of the row.
#pragma once

#include <QPointer>
#include <vector>

#include "books/BookRow.h"
#include "dept/DeptGeneral.h"
#include "dept/ui/frmBmSLZZBase.h"

class frmBmSLZZCon;
class QComboBox;

class frmBmSLZZ : public books::OwnConditions<frmBmSLZZBase, frmBmSLZZCon, frmBmSLZZ> {
  Q_OBJECT

 public:
  explicit frmBmSLZZ(LedgerEnv& env, frmBmSLZZCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmBmSLZZ() override;

  QString SelBmCode;
  bool Include = false;
  bool RefGridBmFlag = false;

  bool Load(const DeptGeneral::SLZZCond& c);
  void SelectDept(const QString& code);
  QComboBox* RefGridBm() const { return refGridBm_; }

 public slots:
  void rDrillMXZ() override;

 protected:
  QString PrintAccount() const override { return SelKmCode; }
  QString PrintDept() const override { return SelBmCode; }
  void AccountChosen(int index) override;
  void Reload() override;

 private:
  QComboBox* refGridBm_ = nullptr;
  DeptGeneral::SLZZCond cond_;
};
