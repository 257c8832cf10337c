// Compare audit: the auditor retypes the lines of the list's current voucher
// without seeing them; 审核 audits it only when every typed line pairs with a
// stored line, then goes on with the next row of the list.
#pragma once

#include <QDialog>

#include "voucher/CompareAudit.h"
#include "voucher/VoucherQuery.h"
#include "voucher/VoucherTask.h"

class QLabel;
class QPushButton;
class QTableWidget;
class VoucherEnv;
class VoucherLogin;
class VoucherMessages;
class frmPZT;

class frmYHCheck : public QDialog {
  Q_OBJECT

 public:
  frmYHCheck(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task, frmPZT& list);

  void SetLogin(VoucherLogin* login) { login_ = login; }
  // Reads the voucher of the list's current row; false when it has no lines.
  bool LoadRow();
  // Checks one typed cell (columns as the grid shows them); false only for
  // an empty direction.
  bool CheckCell(int row, int col);
  // The check of a row being left: its cells up to the account are checked
  // in order, so that a line left without a valid account is reported (and
  // its account emptied) before the operator goes on; a row nothing was
  // typed into is left unchecked. False when a cell refuses.
  bool LeaveRow(int row);
  void AddEntryRow();
  // The grid wants a row after its last one (Enter, Tab or Down past the
  // last row): the current line is paired, and only an agreeing line gets a
  // new empty line after it ("输入有误！" otherwise).
  void NewRowWanted();
  // The look-up of a typed cell (account, department, person, project,
  // customer, supplier): the reference opens on `typed`, and a choice fills
  // the cell and the code behind it. Opened by the button in the cell editor.
  void LookupCell(int row, int col, const QString& typed);
  static bool HasLookup(int col);
  // An edit of a cell begins: the error of the last check is forgotten.
  void EditBegins() { error_ = false; }
  // True after a check has shown a message, until the next edit begins, a
  // voucher loads or a line is deleted; the passes over the lines stop then,
  // so that one error shows one message.
  bool ErrorShown() const { return error_; }
  void cmdAdd_Click();
  void cmdDelete_Click();
  void cmdCheckRef_Click();  // 对照检查 (F2)
  void cmdCheck_Click();     // 审核 (F5)
  // The typed lines paired again; the pairing the table shows.
  const ComparePairing& Pairing();

  QTableWidget* SuperGrid1;
  QLabel *lblDate, *lblPZNum, *lblZD;
  QPushButton *cmdAdd, *cmdDelete, *cmdCheckRef, *cmdCheck, *cmdExit;

 protected:
  void keyReleaseEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString cell(int row, int col) const;
  void setCell(int row, int col, const QString& text);
  bool keepsKind(int row, const char* kind) const;
  void collectTyped();
  void showTable();
  bool notice(const QString& text);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  frmPZT& list_;
  VoucherLogin* login_ = nullptr;
  VouchListRow row_;
  ComparePairing pairing_;
  bool filling_ = false;
  bool error_ = false;
};

// The stored lines above the typed ones with their pairing marks.
class frmYHCheckTable : public QDialog {
  Q_OBJECT

 public:
  frmYHCheckTable(const ComparePairing& pairing, QWidget* parent = nullptr);
  // 0 all, 1 agreeing, 2 differing.
  void FilterRows(int mode);
  QTableWidget *OldPZGrid, *SuperGrid1;
};
