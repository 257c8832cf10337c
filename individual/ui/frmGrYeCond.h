// The condition dialogs of the individual balance tables: 个人往来_科目余额表
// (an account), 个人往来_部门余额表 (an account and an end department) and
// 个人余额表查询条件 (a department and a person), each with the months, the
// balance range and its direction, and 个人往来_三栏式余额表 (an account, a
// department and a person). 确认 checks through GrYe and keeps the
// conditions the balance window then loads; the saved conditions are the
// books "GYK", "GYB", "GYG" and "GYS".
#pragma once

#include "books/ui/KeyedGeneralCond.h"
#include "individual/GrYe.h"

class QRadioButton;
class QToolButton;

class frmGrYeCond : public books::KeyedGeneralCond {
  Q_OBJECT

 public:
  frmGrYeCond(LedgerEnv& env, GrYe::YeTable table, QWidget* parent = nullptr);
  frmGrYeCond(LedgerEnv& env, basGrwl::YebKind kind, QWidget* parent = nullptr)
      : frmGrYeCond(env, static_cast<GrYe::YeTable>(kind), parent) {}

  GrYe::YeTable Table() const { return table_; }
  // Fills the boxes from a window's conditions (its 查询 and the drills).
  void Show(const GrYe::YeCond& c);

  QComboBox* cbokm = nullptr;        // all but the by-person table
  QLineEdit* txtDept = nullptr;      // all but the by-account table (txtBM by department)
  QLineEdit* txtPerson = nullptr;    // by person, three-column
  QToolButton* cmdPerson = nullptr;  // by person, three-column
  // The months, the range and the direction: all but the three-column table.
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtYeStart = nullptr;
  QLineEdit* txtYeEnd = nullptr;
  QRadioButton* optJie = nullptr;
  QRadioButton* optDai = nullptr;
  QRadioButton* optBoth = nullptr;
  // The conditions of the last 确认 that passed.
  GrYe::YeCond cond;

 private:
  GrYe::YeTable table_;
};
