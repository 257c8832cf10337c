// 部门总账: the accounts with department accounting of one department over
// a month range; another department of the window's reference box reloads
// with the same months; 转换 switches the account names between Chinese and
// English; 明细 opens the department detail ledger of the department.
#pragma once

#include <QPointer>

#include "dept/DeptGeneral.h"
#include "dept/ui/frmBmYeZZ.h"

class frmBmBmZZCon;
class QComboBox;

class frmBmBmZZ : public books::OwnConditions<frmBmYeZZ, frmBmBmZZCon, frmBmBmZZ> {
  Q_OBJECT

 public:
  explicit frmBmBmZZ(LedgerEnv& env, frmBmBmZZCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmBmBmZZ() override;

  QString SelBmCode;
  bool RefGridBmFlag = false;

  bool Load(const DeptGeneral::BmZZCond& c);
  // A department chosen in the reference box (its code): reloads unless it
  // is the one shown.
  void SelectDept(const QString& code);
  QComboBox* RefGridBm() const { return refGridBm_; }

 public slots:
  void rDrillMXZ() override;

 protected:
  QString PrintDept() const override { return SelBmCode; }
  void Reload() override;

 private:
  QComboBox* refGridBm_ = nullptr;
  DeptGeneral::BmZZCond cond_;
};
