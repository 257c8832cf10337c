// Opening the department general ledgers; see frmBmZZOpen.h.
#include "dept/ui/frmBmZZOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "books/ui/BookOpeners.h"
#include "dept/ui/frmBmBmZZ.h"
#include "dept/ui/frmBmKmZZ.h"
#include "dept/ui/frmBmSLZZ.h"
#include "dept/ui/frmBmZZCon.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {
namespace {

QPointer<frmBmKmZZ> gKmZZ;
QPointer<frmBmBmZZ> gBmZZ;
QPointer<frmBmSLZZ> gSLZZ;

using mdlDrillDownZzMxz::ArgInclude;
using mdlDrillDownZzMxz::ArgMonth;

DeptGeneral::DeptChoice Dept(LedgerEnv& env, const QString& code) {
  if (code.trimmed().isEmpty()) return {};
  return {code.trimmed(), env.FindBm(code.trimmed(), 1)};
}

}  // namespace

frmBmKmZZ* OpenBmKmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  // The balance table names the account as "account".
  const QString account =
      args.value(QStringLiteral("SelKmCode"), args.value(QStringLiteral("account"))).toString().trimmed();
  if (account.isEmpty()) return books::OpenFromMenu<frmBmKmZZ, frmBmKmZZCon>(env, gKmZZ, id, owner, place);
  frmBmKmZZ* w = books::OpenForDrill(env, gKmZZ, id, place);
  DeptGeneral::KmZZCond c;
  c.account = account;
  c.m1 = ArgMonth(args, "m1", 1);
  c.m2 = std::max(c.m1, ArgMonth(args, "m2", c.m1));
  c.include = ArgInclude(args);
  c.bm1 = Dept(env, args.value(QStringLiteral("sBm1")).toString());
  c.bm2 = Dept(env, args.value(QStringLiteral("sBm2")).toString());
  // 查询 starts from what the drill shows.
  if (auto* con = w->Dialog()) {
    con->chkInclude->setChecked(c.include);
    for (int i = 0; i < con->CboKm->count(); ++i)
      if (con->CboKm->itemText(i).section(QLatin1Char(' '), 0, 0) == c.account)
        con->CboKm->setCurrentIndex(i);
    const QStringList months = env.MonthComboItems();
    con->CboMonth1->setCurrentText(months.value(c.m1 - 1));
    con->CboMonth2->setCurrentText(months.value(c.m2 - 1));
    con->txtBm1->setText(c.bm1.name);
    con->txtBm2->setText(c.bm2.name);
    con->cond = c;
  }
  w->Load(c);
  mdlDrillDownZzMxz::ShowDrilled(w, args, w->StyleCombo());
  return w;
}

frmBmBmZZ* OpenBmBmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  if (dept.isEmpty()) return books::OpenFromMenu<frmBmBmZZ, frmBmBmZZCon>(env, gBmZZ, id, owner, place);
  frmBmBmZZ* w = books::OpenForDrill(env, gBmZZ, id, place);
  DeptGeneral::BmZZCond c;
  c.dept = Dept(env, dept);
  c.m1 = ArgMonth(args, "m1", 1);
  c.m2 = std::max(c.m1, ArgMonth(args, "m2", c.m1));
  c.include = ArgInclude(args);
  if (auto* con = w->Dialog()) {
    con->chkInclude->setChecked(c.include);
    con->txtBm->setText(c.dept.name);
    const QStringList months = env.MonthComboItems();
    con->CboMonth1->setCurrentText(months.value(c.m1 - 1));
    con->CboMonth2->setCurrentText(months.value(c.m2 - 1));
    con->cond = c;
  }
  w->Load(c);
  mdlDrillDownZzMxz::ShowDrilled(w, args, w->StyleCombo());
  return w;
}

frmBmSLZZ* OpenBmSLZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  if (account.isEmpty() && dept.isEmpty())
    return books::OpenFromMenu<frmBmSLZZ, frmBmSLZZCon>(env, gSLZZ, id, owner, place);
  frmBmSLZZ* w = books::OpenForDrill(env, gSLZZ, id, place);
  DeptGeneral::SLZZCond c;
  c.account = account;
  c.dept = Dept(env, dept);
  c.include = ArgInclude(args);
  if (auto* con = w->Dialog()) {
    con->chkInclude->setChecked(c.include);
    con->txtBm->setText(c.dept.name);
    for (int i = 0; i < con->CboKm->count(); ++i)
      if (con->CboKm->itemText(i).section(QLatin1Char(' '), 0, 0) == c.account)
        con->CboKm->setCurrentIndex(i);
    con->cond = c;
  }
  w->Load(c);
  mdlDrillDownZzMxz::ShowDrilled(w, args, w->StyleCombo());
  return w;
}

void RegisterDeptGeneralWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  using mdlDrillDownZzMxz::BmBmZZ;
  using mdlDrillDownZzMxz::BmKmZZ;
  using mdlDrillDownZzMxz::BmSLZZ;
  LedgerWindows::Register(BmKmZZ().name, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenBmKmZZ(*e, args, qobject_cast<QWidget*>(owner), place);
  });
  LedgerWindows::Register(BmBmZZ().name, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenBmBmZZ(*e, args, qobject_cast<QWidget*>(owner), place);
  });
  LedgerWindows::Register(BmSLZZ().name, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenBmSLZZ(*e, args, qobject_cast<QWidget*>(owner), place);
  });
}

}  // namespace dept
