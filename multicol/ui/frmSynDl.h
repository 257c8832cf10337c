// 综合多栏账: the list of the comprehensive ledgers (name and remark) under
// function "GL0316", with their delete under "GL0315" and the query into
// the display window; 增加 and 修改 open the definition window under
// "GL0315" and show the list again after a save. The list itself prints,
// previews and outputs under "GLDlSzGroup".
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "books/ui/BookWindows.h"
#include "outside/ui/TaskLauncher.h"

class LedgerEnv;
class QTableWidget;
class frmSynCond;
class frmSynDef;
class frmSynDis;

class frmSynDl : public QDialog {
  Q_OBJECT
 public:
  frmSynDl(LedgerEnv& env, TaskLauncher::GateFn gate, QWidget* parent = nullptr);
  ~frmSynDl() override;

  // Reads the ledgers again; the row of `select` becomes current (the
  // first row when it is not listed).
  void Reload(const QString& select = {});
  // Reads the names of the user items again, for the definition window.
  void LoadUserDefNames();
  // Commands by toolbar key: "Setup", "Print", "Preview", "OutPut", "Add",
  // "Modify", "Delete", "Query", "Exit".
  void RunCommand(const QString& key);
  QAction* Command(const QString& key) const;
  QTableWidget* Grid() const { return grid_; }

  // The ledger the display shows ("" when none): it may not be deleted.
  std::function<QString()> shownLedger;
  // Runs the query of a ledger (the conditions, then the display).
  std::function<void(const QString& name)> query;
  // The definition window's modal show (exec by default): tests answer it.
  std::function<void(frmSynDef& window)> runDefinition;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void deleteCurrent();
  // The list printed (1), previewed (2) or output (3).
  void printList(int kind);
  void define(bool add);
  bool swapToDefine();
  void retakeList();
  QString currentName() const;

  LedgerEnv& env_;
  TaskLauncher::GateFn gate_;
  bool holds_ = true;  // holds GL0316
  std::array<QString, 10> userDefNames_;
  QTableWidget* grid_ = nullptr;
};

namespace basSynDL {

// The menu's entry: the list, under "GL0316" (asked of `gate`, ZwMain's
// task gate by default), shown again while it lives; ledgers show through
// `place`. Null when refused.
frmSynDl* ShowZHDLZ(LedgerEnv& env, QWidget* owner, TaskLauncher::GateFn gate = {}, books::Placer place = {});
frmSynDl* OpenSynList();
frmSynDis* OpenSynDisplay();
// The conditions dialog's show from the list (exec by default): tests answer it.
void SetSynConditionsRunner(std::function<bool(frmSynCond& dialog)> run);

}  // namespace basSynDL
