// The definition launcher and the shared reference of the transfer windows.
#include "periodend/ui/basZZUi.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QToolBar>
#include <QLineEdit>
#include <QToolButton>

#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "periodend/PeriodendLog.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/KmRefDlg.h"
#include "outside/ui/XmRefDlg.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/frmDYJZdy1.h"
#include "periodend/ui/frmHDSY.h"
#include "periodend/ui/frmSJXSJZdy.h"
#include "periodend/ui/frmSYJZdy.h"
#include "periodend/ui/frmXSJZdy.h"
#include "periodend/ui/frmZZDY.h"

namespace basZZ {

// Opens the transfer definition windows and supplies the reference dialogs, account boxes,
// toolbars and message box they share. ShowZZDY turns a kind into a function id, asks whether the
// launcher must refuse, takes the id from the task gate, runs the window modally and gives the id
// back. The account, archive and project references leave their result in env.RefPara(), one
// shared slot, so a caller has to read it before the next reference is opened. Database failures
// caught here are logged and end in TransferError.
QString DefFunctionId(int kind) {
  switch (kind) {
    case kDefCustom:
      return QStringLiteral("GL1501");
    case kDefCostOfSales:
    case kDefSellingPrice:
      return QStringLiteral("GL1505");
    case kDefExchange:
      return QStringLiteral("GL1507");
    case kDefProfitLoss:
      return QStringLiteral("GL1509");
    case kDefCorresponding:
      return QStringLiteral("GL1503");
    default:
      return {};
  }
}

void ShowZZDY(int kind, QWidget* owner) {
  const QString id = DefFunctionId(kind);
  if (id.isEmpty() || !ZwMain::gLedgerEnv) return;
  LedgerEnv& env = *ZwMain::gLedgerEnv;
  try {
    // Asked before the task gate, so a refusal has no function id to give back.
    const QString refusal = TransferDef::LauncherRefusal(env.Conn());
    if (!refusal.isEmpty()) {
      TransferError(refusal, owner);
      return;
    }
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    TransferError(e.Text(), owner);
    return;
  }
  // -1 claims the id and 0 below releases it; a return added between the two would leave it held.
  if (!ZwMain::CheckTask(id, -1)) return;
  if (kind == kDefCustom) {
    frmZZDY window(env, owner);
    window.exec();
  } else if (kind == kDefProfitLoss) {
    frmSYJZdy window(env, owner);
    window.exec();
  } else if (kind == kDefExchange) {
    frmHDSY window(env, owner);
    window.exec();
  } else if (kind == kDefCostOfSales) {
    frmXSJZdy window(env, owner);
    window.exec();
  } else if (kind == kDefSellingPrice) {
    frmSJXSJZdy window(env, owner);
    window.exec();
  } else if (kind == kDefCorresponding) {
    frmDYJZdy1 window(env, owner);
    window.exec();
  }
  ZwMain::CheckTask(id, 0);
}

QString ShowKmRef(QWidget* owner, LedgerEnv& env, const QString& text) {
  ViewPara para;
  KmRefDlg dlg;
  dlg.Login = ZwMain::gLoginSession.get();
  dlg.Env = &env;
  dlg.Init();
  para.Viewpara1 = text;
  dlg.SetPara(para);
  dlg.Show(owner);
  dlg.GetReturn(para);
  // Written back on cancel too, so RefPara() does not keep the choice of an earlier call.
  env.RefPara() = para;
  return para.IsReturn ? para.Viewreturn1 : QString();
}

bool ShowEntRef(QWidget* owner, LedgerEnv& env, int kind, const QString& text, const QString& dept) {
  ViewPara& ref = env.RefPara();
  // Emptied first, so a cancelled dialog leaves no values of an earlier choice; `text` must
  // therefore not refer to a field of RefPara() itself, as it is read after the reset.
  ref = ViewPara{};
  ref.Viewpara1 = text;
  EntRefDlg dlg;
  dlg.SetPara(0, &env.Conn());
  dlg.SetPara(1, kind);
  dlg.SetPara(2, text);
  dlg.SetPara(3, true);
  if (!dept.isEmpty()) dlg.SetPara(4, dept);
  ref.IsReturn = dlg.Show(owner);
  if (ref.IsReturn) {
    ref.Viewreturn1 = dlg.GetReturn(1);
    ref.Viewreturn2 = dlg.GetReturn(2);
    ref.Viewreturn3 = dlg.GetReturn(3);
    ref.Viewreturn4 = dlg.GetReturn(4);
  }
  return ref.IsReturn;
}

bool ShowXmRef(QWidget* owner, LedgerEnv& env, const QString& itemClass, const QString& text) {
  // Unlike ShowKmRef this works in the shared slot directly; Viewpara1 carries the project class
  // here, and the search text moves to Viewpara2.
  ViewPara& ref = env.RefPara();
  ref = ViewPara{};
  ref.Viewpara1 = itemClass;
  ref.Viewpara2 = text;
  XmRefDlg dlg;
  dlg.Env = &env;
  dlg.Login = ZwMain::gLoginSession.get();
  dlg.SetPara(ref);
  dlg.Show(owner);
  dlg.GetReturn(ref);
  return ref.IsReturn;
}

QToolButton* RefButton(QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setText(QStringLiteral("..."));
  b->setToolTip(QStringLiteral("参照(F2)"));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

bool SaveDefinition(QWidget* owner, const std::function<void()>& save) {
  // Only DbError is turned into the message; the error itself goes to the log, and other
  // exceptions pass on to the caller.
  try {
    save();
    return true;
  } catch (const DbError& e) {
    Log::Failure(glPeriodend, e);
    TransferError(QStringLiteral("科目已被删除或修改,请重新选择科目!"), owner);
    return false;
  }
}

namespace {
// F2 and Enter of an account box.
class AccountKeys : public QObject {
 public:
  // The box as parent deletes the filter together with itself.
  AccountKeys(QLineEdit* box, std::function<void()> pick) : QObject(box), box_(box), pick_(std::move(pick)) {}
  // Answering true swallows the key: Enter would otherwise reach the dialog and could press its
  // default button.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_F2) {
      pick_();
      return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      box_->nextInFocusChain()->setFocus(Qt::TabFocusReason);
      return true;
    }
    return false;
  }

 private:
  QLineEdit* box_;
  std::function<void()> pick_;
};
}  // namespace

QToolButton* AccountBox(QWidget* owner, LedgerEnv& env, QLineEdit* box) {
  // `env` is held by reference and must outlive the box; focus returns to the box whether or not
  // an account was chosen.
  auto pick = [owner, &env, box] {
    const QString code = ShowKmRef(owner, env, box->text());
    if (!code.isEmpty()) box->setText(code);
    box->setFocus();
  };
  box->installEventFilter(new AccountKeys(box, pick));
  QToolButton* button = RefButton(owner);
  QObject::connect(button, &QToolButton::clicked, owner, pick);
  return button;
}

QHash<QString, QAction*> BuildToolbar(QToolBar* bar, QMenu* popup, const std::vector<ToolItem>& items,
                                      const std::function<void(const QString&)>& run) {
  QHash<QString, QAction*> actions;
  for (const ToolItem& it : items) {
    const QString key = QString::fromLatin1(it.key);
    QAction* a = bar->addAction(QString::fromUtf8(it.caption));
    a->setObjectName(key);
    a->setToolTip(QString::fromUtf8(it.tip));
    if (!it.shortcut.isEmpty()) {
      // The shortcuts work anywhere in the window.
      a->setShortcut(it.shortcut);
      a->setShortcutContext(Qt::WindowShortcut);
    }
    // `run` and `key` are copied into the slot, since the parameter and the loop's variable are
    // gone when the action fires.
    QObject::connect(a, &QAction::triggered, bar, [run, key] { run(key); });
    if (popup && it.popup) {
      // The pop-up entry is a second action without the shortcut: Qt treats a shortcut shared by
      // two enabled actions as ambiguous and triggers neither.
      QAction* p = popup->addAction(QString::fromUtf8(it.popup));
      QObject::connect(p, &QAction::triggered, bar, [run, key] { run(key); });
    }
    if (it.separatorAfter) bar->addSeparator();
    actions.insert(key, a);
  }
  return actions;
}

void TransferError(const QString& text, QWidget* parent) {
  ZwMain::MsgBox(QMessageBox::Critical, text, QStringLiteral("转账"), parent);
}

}  // namespace basZZ
