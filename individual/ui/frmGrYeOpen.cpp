// Opening the individual balance tables; see frmGrYeOpen.h.
#include "individual/ui/frmGrYeOpen.h"

#include <QComboBox>
#include <QPointer>

#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/KeyedGeneralOpen.h"
#include "individual/GrAge.h"
#include "individual/GrYe.h"
#include "individual/ui/frmGrAgeCond.h"
#include "individual/ui/frmGrSlYe.h"
#include "individual/ui/frmGrYe.h"
#include "individual/ui/frmGrYeCond.h"
#include "individual/ui/frmGrZlFx.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {
namespace {

using basGrwl::YebKind;

// One pointer per balance table keeps each table to a single window. Qt clears a QPointer when its
// window is destroyed, so the openers below test these for null and then build a new window.
QPointer<frmGrYe> gKm, gBm, gGr;
QPointer<frmGrSlYe> gSl;
QPointer<frmGrZlFx> gZl;

// Hands out the pointer itself by reference, so assigning to the result records the window for
// later calls. A kind other than the first two lands on gGr.
QPointer<frmGrYe>& OpenOf(YebKind kind) {
  return kind == YebKind::PersonsOfAccount ? gKm : (kind == YebKind::PersonsOfDept ? gBm : gGr);
}

// Gives back a function id taken for a window that did not open or that already holds one. An
// empty id means there is nothing to give back.
void Release(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

// A missing month takes the fallback, and the result is forced into 1 to 12: 15 becomes 12, and
// text that is no number reads as 0 and becomes 1.
int Month(const QVariantMap& args, const char* name, int fallback) {
  return qBound(1, args.value(QString::fromLatin1(name), fallback).toInt(), 12);
}

// Menu path. An open window keeps the id it has, so the new one goes back and the conditions are
// asked again there. Otherwise the dialog comes first, and the window is built once it is
// accepted.
frmGrYe* FromMenu(LedgerEnv& env, YebKind kind, const QString& id, QWidget* owner,
                  const books::Placer& place) {
  QPointer<frmGrYe>& open = OpenOf(kind);
  if (open) {
    Release(id);
    open->rSearch();
    return open;
  }
  auto* dlg = new frmGrYeCond(env, kind, owner);
  // On cancel no window exists yet to own the dialog or the id, so both are disposed of here and
  // the table's pointer stays null.
  if (dlg->exec() != QDialog::Accepted) {
    delete dlg;
    Release(id);
    return nullptr;
  }
  // The window takes the dialog over as its hidden child, which is why dlg->cond can still be read
  // for Load below.
  auto* w = new frmGrYe(env, kind, dlg);
  w->HoldFunction(id);
  open = w;
  books::PlaceWindow(w, place);
  w->Load(dlg->cond);
  mdlDrillDownZzMxz::SetStyleText(QStringLiteral("金额式"), w->StyleCombo());
  return w;
}

}  // namespace

// Without an account, department or person this is a menu call. With one, the table's single
// window is reused or created, then its function id is settled before the conditions are built and
// loaded.
frmGrYe* OpenGrYe(LedgerEnv& env, YebKind kind, const QVariantMap& args, QWidget* owner,
                  const books::Placer& place) {
  QString id = args.value(QStringLiteral("funcId")).toString();
  // The second name counts when SelKmCode is absent from args; a SelKmCode that is present but
  // empty does not fall through to it.
  const QString account =
      args.value(QStringLiteral("SelKmCode"), args.value(QStringLiteral("account"))).toString().trimmed();
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  const QString person = args.value(QStringLiteral("SelGrCode")).toString().trimmed();
  if (account.isEmpty() && dept.isEmpty() && person.isEmpty()) return FromMenu(env, kind, id, owner, place);

  QPointer<frmGrYe>& open = OpenOf(kind);
  // The balance table's 专项 comes without the gate: the table asks it.
  if (!open && !args.contains(QStringLiteral("funcId"))) {
    // Here the function is taken with -1, the counterpart of the 0 in Release. If it is refused,
    // no window is made. The id taken is then held by the new window below.
    if (!ZwMain::CheckTask(GrYe::BookOf(kind).funcId, -1)) return nullptr;
    id = GrYe::BookOf(kind).funcId;
  }
  if (!open) {
    open = new frmGrYe(env, kind);
    books::PlaceWindow(open, place);
  }
  // A window holds one id. If it was opened from the menu and a drill brings another, the second
  // is given back at once, since closing the window returns just the one it holds.
  if (open->HeldFunction().isEmpty())
    open->HoldFunction(id);
  else
    Release(id);
  GrYe::YeCond c;
  c.kind = kind;
  c.account = account;
  // Code, a space, then the text: the account box is matched on the part before the first space.
  // No account gives an empty text rather than a lone space.
  c.accountText =
      account.isEmpty() ? QString() : account + QLatin1Char(' ') + env.GetKmAttr(account, 3).toString();
  if (!person.isEmpty()) {
    GrInfo info;
    env.GetGrInfo(person, info);
    c.person = {person, info.PersonName};
  }
  if (!dept.isEmpty()) c.dept = {dept, env.FindBm(dept, 1)};
  c.m1 = Month(args, "m1", 1);
  // Keeps the range from running backwards: m1 = 5 with m2 = 3 gives 5 to 5, and a missing m2 also
  // gives the single month m1.
  c.m2 = std::max(c.m1, Month(args, "m2", c.m1));
  c.include = args.value(QStringLiteral("Include"), args.value(QStringLiteral("include"))).toBool();
  // 查询 starts from what the drill shows.
  if (frmGrYeCond* con = open->Dialog()) con->Show(c);
  open->Load(c);
  mdlDrillDownZzMxz::SetStyleText(
      args.value(QStringLiteral("bookFormat"), QStringLiteral("金额式")).toString(), open->StyleCombo());
  ZwMain::FrontWindow(open);
  open->activateWindow();
  return open;
}

// Works like OpenGrYe for the three-column table, with gSl as its one window; an account or a
// person in args makes the call a drill.
frmGrSlYe* OpenGrSlYe(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  const QString person = args.value(QStringLiteral("SelGrCode")).toString().trimmed();
  if (account.isEmpty() && person.isEmpty()) {
    if (gSl) {
      Release(id);
      gSl->rSearch();
      return gSl;
    }
    auto* dlg = new frmGrYeCond(env, GrYe::YeTable::Sl, owner);
    if (dlg->exec() != QDialog::Accepted) {
      delete dlg;
      Release(id);
      return nullptr;
    }
    auto* w = new frmGrSlYe(env, dlg);
    w->HoldFunction(id);
    gSl = w;
    books::PlaceWindow(w, place);
    w->Load(dlg->cond);
    mdlDrillDownZzMxz::SetStyleText(QStringLiteral("金额式"), w->StyleCombo());
    return w;
  }
  if (!gSl) {
    gSl = new frmGrSlYe(env);
    books::PlaceWindow(gSl, place);
  }
  if (gSl->HeldFunction().isEmpty())
    gSl->HoldFunction(id);
  else
    Release(id);
  GrYe::YeCond c;
  c.account = account;
  c.accountText = account + QLatin1Char(' ') + env.GetKmAttr(account, 3).toString();
  GrInfo info;
  env.GetGrInfo(person, info);
  c.person = {person, info.PersonName};
  // A drill that names no department takes the one from the person's record, so the department
  // code and name shown belong to that person.
  const QString deptCode = dept.isEmpty() ? info.DeptCode : dept;
  c.dept = {deptCode, env.FindBm(deptCode, 1)};
  c.include = args.value(QStringLiteral("Include")).toBool();
  if (frmGrYeCond* con = gSl->Dialog()) con->Show(c);
  gSl->Load(c);
  mdlDrillDownZzMxz::SetStyleText(
      args.value(QStringLiteral("bookFormat"), QStringLiteral("金额式")).toString(), gSl->StyleCombo());
  return gSl;
}

// Reads nothing but the function id from args, so a first call goes through the dialog and a later
// one asks again over the open window.
frmGrZlFx* OpenGrZlFx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  if (gZl) {
    Release(id);
    gZl->rSearch();
    return gZl;
  }
  auto* dlg = new frmGrAgeCond(env, owner);
  // HasAccounts is tested first, so the dialog is not shown when it has no account to offer; that
  // case is cleaned up just like a cancel.
  if (!dlg->HasAccounts() || dlg->exec() != QDialog::Accepted) {
    delete dlg;
    Release(id);
    return nullptr;
  }
  auto* w = new frmGrZlFx(env, dlg);
  w->HoldFunction(id);
  gZl = w;
  books::PlaceWindow(w, place);
  w->frmGRDo(dlg->query);
  return w;
}

void RegisterIndividualBalanceWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  // The lambda captures kind by value because it runs long after this loop has ended. The caption
  // is the name the drills open a table by.
  for (const YebKind kind : {YebKind::PersonsOfAccount, YebKind::PersonsOfDept, YebKind::AccountsOfPerson}) {
    books::RegisterOpener(GrYe::BookOf(kind).caption, env, place,
                          [kind](LedgerEnv& e, const QVariantMap& args, QWidget* owner,
                                 const books::Placer& p) { OpenGrYe(e, kind, args, owner, p); });
  }
  books::RegisterOpener(GrYe::kSlCaption, env, place, OpenGrSlYe);
  books::RegisterOpener(GrAge::kWindowCaption, env, place, OpenGrZlFx);
}

}  // namespace individual
