// Launchers of the cashier's windows.
#include "cashier/ui/CashierLaunchers.h"

#include <QMessageBox>

#include "cashier/MatchLaunch.h"
#include "cashier/YhPubMod.h"
#include "cashier/ui/CashierReport.h"
#include "cashier/ui/frmYHCQWDNew.h"
#include "cashier/ui/frmYHCQWDTJ.h"
#include "cashier/ui/frmYHDZDNew.h"
#include "cashier/ui/frmYHDZNew.h"
#include "cashier/ui/frmYHKMXZ1.h"
#include "cashier/ui/frmZpdjNew.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/TaskLauncher.h"
#include "outside/ui/ZwMainUi.h"

namespace CashierLaunch {

namespace {

// The launchers fill this by position, so a new field belongs at the end unless each launcher's
// list is changed with it. `needs` and `show` are bit sets joined with |, as in kSettleStyles |
// kBankAccounts.
struct Spec {
  const char* number;  // function number
  int needs;           // basic data required
  int show;            // what the account choice shows
  const char* wait;    // wait-box text
};

// The window `make` builds for the chosen account, under the function id
// and the account lock.
QWidget* OpenOnAccount(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place, const Spec& spec,
                       const std::function<QWidget*(const frmYHKMXZ1&)>& make) {
  // With number "040702" the id is "CS040702" in run mode "XJ" and "GL040702" in the others. The
  // same id serves the open-window test, the launch and the account lock.
  const QString id = YhPubMod::FunctionId(env, QString::fromLatin1(spec.number));
  // Tested before anything is asked: with the window already open, the user is not sent through
  // the account choice again, and the empty builder is enough because nothing has to be built.
  if (launcher.OpenWindow(id)) return launcher.Launch(id, {});
  try {
    if (const QString missing = MissingBasicData(env.Conn(), spec.needs); !missing.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, missing, ZwMain::kCaptionInfo, parent);
      return nullptr;
    }
  } catch (const std::exception& e) {
    CashierReport::Failure(parent, e);
    return nullptr;
  }
  frmYHKMXZ1 choice(env, spec.show, parent);
  if (choice.exec() != QDialog::Accepted) return nullptr;
  const QString account = choice.Account();
  // The builder holds `choice`, `spec` and `make` by reference, and they last only until this
  // function returns. Launch must therefore run it at once and not keep it for later. Every null
  // answer below means that no window came up.
  return launcher.Launch(id, [&]() -> QWidget* {
    try {
      // The lock is taken before `make` loads the account's data. A refusal ends here with nothing
      // to give back.
      if (!env.LockKm(account, -1, id)) {
        ZwMain::MsgBox(QMessageBox::Information,
                       QStringLiteral("科目[%1]正被其他站点使用，暂时不能打开！").arg(account), ZwMain::kCaptionInfo,
                       parent);
        return nullptr;
      }
    } catch (const std::exception& e) {
      CashierReport::Failure(parent, e);
      return nullptr;
    }
    PubMod1::WaitBoxShown box(QString::fromUtf8(spec.wait));
    QWidget* w = make(choice);
    box.End();
    if (!w) {
      // No window exists whose end could release the lock, so a null from `make` has to release it
      // here.
      env.LockKm(account, 0);
      return nullptr;
    }
    QWidget* holder = place(w);
    // The account lock goes with the window.
    QObject::connect(holder, &QObject::destroyed, [&env, account] {
      try {
        env.LockKm(account, 0);
      } catch (const std::exception& e) {
        // Caught here because an exception must not leave a Qt slot. The message gets no parent,
        // since the window is already being destroyed and the original parent may be gone too.
        CashierReport::Failure(nullptr, e);
      }
    });
    return holder;
  });
}

}  // namespace

QWidget* ShowYHDZD(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place) {
  return OpenOnAccount(env, launcher, parent, place,
                       {"040702", kSettleStyles | kBankAccounts, frmYHKMXZ1::kMonths, "正在调入[银行对账单],请稍候..."},
                       [&env](const frmYHKMXZ1& c) -> QWidget* {
                         auto* w = new frmYHDZDNew(env);
                         // A false answer drops the window before it is placed; the null then
                         // makes OpenOnAccount release the account.
                         if (!w->LoadData(c.Account(), c.FromMonth(), c.ToMonth())) {
                           delete w;
                           return nullptr;
                         }
                         return w;
                       });
}

QWidget* ShowYHDZGD(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place) {
  return OpenOnAccount(env, launcher, parent, place,
                       {"040703", kBankAccounts, frmYHKMXZ1::kMonths | frmYHKMXZ1::kShowMatched,
                        "正在调入[银行对账],请稍候..."},
                       [&env](const frmYHKMXZ1& c) -> QWidget* {
                         auto* w = new frmYHDZNew(env);
                         // Choice() is compared with 1, so any other value loads with false as the
                         // last argument.
                         if (!w->LoadData(c.Account(), c.FromMonth(), c.ToMonth(), c.Choice() == 1)) {
                           delete w;
                           return nullptr;
                         }
                         return w;
                       });
}

QWidget* ShowZPDJB(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place) {
  return OpenOnAccount(env, launcher, parent, place,
                       {"0406", kBankAccounts, frmYHKMXZ1::kAccountOnly, "正在调入[支票登记簿],请稍候..."},
                       [&env](const frmYHKMXZ1& c) -> QWidget* {
                         auto* w = new frmZpdjNew(env);
                         // LoadData's outcome is not tested here, so this builder never answers
                         // null and the register opens for whichever account was chosen.
                         w->LoadData(c.Account());
                         return w;
                       });
}

QWidget* ShowCQWDSJ(LedgerEnv& env, TaskLauncher& launcher, QWidget* parent, const Placer& place) {
  const QString id = YhPubMod::FunctionId(env, QStringLiteral("0408"));
  if (launcher.OpenWindow(id)) return launcher.Launch(id, {});
  try {
    if (const QString missing = MissingBasicData(env.Conn(), kBankAccounts); !missing.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, missing, ZwMain::kCaptionInfo, parent);
      return nullptr;
    }
  } catch (const std::exception& e) {
    CashierReport::Failure(parent, e);
    return nullptr;
  }
  frmYHCQWDTJ cond(env, parent);
  if (cond.exec() != QDialog::Accepted) return nullptr;
  // As in OpenOnAccount, the builder reads the local `cond` by reference and has to run before
  // Launch returns.
  return launcher.Launch(id, [&]() -> QWidget* {
    PubMod1::WaitBoxShown box(QStringLiteral("正在调入[长期未达审计],请稍候..."));
    auto* w = new frmYHCQWDNew(env);
    const bool loaded = w->LoadData(cond.CutOff(), cond.Days());
    box.End();
    if (!loaded) {
      // Only the window has to go here, as no account lock was taken on this path.
      delete w;
      return nullptr;
    }
    return place(w);
  });
}

}  // namespace CashierLaunch
