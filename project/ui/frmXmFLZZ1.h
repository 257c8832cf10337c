// 项目分类总账: the categories of a range of levels of one project class for
// one account and a month range, each summing the projects under it, with
// 合计 last; 详细 opens the projects of the category of the current row.
#pragma once

#include <QPointer>

#include "project/ui/frmXmFLZZList.h"

class frmXmFLZZCon;

class frmXmFLZZ1 : public books::OwnConditions<frmXmFLZZList, frmXmFLZZCon, frmXmFLZZ1> {
  Q_OBJECT

 public:
  // `dialog` stays with the window (hidden) for 查询; one is made when null.
  explicit frmXmFLZZ1(LedgerEnv& env, frmXmFLZZCon* dialog = nullptr, QWidget* parent = nullptr);
  ~frmXmFLZZ1() override;

  int FL_S = 1, FL_E = 1;  // the level range shown

  // Loads the ledger of `c`; false (nothing done) while a fill runs.
  bool Load(const mdlXmZ::XmFlZzCond& c);

 public slots:
  // 详细: the projects of the current row's category, in 项目分类总账(详细).
  void rDetail1();
  void rDrillMXZ() override { rDetail1(); }

 protected:
  std::vector<basGrwl::AuxBalanceRow> Read() override;
};
