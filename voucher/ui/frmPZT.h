// The voucher list of a review or query task: one row per voucher found, the
// counts of audited (signed) and unaudited vouchers, the pick of the voucher
// to begin with, and in the audit task the compare audit and the cancel of an
// audit of the current row. The list fills in timed batches after the window
// is up, so a long list shows its first rows at once; 停止处理 (确定 or 退出
// while it fills) stops it, and the window then says the list is incomplete.
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QList>

#include "voucher/VoucherQuery.h"
#include "voucher/VoucherTask.h"

class QLabel;
class QPushButton;
class QTableView;
class QTimer;
class VoucherEnv;
class VoucherLogin;
class VoucherMessages;

// The rows of the list: columns 0..8 as shown, the key under Qt::UserRole.
class VouchListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  VouchListModel(bool cashier, QObject* parent = nullptr) : QAbstractTableModel(parent), cashier_(cashier) {}
  void SetRows(const QList<VouchListRow>& rows);
  void AppendRows(const QList<VouchListRow>& rows);
  const QList<VouchListRow>& Rows() const { return rows_; }
  VouchListRow& Row(int i) { return rows_[i]; }
  void RowChanged(int i);
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 9; }
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  // The text of column 6 (auditor, or signer in the cashier's task).
  QString Reviewer(int i) const;

 private:
  bool cashier_;
  QList<VouchListRow> rows_;
};

class frmPZT : public QDialog {
  Q_OBJECT

 public:
  frmPZT(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, const QList<VouchListRow>& rows,
         QWidget* parent = nullptr);

  // The chosen row (-1 none); Cancelled() -1 after 退出, 0 after a choice.
  int Chosen() const { return chosen_; }
  int Cancelled() const { return cancelled_; }
  int sumShed = 0, sumSh = 0;
  // The login object for the named lock of the cancel of audit and the
  // compare audit (none: both are refused as busy).
  void SetLogin(VoucherLogin* login) { login_ = login; }

  // True while the list fills.
  bool Filling() const { return filling_; }
  // True when the filling was stopped before the end of the list.
  bool Incomplete() const { return incomplete_; }

  void cmdOK_Click();
  void cmdExit_Click();
  void cmdNoCheck_Click();  // 取消审核 of the current row
  void cmdCheck_Click();    // 对照式审核 from the current row
  // Moves the current row; false past the end.
  bool SetCurrentRow(int row);
  int CurrentRow() const;
  // After an audit of row `row` by the compare audit: column 6 and counts.
  void MarkAudited(int row, const QString& auditor);

  VouchListModel* Model() const { return model_; }
  QTableView* MSFlexGrid1;
  QLabel *labSHSum, *labSHed, *labSH, *Label1;
  QTimer* Timer1;
  QPushButton *cmdCheck, *cmdNoCheck, *cmdOK, *cmdExit;

 protected:
  // Escape is 退出.
  void reject() override;

 private:
  void showCounts();
  void fillBatch();
  void stopFilling();
  void endFilling();

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  VoucherLogin* login_ = nullptr;
  VouchListModel* model_;
  int chosen_ = -1;
  int cancelled_ = -1;
  QList<VouchListRow> source_;  // the rows found, appended batch by batch
  qsizetype next_ = 0;
  bool filling_ = true, incomplete_ = false;
};
