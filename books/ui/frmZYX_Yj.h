// The dialog "自定义项" of the book conditions: a box for each of the ten
// user-defined items under its caption, filled from the values the calling
// dialog holds. 确定 checks the values in order and hands each over trimmed;
// at the first refused value it says why, keeps the dialog open on that box
// and the values before it stay handed over. 放弃 hands nothing over.
#pragma once

#include <QDialog>
#include <QList>

#include "books/UserItems.h"

class LedgerEnv;
class QLabel;
class QLineEdit;
class QToolButton;

namespace books {

class frmZYX_Yj : public QDialog {
  Q_OBJECT
 public:
  // parentValues: the caller's sDefine1..sDefine10, written by 确定.
  frmZYX_Yj(LedgerEnv& env, UserItemValues& parentValues, QWidget* parent = nullptr);

  void Command1_Click();  // 确定
  // The helper of item i (0-based) by its type: value list, calendar or
  // calculator (a result of 0 empties the box).
  void cmdRef_Click(int i);

  QList<QLabel*> Label1;
  QList<QLineEdit*> Text1;
  QList<QToolButton*> cmdRef;

 private:
  LedgerEnv& env_;
  UserItemValues& values_;
};

}  // namespace books
