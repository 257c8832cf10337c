// The individual balance tables: 个人往来__科目余额表 (the departments and
// persons of one account), 个人往来__部门余额表 (the persons of one end
// department under one account) and 个人往来__个人余额表 (the accounts of
// one person), one window design by kind on the department balance frame:
// opening, the months' and the year's movements and the closing of each
// key with the total row last, the year's columns behind 累计, the row
// finder 定位, 明细 to the detail ledger of the window's selection.
#pragma once

#include "dept/ui/frmBmYeZZ.h"
#include "individual/ui/frmGrYeFrame.h"

class frmGrYe : public individual::GrYeWindow<frmBmYeZZ> {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询; one is made when null.
  frmGrYe(LedgerEnv& env, basGrwl::YebKind kind, frmGrYeCond* dialog = nullptr, QWidget* parent = nullptr);
  ~frmGrYe() override;

  bool Load(const GrYe::YeCond& c) override;

 public slots:
  void rDrillMXZ() override;

 protected:
  QStringList RowCells(const basGrwl::AuxBalanceRow& row, int quanDecimals) const override;
  QString PrintAccount() const override { return cond_.account; }
  QString PrintDept() const override { return cond_.dept.name; }
  QString PrintPerson() const override { return cond_.person.name; }

 private:
  void Reload() override;
};
