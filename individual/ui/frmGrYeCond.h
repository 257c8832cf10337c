// The condition dialogs of the individual balance tables: 个人往来_科目余额表
// (an account), 个人往来_部门余额表 (an account and an end department) and
// 个人余额表查询条件 (a department and a person), each with the months, the
// balance range and its direction. 确认 checks through GrYe and keeps the
// conditions the balance window then loads; the saved conditions are the
// books "GYK", "GYB" and "GYG".
#pragma once

#include "dept/ui/frmBmZZConBase.h"
#include "individual/GrYe.h"

class QRadioButton;
class QToolButton;

class frmGrYeCond : public frmBmZZConBase {
  Q_OBJECT

 public:
  frmGrYeCond(LedgerEnv& env, basGrwl::YebKind kind, QWidget* parent = nullptr);

  basGrwl::YebKind Kind() const { return kind_; }
  // Fills the boxes from a window's conditions (its 查询 and the drills).
  void Show(const GrYe::YeCond& c);

  QComboBox* cbokm = nullptr;        // kinds 1, 2
  QLineEdit* txtDept = nullptr;      // kinds 2 (txtBM), 3
  QLineEdit* txtPerson = nullptr;    // kind 3
  QToolButton* cmdPerson = nullptr;  // kind 3
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QLineEdit* txtYeStart = nullptr;
  QLineEdit* txtYeEnd = nullptr;
  QRadioButton* optJie = nullptr;
  QRadioButton* optDai = nullptr;
  QRadioButton* optBoth = nullptr;
  // The conditions of the last 确认 that passed.
  GrYe::YeCond cond;

 protected:
  DeptGeneral::CondCheck Check(bool forSave) override;
  QList<CondItem> Items() override;
  void ApplyItem(const CondItem& item) override;
  QLineEdit* FocusBox(int focus) override;

 private:
  GrYe::YeInput Input() const;
  int Direction() const;
  // The item number of a caption in the book's saved conditions.
  int NumberOf(const QString& caption) const;
  QStringList captions_;
  basGrwl::YebKind kind_;
};
