// The voucher query conditions window: the operator states which vouchers to
// review or query; 确认 checks and resolves the typed values, fills the
// condition set and runs the search. The window stays with its values for
// the later searches of the task.
#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <functional>

#include "voucher/VoucherQuery.h"
#include "voucher/VoucherTask.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class VoucherEnv;
class VoucherMessages;
class frmZYX;

class frmpzcx : public QDialog {
  Q_OBJECT

 public:
  // shownBook: the posting mark of the voucher on screen (state 3), -1 none.
  frmpzcx(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, int loginPeriod, int shownBook = -1,
          QWidget* parent = nullptr);
  ~frmpzcx() override;

  // The vouchers the last successful search found.
  const QList<VouchListRow>& Rows() const { return rows_; }
  // True until the first successful search; decides what 取消 does.
  bool NotYetConfirmed() const { return notConfirmed_; }
  // -1 after 取消, 0 after a successful search.
  int Cancelled() const { return cancelled_; }

  // The conditions as the window holds them; false (with the message shown
  // and the focus in the box at fault) when a value is refused.
  bool Gather(VouchQueryCond& out);

  void cmdOK_Click();
  void cmdExit_Click();
  void cmdFZX_Click();  // 辅助条件: shows or hides the line conditions
  void cmdZYX_Click();  // 自定义项

  QComboBox *cboSign, *Combo3, *Combo1, *Combo2, *Combo4, *Combo5, *cboDec, *cboWb, *cboJsfs;
  QRadioButton *OptMonth, *optDate, *optBooked, *optBook, *optAll, *optObselut, *Option1;
  QLineEdit *txtNo, *txtNo1, *txtBeginDate, *txtEndDate;
  QCheckBox* chkSource;
  QFrame* Frame2;
  QLineEdit *txtDigest, *txtKm, *txtJe1, *txtJe2, *txtWb1, *txtWb2, *txtSL1, *txtSL2, *txtCusTomer, *txtVendor,
      *txtDept, *txtPerson, *txtCname, *txtBillDate, *txtJsh, *txtjsh1;
  QLabel* Picture3;
  QPushButton *cmdOK, *cmdExit, *cmdFZX, *cmdZYX;
  frmZYX* UserItems() const { return zyx_; }
  // The look-up or calendar button beside a box (F2 in the box presses
  // it), nullptr for a box without one.
  QToolButton* RefButton(QLineEdit* box) const { return refButtons_.value(box); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void buildMain();
  void buildLines();
  void setMonthMode(bool byMonth);
  bool refuse(const QString& text, QLineEdit* box);
  // The box with its button beside it; `lookup` runs on a click or F2.
  QWidget* withButton(QLineEdit* box, const char* name, bool calendar, std::function<void()> lookup);
  void pickArchive(QLineEdit* box, int kind);
  void pickAccount();
  void pickDigest();
  void pickPerson();

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  QList<VouchListRow> rows_;
  QList<UserItemCond> userItems_;  // for the next search only
  frmZYX* zyx_ = nullptr;
  bool notConfirmed_ = true;
  int cancelled_ = -1;
  bool postedShown_ = true;
  QHash<QLineEdit*, QToolButton*> refButtons_;
};
