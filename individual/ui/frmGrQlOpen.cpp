// Opening the individual clearing and dunning windows; see frmGrQlOpen.h.
#include "individual/ui/frmGrQlOpen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "individual/GrClear.h"
#include "individual/ui/frmGrDun.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlCond.h"
#include "individual/ui/frmGrQlShared.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

namespace {

QPointer<frmGRWLLQ> gClearing;
QPointer<frmGRWLDZD> gDunning;

void GiveBack(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

// The launcher's checks before a condition dialog: any voucher line at all,
// and an account with person accounting in the dialog's list.
bool MayOpen(LedgerEnv& env, bool hasAccounts, const QString& noLines, const QString& noAccounts,
             QWidget* owner) {
  try {
    if (!env.Conn().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch LIMIT 1"))) {
      ZwMain::MsgBox(QMessageBox::Information, noLines, ZwMain::kCaptionInfo, owner);
      return false;
    }
  } catch (const std::exception& e) {
    ZwMain::MsgBox(QMessageBox::Critical, QString::fromUtf8(e.what()), ZwMain::kCaptionInfo, owner);
    return false;
  }
  if (hasAccounts) return true;
  ZwMain::MsgBox(QMessageBox::Information, noAccounts, ZwMain::kCaptionInfo, owner);
  return false;
}

// A window of this kind already open takes the menu's second opening (its
// condition dialog again) and a drill; `open` null when there is none.
template <class W>
bool ReuseOpen(W* open, bool drill, const QString& id) {
  if (!open) return false;
  GiveBack(id);  // the open window holds the function already
  if (drill) return false;
  open->rSearch();
  ZwMain::FrontWindow(open);
  return true;
}

// The dialog's choice: from its boxes filled by a drill, checked without
// showing it, or from the dialog shown. False when refused or cancelled.
template <class D>
bool Choose(D& cond, bool drill) {
  return drill ? cond.Check() : cond.exec() == QDialog::Accepted;
}

void Fill(frmGRWLLQ* w, const frmGRWLLQTJ::Choice& c) {
  w->CurCode = c.code;
  w->CurDept = c.dept;
  w->CurPerson = c.person;
  w->CurIperiod = c.month;
  w->iDispLQ = c.showCleared;
  w->SetCaptions(c.kmName, c.deptName, c.personName);
}

}  // namespace

QWidget* OpenClearing(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const bool drill = args.contains(QStringLiteral("SelGrCode"));
  if (ReuseOpen(gClearing.data(), drill, id)) return gClearing;
  auto cond = std::make_unique<frmGRWLLQTJ>(env, owner);
  if (!MayOpen(env, cond->HasAccounts(), QStringLiteral("无明细账，不能进行两清勾对！"),
               QStringLiteral("没有个人往来科目，不能进行个人往来两清功能！"), owner)) {
    GiveBack(id);
    return nullptr;
  }
  if (drill) {
    SelectAccount(cond->cboKm, args.value(QStringLiteral("SelKmCode")).toString());
    cond->txtBm->setText(args.value(QStringLiteral("SelBmCode")).toString());
    cond->txtPerson->setText(args.value(QStringLiteral("SelGrCode")).toString());
    const int month = args.value(QStringLiteral("m2"), 12).toInt();
    if (month >= 1 && month <= 12) {
      const int item = cond->cboMonth->findText(env.Periods().MonthText(month - 1));
      if (item >= 0) cond->cboMonth->setCurrentIndex(item);
    }
  }
  if (!Choose(*cond, drill)) {
    GiveBack(id);
    return nullptr;
  }
  const frmGRWLLQTJ::Choice choice = cond->Chosen();
  frmGRWLLQ* const reused = gClearing;
  frmGRWLLQ* w = gClearing;
  if (!w) {
    w = new frmGRWLLQ(env, std::move(cond), id, nullptr);
    gClearing = w;
    books::PlaceWindow(w, place);
  }
  Fill(w, choice);
  // A first load that fails (shown) leaves no window behind.
  if (!w->Reload() && w != reused) {
    w->close();
    return nullptr;
  }
  ZwMain::FrontWindow(w);
  return w;
}

QWidget* OpenDunning(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const bool drill = args.contains(QStringLiteral("SelGrCode"));
  if (ReuseOpen(gDunning.data(), drill, id)) return gDunning;
  auto cond = std::make_unique<frmGRWLDZDTJ>(env, owner);
  if (!MayOpen(env, cond->HasAccounts(), QStringLiteral("无明细账，不能进行该功能操作！"),
               QStringLiteral("没有个人往来科目，不能进行该功能操作！"), owner)) {
    GiveBack(id);
    return nullptr;
  }
  if (drill) {
    SelectAccount(cond->cboKm, args.value(QStringLiteral("SelKmCode")).toString());
    cond->txtDept->setText(args.value(QStringLiteral("SelBmCode")).toString());
    cond->txtPerson->setText(args.value(QStringLiteral("SelGrCode")).toString());
    const QDate date = args.value(QStringLiteral("date")).toDate();
    cond->txtDate->setText(date.isValid() ? env.DateToStr(date) : QString());
  }
  if (!Choose(*cond, drill)) {
    GiveBack(id);
    return nullptr;
  }
  const frmGRWLDZDTJ::Choice choice = cond->Chosen();
  frmGRWLDZD* const reused = gDunning;
  frmGRWLDZD* w = gDunning;
  if (!w) {
    w = new frmGRWLDZD(env, std::move(cond), id, nullptr);
    gDunning = w;
    books::PlaceWindow(w, place);
  }
  if (!w->Apply(choice) && w != reused) {
    w->close();
    return nullptr;
  }
  ZwMain::FrontWindow(w);
  return w;
}

void RegisterIndividualClearingWindows(std::function<LedgerEnv*()> env, Placer place) {
  LedgerWindows::Register(QStringLiteral("个人往来清理"),
                          [env, place](const QVariantMap& args, QObject* owner) {
                            if (LedgerEnv* e = env())
                              OpenClearing(*e, args, qobject_cast<QWidget*>(owner), place);
                          });
  LedgerWindows::Register(QStringLiteral("个人往来催款单"),
                          [env, place](const QVariantMap& args, QObject* owner) {
                            if (LedgerEnv* e = env())
                              OpenDunning(*e, args, qobject_cast<QWidget*>(owner), place);
                          });
}

}  // namespace individual
