// 对应结转设置: the corresponding transfers, one at a time: the head (number,
// voucher type, digest), the out account with its auxiliary items and a
// grid of in accounts with their items and coefficients. Checks and store
// are the engine's (TransferDefChecks, TransferDefStore).
#pragma once

#include <QDialog>
#include <QHash>
#include <functional>

#include "periodend/TransferDefStore.h"

class EditGrid;
class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// 辅助项参照: the items of one side, one or two boxes by the account's kind.
class frmFZRef : public QDialog {
  Q_OBJECT
 public:
  frmFZRef(LedgerEnv& env, const QString& account, const TransferDef::CorrLine& side, QWidget* parent = nullptr);
  QLineEdit* Box(int index) const { return boxes_[index]; }
  // 确定: resolves the boxes; false (staying open) after a refusal.
  bool Confirm();
  const TransferDef::CorrLine& Side() const { return side_; }
  // The text shown for the chosen items.
  QString RetString() const { return ret_; }

 private:
  // The reference of box `index` (the archive its caption names).
  void reference(int index);

  LedgerEnv& env_;
  QString account_;
  TransferDef::CorrLine side_;
  QStringList captions_;
  QLineEdit* boxes_[2] = {};
  QString ret_;
};

class frmDYJZdy1 : public QDialog {
  Q_OBJECT
 public:
  explicit frmDYJZdy1(LedgerEnv& env, QWidget* parent = nullptr);

  // Commands by toolbar key ("PrintSet", "Print", "Preview", "Export",
  // "Add", "Del", "Save", "Undo", "AddInCode", "DelInCode", "FirstNo",
  // "PreNo", "NextNo", "LastNo", "Help", "Exit").
  void RunCommand(const QString& key);
  QAction* Command(const QString& key) const { return actions_.value(key); }
  // Stores the shown transfer; false after a refusal or failure (nothing
  // stored, the window keeps its contents and stays changed).
  bool SaveTransfer();
  // The out account left: resolved, its name and items refreshed.
  void OutAccountLeft();

  QLineEdit* TxtRecord() const { return txtRecord_; }
  QComboBox* CboPZType() const { return cboPZType_; }
  QLineEdit* TxtPZSign() const { return txtPZSign_; }
  QLineEdit* TxtOutCode() const { return txtOutCode_; }
  QLabel* LblFZDisp() const { return lblFZDisp_; }
  EditGrid* Grid() const { return grid_; }
  bool Changed() const { return changed_; }
  QString ShownNumber() const { return shown_; }
  // The out side's items (codes).
  TransferDef::CorrLine& OutSide() { return out_; }
  // The print table of every stored transfer.
  QTableWidget* PrintGrid() const { return scGrid_; }
  void FillPrintGrid();

  // Closing saves nothing; while the grid refuses its pending edit it asks
  // "是否退出？" first.
  void reject() override;

  // The picker as the window opens it; tests answer it.
  std::function<bool(frmFZRef& picker)> runPicker;

 private:
  void buildToolbar();
  void clearForm();
  void showTransfer(const QString& number);
  void moveTo(int where);
  void deleteTransfer();
  void deleteLine();
  void addLine();
  void pickItems(bool outSide);
  bool checkCell(int row, int col, QString& text);
  bool checkRow(int row, int& errorCol);
  TransferDef::CorrLine lineOf(int row) const;
  void setLine(int row, const TransferDef::CorrLine& line);
  // Every stored corresponding transfer; a failure is shown (`read` false).
  std::vector<TransferDef::CorrDef> readAll(bool& read);
  QStringList numbers();

  LedgerEnv& env_;
  QString defaultDigest_;
  QString shown_;
  bool changed_ = false;
  bool numberEdited_ = false;
  TransferDef::CorrLine out_;
  QHash<QString, QAction*> actions_;
  QLineEdit* txtRecord_ = nullptr;
  QComboBox* cboPZType_ = nullptr;
  QLineEdit* txtPZSign_ = nullptr;
  QLineEdit* txtOutCode_ = nullptr;
  QLabel* lblOutCodeName_ = nullptr;
  QLabel* lblFZDisp_ = nullptr;
  EditGrid* grid_ = nullptr;
  QTableWidget* scGrid_ = nullptr;
  class QToolBar* toolbar_ = nullptr;
};
