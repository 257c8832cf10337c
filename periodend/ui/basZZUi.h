// Services every transfer definition window shares: the launcher behind the
// task gate, the account reference and the transfer message box.
#pragma once

#include <QHash>
#include <QKeySequence>
#include <QString>
#include <vector>
#include <functional>

class LedgerEnv;
class QAction;
class QMenu;
class QToolBar;
class QLineEdit;
class QToolButton;
class QWidget;

namespace basZZ {

// Launcher kinds of the definition windows.
enum DefKind { kDefCustom = 0, kDefCostOfSales = 2, kDefExchange = 3, kDefProfitLoss = 4, kDefSellingPrice = 5,
               kDefCorresponding = 6 };

// The function id of a launcher kind ("" for none).
QString DefFunctionId(int kind);
// Opens the definition window of `kind` modally while its function id is
// held: refused without accounts or voucher types (with the reason) or by
// the task gate. Other kinds do nothing.
void ShowZZDY(int kind, QWidget* owner = nullptr);

// The account reference opened on `text`; the chosen code, "" when none
// was chosen. The choice also lands in env.RefPara().
QString ShowKmRef(QWidget* owner, LedgerEnv& env, const QString& text);

// The archive reference (EntRefDlg kinds) opened on `text`; `dept` limits
// the persons of kind 21. Fills env.RefPara() (IsReturn and the chosen
// row's values 1 to 4) and answers IsReturn.
bool ShowEntRef(QWidget* owner, LedgerEnv& env, int kind, const QString& text, const QString& dept = {});
// The project reference of a project class opened on `text`; fills
// env.RefPara() (Viewreturn1 code, Viewreturn2 name) and answers IsReturn.
bool ShowXmRef(QWidget* owner, LedgerEnv& env, const QString& itemClass, const QString& text);
// The small "..." button beside a box that opens its reference.
QToolButton* RefButton(QWidget* parent);
// An account box with its reference button: the button and F2 open the
// account reference (a choice replaces the text), Enter moves on as Tab.
QToolButton* AccountBox(QWidget* owner, LedgerEnv& env, QLineEdit* box);

// Runs a definition's save; a database failure is logged and shown as
// "科目已被删除或修改,请重新选择科目!" (the window stays). Answers whether
// it was stored.
bool SaveDefinition(QWidget* owner, const std::function<void()>& save);

// One toolbar command of a definition window.
struct ToolItem {
  const char* caption;
  const char* key;  // the command's key, also the action's object name
  const char* tip;
  const char* popup;  // caption in the window's pop-up menu, or nullptr
  QKeySequence shortcut;
  bool separatorAfter;
};
// Fills the toolbar (and the pop-up menu, when given) with the commands;
// each runs `run` with its key. Answers the actions by key.
QHash<QString, QAction*> BuildToolbar(QToolBar* bar, QMenu* popup, const std::vector<ToolItem>& items,
                                      const std::function<void(const QString&)>& run);

// A refusal of the transfer windows: error icon, caption "转账".
void TransferError(const QString& text, QWidget* parent = nullptr);

}  // namespace basZZ
