// The opening detail windows: the opening detail lines of a current
// account (individual, customer, supplier, alone or with a department or a
// project) and the department and project openings of an account. One
// window serves both; the mode decides the rows and columns.
#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QList>
#include <QString>

#include "opening/QcDetail.h"

class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QTableWidget;

namespace QcDetail {

// Opens the window the account's kind calls for over `owner` (after the
// question of a person-and-project account, with the account and its
// first-grade account locked for its life). True when rows were changed.
bool Open(LedgerEnv& env, QWidget& owner, const QString& code, const QString& kind, bool editable);

}  // namespace QcDetail

class frmQcDetail : public QDialog {
  Q_OBJECT

 public:
  // lines: the current-account window (GL_accvouch lines); otherwise the
  // department / project window (GL_accass rows).
  // The caller holds the account's locks (QcDetail::Open takes them); the
  // window lets them go when it closes.
  frmQcDetail(LedgerEnv& env, const Qc::DetailAccount& account, bool lines, bool editable, QWidget* parent = nullptr);
  ~frmQcDetail() override;

  void LoadRows();
  void AddRow();
  // Deletes the current row after the question; the grid row goes only when
  // the database delete succeeded.
  void DeleteRow();
  // An edit of a cell begins: a foreign amount or a quantity typed while
  // the row's amount is empty says "请输入金额！" (the edit goes on).
  // The account combo is held while the edit is open. While a row added
  // with 增加 is not stored yet, an edit begun in another row is abandoned
  // (false: no editor opens); the current-account window then puts the
  // cursor back on the new row, the department / project window leaves it.
  bool EditBegins(int row, int column);
  void EditEnds();
  // The cell check of one cell: false (with its message) refuses the text.
  bool CheckCell(int row, int column, const QString& text);
  // Stores a changed row (the row check first); false when refused or not
  // stored, the grid then showing what the database holds.
  bool CommitRow(int row);
  void Find();
  // The reference of a cell (F2): false when nothing was chosen.
  bool Reference(int row, int column, QString& chosen);
  void Print(int action);
  // Switches to another account of the same kind (locks of the new account
  // first, then the old ones go).
  bool SwitchAccount(const QString& code);

  bool Edited() const { return edited_; }
  QString Column(int c) const;
  int ColumnOf(const QString& title) const;
  QString StatusText() const;

  QTableWidget* grdUpdate = nullptr;
  QComboBox* cboKMName = nullptr;
  QList<Qc::WLRow> lines;      // snapshot of the stored lines (line mode)
  QList<Qc::BmxmRow> auxRows;  // snapshot (department / project mode)
  QList<Qc::WLRow> pendingLines;
  QList<Qc::BmxmRow> pendingAux;
  QList<bool> dirty;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void layoutColumns();
  // The last row was added and is not stored yet.
  bool newRowPending() const;
  void showRow(int row);
  void updateStatus();
  void refuse(const QString& text, QMessageBox::Icon icon = QMessageBox::Information);
  QString moneyText(Money m, int decimals) const;

  LedgerEnv& env_;
  Qc::DetailAccount account_;
  Qc::Layout layout_;
  bool lines_;
  bool editable_;
  bool edited_ = false;
  bool committing_ = false;
  QStringList titles_;
  QLabel* status_ = nullptr;
  QAction *actAdd = nullptr, *actDelete = nullptr, *actPrint = nullptr, *actPreview = nullptr, *actExport = nullptr,
          *actFind = nullptr;
};

// "凭证号参照": a voucher type from the list and a number.
class frmPzBr : public QDialog {
  Q_OBJECT
 public:
  frmPzBr(LedgerEnv& env, QWidget* parent = nullptr);
  QComboBox* cmbKind = nullptr;
  class QLineEdit* txtNo = nullptr;
  bool bCancel = true;
  QString strKindTxt;
  bool Confirm();
  // The cell text: the type's first two characters, "-", the number.
  QString CellText() const;
};
