// Opening the project general ledgers; see frmXmZZOpen.h.
#include "project/ui/frmXmZZOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlDrillDownZzMxz.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"
#include "project/ui/frmXmKmZZ.h"
#include "project/ui/frmXmKmZZCon.h"

namespace project {
namespace {

QPointer<frmXmKmZZ> gKmZZ;

void Release(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

using mdlDrillDownZzMxz::ArgInclude;
using mdlDrillDownZzMxz::ArgMonth;

// A list member as a list or as quoted codes joined by commas.
QStringList CodesOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QStringList || v.typeId() == QMetaType::QVariantList) return v.toStringList();
  QStringList out;
  for (QString c : v.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    c = c.trimmed();
    if (c.startsWith(QLatin1Char('\'')) && c.endsWith(QLatin1Char('\'')) && c.size() >= 2)
      c = c.mid(1, c.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (!c.isEmpty()) out << c;
  }
  return out;
}

template <typename W>
void Hold(W* w, const QString& id) {
  if (id.isEmpty()) return;
  if (w->HeldFunction().isEmpty())
    w->HoldFunction(id);
  else
    Release(id);
}

}  // namespace

frmXmKmZZ* OpenXmKmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  if (account.isEmpty()) {
    if (gKmZZ) {
      Release(id);
      gKmZZ->rSearch();
      return gKmZZ;
    }
    auto* dlg = new frmXmKmZZCon(env, owner);
    if (dlg->NoXmClassFlag || dlg->exec() != QDialog::Accepted) {
      delete dlg;
      Release(id);
      return nullptr;
    }
    auto* w = new frmXmKmZZ(env, dlg);
    dlg->MeUsedFlag = true;
    w->HoldFunction(id);
    gKmZZ = w;
    books::PlaceWindow(w, place);
    w->Load(dlg->cond);
    return w;
  }
  if (!gKmZZ) {
    gKmZZ = new frmXmKmZZ(env);
    books::PlaceWindow(gKmZZ, place);
  }
  frmXmKmZZ* w = gKmZZ;
  Hold(w, id);
  XmZz::KmZZCond c;
  c.itemClass = args.value(QStringLiteral("XmClassCode")).toString().trimmed();
  if (c.itemClass.isEmpty()) c.itemClass = env.GetKmAttr(account, 18).toString().trimmed();
  c.account = account;
  c.m1 = ArgMonth(args, "m1", 1);
  c.m2 = std::max(c.m1, ArgMonth(args, "m2", c.m1));
  c.include = ArgInclude(args);
  c.projects = CodesOf(args.value(QStringLiteral("XmDispStr")));
  // 查询 starts from what the drill shows.
  if (auto* con = w->Dialog()) {
    con->SelectClass(c.itemClass);
    con->chkInclude->setChecked(c.include);
    for (int i = 0; i < con->cbokm->count(); ++i)
      if (con->cbokm->itemText(i).section(QLatin1Char(' '), 0, 0) == c.account)
        con->cbokm->setCurrentIndex(i);
    const QStringList months = env.MonthComboItems();
    con->CboMonth1->setCurrentText(months.value(c.m1 - 1));
    con->CboMonth2->setCurrentText(months.value(c.m2 - 1));
    con->cond = c;
  }
  w->Load(c);
  mdlDrillDownZzMxz::ShowDrilled(w, args, w->StyleCombo());
  return w;
}

void RegisterProjectGeneralWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  LedgerWindows::Register(QStringLiteral("项目科目总账"),
                          [env, place](const QVariantMap& args, QObject* owner) {
                            if (LedgerEnv* e = env())
                              OpenXmKmZZ(*e, args, qobject_cast<QWidget*>(owner), place);
                          });
}

}  // namespace project
