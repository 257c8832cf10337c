// 项目科目总账: the projects of one account kept by project (a parent account
// takes in its sub-accounts) over a month range, with the class's list
// fields behind 列示, the year's movements behind 累计 and the total 合计;
// another account of the window's list reloads with the same conditions;
// 明细 opens the project detail ledger by account.
#pragma once

#include <QPointer>

#include "project/XmZzConditions.h"
#include "project/ui/frmXmZZCommon.h"

class frmXmKmZZCon;
class QComboBox;

class frmXmKmZZ : public books::OwnConditions<frmXmZZCommon, frmXmKmZZCon, frmXmKmZZ> {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询; one is made when null.
  explicit frmXmKmZZ(LedgerEnv& env, frmXmKmZZCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmXmKmZZ() override;

  // Loads the ledger of `c` (the dialog's 确定 and the drills); false while
  // a fill runs.
  bool Load(const XmZz::KmZZCond& c);
  const XmZz::KmZZCond& Conditions1() const { return cond_; }

 public slots:
  void rDrillMXZ() override;

 protected:
  QString PrintAccount() const override { return SelKmCode; }
  void AccountChosen(int index) override;
  void Reload() override;

 private:
  XmZz::KmZZCond cond_;
};
