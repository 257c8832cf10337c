// 项目分类总账(详细): the projects of one category and its sub-categories for
// one account and a month range, with the class's list fields behind 列示 and
// 合计 last; 明细 opens 项目分类明细账 for
// the category. Opened by the category list's 详细 and by the drills.
#pragma once

#include "project/ui/frmXmFLZZList.h"

class QLabel;

class frmXmFLZZ2 : public frmXmFLZZList {
  Q_OBJECT

 public:
  explicit frmXmFLZZ2(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmXmFLZZ2() override;

  QString SelFLCode;

  // Loads the projects of `category`; false (nothing done) while a fill runs.
  bool Load(const mdlXmZ::XmFlZzCond& c, const QString& category);
  QLabel* CategoryName() const { return lblFLName_; }

 public slots:
  void rDrillMXZ() override;

 protected:
  QDialog* Conditions() override { return nullptr; }
  void LoadFromConditions() override {}
  QString PrintDept() const override;
  std::vector<basGrwl::AuxBalanceRow> Read() override;

 private:
  QLabel* lblFLName_ = nullptr;
};
