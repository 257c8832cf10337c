// 删除已报销支票: the issue-date range of the reimbursed cheques to delete.
#pragma once

#include <QDialog>

class ChequeDateBox;
class LedgerEnv;

class frmZPDJDel1 : public QDialog {
  Q_OBJECT
 public:
  explicit frmZPDJDel1(LedgerEnv& env, QWidget* parent = nullptr);
  // After 确定: the bounds as typed ("" = none).
  QString From() const;
  QString To() const;
  ChequeDateBox* FromBox() const { return from_; }
  ChequeDateBox* ToBox() const { return to_; }

 private:
  ChequeDateBox *from_ = nullptr, *to_ = nullptr;
};
