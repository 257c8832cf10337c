// 自动转账设置: the custom transfers of the account set, one at a time, its
// head above a grid of its lines. The checks and the store are the engine's
// (periodend/TransferDefChecks, TransferDefStore); this window gathers the
// typing, asks them and shows their refusals.
#pragma once

#include <QDialog>
#include <QHash>
#include <memory>

#include "periodend/TransferDefStore.h"

class EditGrid;
class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QToolBar;
class frmZZDYInp;

class frmZZDY : public QDialog {
  Q_OBJECT
 public:
  explicit frmZZDY(LedgerEnv& env, QWidget* parent = nullptr);

  // Fills the grid with the stored lines of the transfer cboXH shows.
  void LoadTransfer();
  // Stores the shown transfer's lines; false after a message (the grid and
  // the unsaved flag stay). `sos`: the previous-transfer command's save, which
  // after a transfer vanished shows the one at its place instead of before it.
  bool SaveTransfer(bool sos = false);

  // Commands by toolbar key ("Add", "Save", "EditHead", "Del", "Undo",
  // "InsFL", "AddFL", "DelFL", "First", "Prev", "Next", "Last", "Print",
  // "Preview", "Export", "PrintSet", "Help", "Exit").
  void RunCommand(const QString& key);
  QAction* Command(const QString& key) const { return actions_.value(key); }

  EditGrid* Grid() const { return grid_; }
  QComboBox* CboXH() const { return cboXH_; }
  QComboBox* CboZY() const { return cboZY_; }
  QLabel* LblSign() const { return lblSign_; }
  QString SignWord() const { return sign_; }
  bool Unsaved() const { return unsaved_; }
  int ShownPosition() const { return shown_; }
  // The lines of the grid as they would be stored.
  std::vector<TransferDef::CustomLine> GridLines() const;
  // The head of the shown transfer.
  TransferDef::CustomHead ShownHead() const;

  // Closing (退出, the close box, Escape) finishes the edit and saves unsaved
  // lines; a refusal keeps the window open.
  void reject() override;

  // Hooks for the dialogs the window opens, so that tests can answer them;
  // the real dialogs when empty. The leaf choice answers the chosen codes
  // (empty: cancelled); the deletion mode answers 0 cancelled, 1 the
  // current line, 2 by account (with the code).
  std::function<QStringList(const QStringList& leaves)> chooseLeaves;
  std::function<int(QString& code)> chooseDeleteMode;
  // Opens the head dialog; answers false when cancelled.
  std::function<bool(class frmZZDYInp& dlg)> runHeadDialog;

 private:
  void buildToolbar();
  void buildGrid();
  void loadList();
  // Moves to position `pos` of the lists: finishes the edit, saves unsaved
  // lines, loads. False (the selection back on the shown one) when refused.
  bool selectPosition(int pos, bool sos = false);
  void setNavigation();
  bool finishEdit();
  bool saveFirst(bool sos = false);
  int appendLine(const QString& digest, int at = -1);
  QStringList rowCells(int row) const;
  void setRowCells(int row, const QStringList& cells);
  bool checkCell(int row, int col, QString& text);
  bool checkRow(int row, int& errorCol);
  void reference(int row, int col);
  void printDefinition(int action);

  // The head dialog, or null after reporting that it could not load.
  std::unique_ptr<frmZZDYInp> headDialog(bool add, const QStringList& numbers, const TransferDef::CustomHead& head);
  void cmdAdd();
  void cmdEditHead();
  void cmdDel();
  void cmdInsFL();
  void cmdDelFL();

  LedgerEnv& env_;
  EditGrid* grid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QMenu* popup_ = nullptr;
  QComboBox* cboXH_ = nullptr;
  QComboBox* cboZY_ = nullptr;
  QLabel* lblSign_ = nullptr;
  QString sign_;  // voucher type word of the shown transfer
  QHash<QString, QAction*> actions_;
  int shown_ = -1;
  bool unsaved_ = false;
  bool guard_ = false;
};
