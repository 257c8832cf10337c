// 多栏账: the list of the general multi-column ledgers; adds, modifies,
// deletes and queries them. It holds "GL0310" while it lives and swaps it
// for "GL0309" around the definition window and a delete; when "GL0310"
// cannot be taken back the window closes.
#pragma once

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

#include "multicol/DlzStore.h"
#include "outside/ui/TaskLauncher.h"

class LedgerEnv;
class QAction;
class QMenu;
class QTableWidget;
class QToolBar;
class frmDlzDY;

class frmdlz : public QDialog {
  Q_OBJECT
 public:
  // The opener has taken "GL0310" through `gate`; the window gives it back
  // when it goes.
  frmdlz(LedgerEnv& env, TaskLauncher::GateFn gate, QWidget* parent = nullptr);
  ~frmdlz() override;

  // Commands by toolbar key: "Setup", "Print", "Preview", "OutPut", "Add",
  // "Modify", "Delete", "Query", "Help", "Exit".
  void RunCommand(const QString& key);
  QAction* Command(const QString& key) const { return actions_.value(key); }
  QTableWidget* Grid() const { return msGrid_; }
  // The right-click menu made ready to show: each entry enabled as its
  // button is, and saying why where it is not.
  QMenu* PrepareRightMenu();
  // Reads the list again and selects the ledger `name` (else the first).
  void Reload(const QString& name = {});
  // The names of the list rows, in their order.
  QStringList Names() const;
  // Whether the window still holds "GL0310".
  bool HoldsTask() const { return holds_; }

  // Closing gives "GL0310" back; stepping aside (hide) keeps it.
  void done(int r) override;

  // The definition window's show (exec by default): tests answer it.
  std::function<void(frmDlzDY& window)> runDefinition;
  // The query of a ledger: opens its conditions and display. Until one is
  // set the command is disabled and says that it is not available yet.
  void SetQuery(std::function<void(const QString& name)> query);
  // The name of the ledger a display window shows now ("" for none): that
  // one cannot be deleted.
  std::function<QString()> shownLedger;

 private:
  void buildToolbar();
  QString currentName() const;
  // Gives "GL0310" back and takes "GL0309"; false (after taking "GL0310"
  // back) when refused.
  bool swapToDefine();
  // Takes "GL0310" again; closes the window when refused.
  void retakeList();
  // Runs the definition window under "GL0309" for a new definition
  // (nullopt) or the one given.
  void openDefinition(const std::optional<DlzStore::Definition>& def);
  void showError(const class DbError& e);
  void cmdAdd();
  void cmdModify();
  void cmdDelete();
  void cmdQuery();
  // 1 print, 2 preview, 3 data output of the list.
  void PrintList(int kind);

  LedgerEnv& env_;
  TaskLauncher::GateFn gate_;
  bool holds_ = true;
  QTableWidget* msGrid_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  QMenu* popup_ = nullptr;
  QHash<QString, QAction*> actions_;
  std::function<void(const QString& name)> runQuery_;
};
