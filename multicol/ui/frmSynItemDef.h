// 综合多栏账栏目定义: one column group of the definition frmSynDef edits:
// its name, account, user item and balance output, and its sub-columns in
// an editable grid whose cells and rows are checked as they are entered.
// Columns and names that calculated columns use stay as they are. 确定
// writes the group into the definition under edit; nothing is stored here.
#pragma once

#include <QDialog>

#include "multicol/ZhDefChecks.h"

class EditGrid;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frmSynDef;

class frmSynItemDef : public QDialog {
  Q_OBJECT
 public:
  // Grid columns.
  enum Col { kColId = 0, kColDir, kColCode, kColAss, kColDef, kColName, kColWay, kColOut };

  // `editing` is the group's index in the definition, -1 for a new group.
  frmSynItemDef(LedgerEnv& env, frmSynDef& owner, int editing);

  // The commands, as their buttons run them.
  void AddItem();                  // 增加栏目
  void DeleteItem();               // 删除栏目
  void MoveItem(int step);         // up -1, down +1
  void ChooseUserItem(int index);  // cboGpDef chosen by the user
  // 确定: the checks, then the group into the definition; false when
  // refused (the window stays).
  bool Confirm();
  // A reference window's choice as if typed into the cell.
  bool ReferenceChosen(int row, int col, const QString& text);

  // The grid's rows as the checks read them.
  std::vector<basSynDL::SynGroupRow> Rows() const;
  QString AccountCode() const;

  EditGrid* Grid() const { return grid_; }
  QLineEdit* TxtGpName() const { return txtGpName_; }
  QComboBox* CboKm() const { return cboKm_; }
  QComboBox* CboGpDef() const { return cboGpDef_; }
  QCheckBox* ChkYe() const { return chkYe_; }
  QLabel* LblAssMsg() const { return lblAssMsg_; }

 private:
  void buildGrid();
  void load();
  int appendRow(const basSynDL::SynSubCol& s);
  void lockCells(int row);
  bool checkCell(int row, int col, QString& text);
  void cellEdited(int row, int col);
  void reference(int row, int col);
  bool editAllowed(int row);
  void nameEdited(const QString& text);
  void updateGroupControls();
  int endEdit();             // the grid's EndEdit, the group's controls following
  QString userItem() const;  // "01".."10" of cboGpDef, "" for 无
  void info(const QString& text);

  LedgerEnv& env_;
  frmSynDef& owner_;
  basSynDL::SynDef& def_;
  int editing_;
  QString listedName_;     // the group's name as the list shows it
  int userItemIndex_ = 0;  // cboGpDef's choice before the user's
  int newRow_ = -1;        // the row 增加栏目 added, until it passes its row check

  QLineEdit* txtGpName_ = nullptr;
  QComboBox* cboKm_ = nullptr;
  QComboBox* cboGpDef_ = nullptr;
  QCheckBox* chkYe_ = nullptr;
  EditGrid* grid_ = nullptr;
  QLabel* lblAssMsg_ = nullptr;
};
