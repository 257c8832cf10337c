// The condition windows of the three department general ledgers:
// 部门科目总账条件 (an account, a department range, months), 部门总账条件 (a
// department, months) and 部门三栏总账条件 (an account and a department).
// Their 确定 checks through DeptGeneral and keeps the conditions the ledger
// window then loads; their saved conditions are the books "BZK", "BZB" and
// "BZS".
#pragma once

#include "books/ui/KeyedGeneralCond.h"
#include "dept/DeptGeneral.h"

class frmBmKmZZCon : public books::KeyedGeneralCond {
  Q_OBJECT
 public:
  explicit frmBmKmZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* CboKm = nullptr;
  QLineEdit* txtBm1 = nullptr;
  QLineEdit* txtBm2 = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  // The conditions of the last 确定 that passed.
  DeptGeneral::KmZZCond cond;
};

class frmBmBmZZCon : public books::KeyedGeneralCond {
  Q_OBJECT
 public:
  explicit frmBmBmZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QLineEdit* txtBm = nullptr;
  QComboBox* CboMonth1 = nullptr;
  QComboBox* CboMonth2 = nullptr;
  DeptGeneral::BmZZCond cond;
};

class frmBmSLZZCon : public books::KeyedGeneralCond {
  Q_OBJECT
 public:
  explicit frmBmSLZZCon(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* CboKm = nullptr;
  QLineEdit* txtBm = nullptr;
  DeptGeneral::SLZZCond cond;
};
