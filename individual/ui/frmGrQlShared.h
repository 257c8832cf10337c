// What the clearing and dunning windows and their condition dialogs share:
// the toolbar made from a table of commands, the department and person
// references of the condition boxes (also on F2), and picking an account
// of a "code name" list.
#pragma once

#include <QAction>
#include <QString>
#include <QToolBar>
#include <functional>
#include <initializer_list>

#include "bookframe/mdlBmXmPrintStep.h"
#include "individual/GrClear.h"

class LedgerEnv;
class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class ReVivo;
class TablePrintControl;
class QLineEdit;
class QWidget;

namespace individual {

// One toolbar button: its key (the action's object name), caption and
// command; a button without a command is the checkable 锁定.
template <class W>
struct ToolSpec {
  const char* key;
  const char* caption;
  void (W::*command)();
  bool separatorAfter;
};

// Adds the buttons in order; answers the checkable one (null when none).
template <class W>
QAction* AddTools(QToolBar* bar, W* window, std::initializer_list<ToolSpec<W>> specs) {
  QAction* checkable = nullptr;
  for (const ToolSpec<W>& b : specs) {
    QAction* a = bar->addAction(QString::fromUtf8(b.caption));
    a->setObjectName(QString::fromLatin1(b.key));
    // Kept, so that the captions can be put back once switched off.
    a->setProperty("caption", a->text());
    if (b.command) {
      QObject::connect(a, &QAction::triggered, window, [window, cmd = b.command] { (window->*cmd)(); });
    } else {
      a->setCheckable(true);
      checkable = a;
    }
    if (b.separatorAfter) bar->addSeparator();
  }
  return checkable;
}

// Gives every button AddTools made its caption again (the window's
// TBReDraw, which the toolbar menu's 文字标签 calls).
void RestoreCaptions(QToolBar* bar);

// The frame of a clearing-style window: the toolbar "Toolbar1" on top, the
// title band "Picture2" with the heading in its first row (the window puts
// its captions into the rows below), the grid "kvGrdDis" and the
// information label "lblInfo".
struct ListFrame {
  QToolBar* toolbar = nullptr;
  QGridLayout* title = nullptr;
  QLabel* heading = nullptr;
  ReVivo* grid = nullptr;
  QLabel* info = nullptr;
};
ListFrame BuildListFrame(QWidget* window, const QString& heading);

// Prints (mdlBmXmPrint::kPrint) or previews (kPreview) a clearing-style
// grid as it shows under the report key ("GrGd" the clearing list, "GrCkd"
// the dunning letter): the heading, the line under it (the balance, the
// cut-off date), the account, department and person of `args`, the rows.
// Answers the print control's code (0 done; its message was shown). A
// failure of the work database is shown and answers -1.
int PrintList(LedgerEnv& env, TablePrintControl& ctl, const ReVivo& grid, const QString& key, int action,
              const QString& heading, const QString& line, const mdlBmXmPrint::PrintArgs& args,
              QWidget* window, mdlBmXmPrint::LedgerOutput* output = nullptr);
// 输出 of a clearing-style grid: the grid columns `numberCols` (the amounts)
// as numbers, the others as texts, named from the heading rows.
void DataOutList(TablePrintControl& ctl, const ReVivo& grid, const QList<int>& numberCols = {4, 5, 6, 7});

// The department reference: the chosen department's name goes into `dept`.
void PickDept(LedgerEnv& env, QLineEdit* dept, QWidget* owner);
// The person reference, of the department typed in `dept` when there is
// one: the person's name goes into `person` and the department's into `dept`.
void PickPerson(LedgerEnv& env, QLineEdit* person, QLineEdit* dept, QWidget* owner);
// F2 in `box` does what its reference button does.
void OnF2(QLineEdit* box, QWidget* receiver, std::function<void()> pick);

// The keys both windows answer on release: F7 the accounting calendar, F9
// the calculator, Ctrl+P `print` and Ctrl+K `search` (each only while its
// toolbar button, object name "print" / "search", is enabled). False for
// any other key.
bool WindowKey(QKeyEvent* event, QWidget* window, const std::function<void()>& print,
               const std::function<void()>& search);
// 帮助 of a window.
void ShowHelp(QWidget* window);

// 凭证 of a clearing-style list: shows the voucher of the line; nothing for
// an opening line of the year before, which has no voucher.
void DrillVoucher(LedgerEnv& env, const GrClear::ClearLine& line, QWidget* window);

// Selects the entry of `code` in a "code name" list; false when it has none.
bool SelectAccount(QComboBox* list, const QString& code);

}  // namespace individual
