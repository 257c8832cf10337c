// Opening the department general ledgers; see frmBmZZOpen.h.
#include "dept/ui/frmBmZZOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/KeyedDetailForm.h"
#include "books/ui/KeyedGeneralOpen.h"
#include "dept/ui/frmBmBmZZ.h"
#include "dept/ui/frmBmKmZZ.h"
#include "dept/ui/frmBmSLZZ.h"
#include "dept/ui/frmBmZZCon.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {
namespace {

// A QPointer turns null when its window is destroyed, so a closed window leaves no dangling
// pointer behind for the next opening.
QPointer<frmBmKmZZ> gKmZZ;
QPointer<frmBmBmZZ> gBmZZ;
QPointer<frmBmSLZZ> gSLZZ;

using mdlDrillDownZzMxz::ArgInclude;

// A blank code gives an empty choice without a look-up. Otherwise the trimmed code is kept
// together with its name, since the condition windows show the name while the code identifies the
// department.
DeptGeneral::DeptChoice Dept(LedgerEnv& env, const QString& code) {
  if (code.trimmed().isEmpty()) return {};
  return {code.trimmed(), env.FindBm(code.trimmed(), 1)};
}

}  // namespace

frmBmKmZZ* OpenBmKmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  // The balance table names the account as "account".
  const QString account =
      args.value(QStringLiteral("SelKmCode"), args.value(QStringLiteral("account"))).toString().trimmed();
  // Only a non-empty account marks the call as one that brings its own condition; a department
  // range alone does not. "account" is consulted only when "SelKmCode" is absent from the map, so
  // a blank "SelKmCode" still wins.
  return books::OpenGeneral<frmBmKmZZ, frmBmKmZZCon, DeptGeneral::KmZZCond>(
      env, gKmZZ, args, !account.isEmpty(), owner, place,
      [&] {
        // This lambda captures the arguments and the account by reference, so it must be run
        // before the opener returns.
        DeptGeneral::KmZZCond c;
        c.account = account;
        books::TakeDrillMonths(args, c);
        c.bm1 = Dept(env, args.value(QStringLiteral("sBm1")).toString());
        c.bm2 = Dept(env, args.value(QStringLiteral("sBm2")).toString());
        return c;
      },
      [](frmBmKmZZCon& con, const DeptGeneral::KmZZCond& c) {
        con.chkInclude->setChecked(c.include);
        books::SelectAccountCode(con.CboKm, c.account);
        con.ShowMonths(con.CboMonth1, con.CboMonth2, c.m1, c.m2);
        // The boxes take names, as after a check; the codes stay in the condition.
        con.txtBm1->setText(c.bm1.name);
        con.txtBm2->setText(c.bm2.name);
      });
}

frmBmBmZZ* OpenBmBmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  // Here the department alone decides whether a condition came with the call.
  return books::OpenGeneral<frmBmBmZZ, frmBmBmZZCon, DeptGeneral::BmZZCond>(
      env, gBmZZ, args, !dept.isEmpty(), owner, place,
      [&] {
        DeptGeneral::BmZZCond c;
        c.dept = Dept(env, dept);
        books::TakeDrillMonths(args, c);
        return c;
      },
      [](frmBmBmZZCon& con, const DeptGeneral::BmZZCond& c) {
        con.chkInclude->setChecked(c.include);
        con.txtBm->setText(c.dept.name);
        con.ShowMonths(con.CboMonth1, con.CboMonth2, c.m1, c.m2);
      });
}

frmBmSLZZ* OpenBmSLZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  // Either member is enough, so a call may bring an account without a department or the reverse.
  return books::OpenGeneral<frmBmSLZZ, frmBmSLZZCon, DeptGeneral::SLZZCond>(
      env, gSLZZ, args, !account.isEmpty() || !dept.isEmpty(), owner, place,
      [&] {
        DeptGeneral::SLZZCond c;
        c.account = account;
        c.dept = Dept(env, dept);
        // The condition has no months, so the include flag is taken by itself where the other two
        // openers call TakeDrillMonths.
        c.include = ArgInclude(args);
        return c;
      },
      [](frmBmSLZZCon& con, const DeptGeneral::SLZZCond& c) {
        con.chkInclude->setChecked(c.include);
        con.txtBm->setText(c.dept.name);
        books::SelectAccountCode(con.CboKm, c.account);
      });
}

void RegisterDeptGeneralWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  using mdlDrillDownZzMxz::BmBmZZ;
  using mdlDrillDownZzMxz::BmKmZZ;
  using mdlDrillDownZzMxz::BmSLZZ;
  // The names are read from the drill targets themselves, which keeps the registration in step
  // with the drills that ask for a window by name.
  books::RegisterOpener(BmKmZZ().name, env, place, OpenBmKmZZ);
  books::RegisterOpener(BmBmZZ().name, env, place, OpenBmBmZZ);
  books::RegisterOpener(BmSLZZ().name, env, place, OpenBmSLZZ);
}

}  // namespace dept
