// 多栏账定义: adds one multi-column ledger definition or modifies one: the
// analysed account, name and remark, the layout and the analysis columns
// in an editable grid, with a small heading preview of the layout. The
// checks, the save and the automatic build are the store's (DlzStore);
// a refused or failed save keeps the window and its edits.
#pragma once

#include <QDialog>
#include <QStringList>
#include <vector>

#include "multicol/DlzStore.h"
#include "outside/ui/TaskLauncher.h"

class EditGrid;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class frmDlzDY : public QDialog {
  Q_OBJECT
 public:
  // Grid columns.
  enum Col { kColId = 0, kColDir = 1, kColCode = 2, kColName = 3, kColWay = 4, kColOut = 5 };

  // `loaded` is the definition to modify, nullopt to add one. The window
  // gives "GL0309" back through `gate` when it closes.
  frmDlzDY(LedgerEnv& env, std::optional<DlzStore::Definition> loaded, TaskLauncher::GateFn gate,
           QWidget* parent = nullptr);

  // The commands, as their buttons run them.
  void ChooseAccount(int index);    // cboKm chosen by the user
  void ChooseLayout(bool inFront);  // optAna
  void ChooseSide(bool debit);      // optDC
  void AddColumn();                 // 增加栏目
  void DeleteColumn();              // 删除栏目
  void MoveColumn(int step);        // up -1, down +1
  void AutoBuild();                 // 自动编制
  // 确定: checks and stores; closes when stored. False (the window and its
  // edits stay, the message shown) when refused or when storing failed.
  bool Confirm();

  // The definition as the controls describe it.
  DlzStore::Definition Gathered() const;
  const std::vector<qint64>& LoadedIds() const { return loadedIds_; }
  QString LoadedName() const { return loadedName_; }

  EditGrid* Grid() const { return grid_; }
  QComboBox* CboKm() const { return cboKm_; }
  QLineEdit* TxtName() const { return txtName_; }
  QLineEdit* TxtContent() const { return txtContent_; }
  QRadioButton* OptAna(int i) const { return optAna_[i]; }
  QRadioButton* OptDC(int i) const { return optDC_[i]; }
  QCheckBox* ChkYe() const { return chkYe_; }
  QTableWidget* Preview() const { return preview_; }
  QGroupBox* Frame4() const { return frame4_; }
  QPushButton* CmdOK() const { return cmdOK_; }
  QPushButton* CmdOption() const { return cmdOption_; }

 signals:
  // A definition was stored under `name`.
  void saved(const QString& name);

 protected:
  void done(int r) override;

 private:
  void buildGrid();
  void load(const DlzStore::Definition& def);
  void showPreview();
  void setAccountChosen(bool chosen);
  void lockLayoutCells();
  void setSide(DlzStore::Side side);
  DlzStore::Side side() const;
  bool inFront() const;
  QString accountCode() const;
  bool analysedIsDebit();
  int appendColumn(const DlzStore::Column& c);
  bool checkCell(int row, int col, QString& text);
  void cellEdited(int row, int col);
  void reference(int row, int col);
  void updateOptionsEnabled();
  void info(const QString& text);

  LedgerEnv& env_;
  TaskLauncher::GateFn gate_;
  QString loadedName_;
  std::vector<qint64> loadedIds_;
  bool expanded_ = false;

  QComboBox* cboKm_ = nullptr;
  QLineEdit* txtName_ = nullptr;
  QLineEdit* txtContent_ = nullptr;
  QGroupBox* frame4_ = nullptr;
  QGroupBox* frame3_ = nullptr;
  EditGrid* grid_ = nullptr;
  QRadioButton* optAna_[2] = {};
  QRadioButton* optDC_[2] = {};
  QCheckBox* chkYe_ = nullptr;
  QTableWidget* preview_ = nullptr;
  QWidget* options_ = nullptr;  // layout options and preview (选项>>)
  QPushButton* cmdOption_ = nullptr;
  QPushButton* cmdOK_ = nullptr;
};
