// 综合多栏明细账定义: adds one comprehensive ledger definition or changes
// one: its name and remark, the auxiliary kind it is kept for (with the
// project class), its column groups and calculated columns (edited in
// frmSynItemDef and frmSynCalc) and the user items it lists. The window
// edits a copy of the definition; 确定 runs the checks and the saver, and a
// refused or failed save keeps the window and its edits.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

#include "multicol/ZhDef.h"
#include "outside/ui/TaskLauncher.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class frmSynCalc;
class frmSynItemDef;

class frmSynDef : public QDialog {
  Q_OBJECT
 public:
  // The buttons of the group and calculated-column lists.
  enum ListCommand { kAdd = 0, kDelete = 1, kModify = 2 };

  // `loaded` is the definition to change, nullopt to add one; `userDefNames`
  // are the names of user items 1..10. The window gives "GL0315" back
  // through `gate` when it closes.
  frmSynDef(LedgerEnv& env, std::optional<basSynDL::SynDef> loaded,
            const std::array<QString, 10>& userDefNames, TaskLauncher::GateFn gate,
            QWidget* parent = nullptr);

  // The commands, as their controls run them.
  void ChooseAssType(int index);    // cboAssType chosen by the user
  void ChooseItemClass(int index);  // cboItemClass chosen by the user
  void GroupCommand(int command);   // cmdGroup(0..2)
  void CalcCommand(int command);    // cmdCalc(0..2)
  // 确定: checks and stores; closes when stored. False (the window and its
  // edits stay, the message shown) when refused or when storing failed.
  bool Confirm();

  // The definition under edit, the names and checks as the controls hold
  // them. The child windows change it.
  basSynDL::SynDef& Def() { return def_; }
  basSynDL::SynDef Gathered() const;
  QString LoadedName() const { return loadedName_; }
  const std::array<QString, 10>& UserDefNames() const { return userDefNames_; }
  // "辅助核算：…" as the group window shows it, "" for none.
  QString AssMessage() const;
  // Shows the lists again from the definition, selecting the given rows.
  void ShowLists(int groupRow, int calcRow);

  // The modal show of the child windows (exec by default): tests answer them.
  std::function<void(frmSynItemDef& window)> runGroupWindow;
  std::function<void(frmSynCalc& window)> runCalcWindow;

  QLineEdit* TxtName() const { return txtName_; }
  QLineEdit* TxtText() const { return txtText_; }
  QComboBox* CboAssType() const { return cboAssType_; }
  QComboBox* CboItemClass() const { return cboItemClass_; }
  QCheckBox* ChkSelDef(int i) const { return chkSelDef_[i]; }
  QListWidget* LstGroup() const { return lstGroup_; }
  QListWidget* LstCalc() const { return lstCalc_; }
  QPushButton* CmdGroup(int i) const { return cmdGroup_[i]; }
  QPushButton* CmdCalc(int i) const { return cmdCalc_[i]; }

 signals:
  // The definition was stored under `name`.
  void saved(const QString& name);

 protected:
  void done(int r) override;

 private:
  void load();
  void openGroup(int editing);
  void openCalc(int editing);
  // The definition without the groups or calculated columns `marked` marks
  // removed, the rest numbered again; false (and said) when that fails.
  bool removeMarked(const basSynDL::SynDef& marked);
  void updateAssEnabled();
  void info(const QString& text);

  LedgerEnv& env_;
  TaskLauncher::GateFn gate_;
  std::array<QString, 10> userDefNames_;
  basSynDL::SynDef def_;
  QString loadedName_;
  QStringList classCodes_;  // beside cboItemClass's entries after "无"

  QLineEdit* txtName_ = nullptr;
  QLineEdit* txtText_ = nullptr;
  QComboBox* cboAssType_ = nullptr;
  QComboBox* cboItemClass_ = nullptr;
  std::array<QCheckBox*, 10> chkSelDef_{};
  QListWidget* lstGroup_ = nullptr;
  QListWidget* lstCalc_ = nullptr;
  std::array<QPushButton*, 3> cmdGroup_{};
  std::array<QPushButton*, 3> cmdCalc_{};
};
