// Opening the department-project and category general ledgers; see
// frmXmBmZZOpen.h.
#include "project/ui/frmXmBmZZOpen.h"

#include <QComboBox>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmBmZZ.h"
#include "project/ui/frmXmBmZZCon.h"

namespace project {
namespace {

QPointer<frmXmBmZZ> gXmBmZZ;

void Release(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

int Month(const QVariantMap& args, const char* name, int fallback) {
  return qBound(1, args.value(QString::fromLatin1(name), fallback).toInt(), 12);
}

frmXmBmZZ* FromMenu(LedgerEnv& env, const QString& id, QWidget* owner, const books::Placer& place) {
  if (gXmBmZZ) {
    Release(id);
    gXmBmZZ->rSearch();
    return gXmBmZZ;
  }
  auto* dlg = new frmXmBmZZCon(env, owner);
  if (dlg->NoXmClassFlag) {
    WidgetReporter(owner).Info(LedgerWindows::kCaption, QStringLiteral("没有定义项目大类!"));
    delete dlg;
    Release(id);
    return nullptr;
  }
  if (dlg->exec() != QDialog::Accepted) {
    delete dlg;
    Release(id);
    return nullptr;
  }
  auto* w = new frmXmBmZZ(env, dlg);
  dlg->MeUsedFlag = true;
  w->HoldFunction(id);
  gXmBmZZ = w;
  books::PlaceWindow(w, place);
  w->Load(dlg->cond);
  return w;
}

}  // namespace

frmXmBmZZ* OpenXmBmZZ(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  if (account.isEmpty()) return FromMenu(env, id, owner, place);
  if (!gXmBmZZ) {
    gXmBmZZ = new frmXmBmZZ(env);
    books::PlaceWindow(gXmBmZZ, place);
  }
  frmXmBmZZ* w = gXmBmZZ;
  // The window takes the id of the drill; one it holds already serves.
  if (!id.isEmpty()) {
    if (w->HeldFunction().isEmpty())
      w->HoldFunction(id);
    else
      Release(id);
  }
  mdlXmZ::XmBmZzCond c;
  c.itemClass = args.value(QStringLiteral("XmClassCode")).toString().trimmed();
  c.account = account;
  c.dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  c.projects = args.value(QStringLiteral("XmDispStr")).toStringList();
  c.m1 = Month(args, "m1", 1);
  c.m2 = std::max(c.m1, Month(args, "m2", c.m1));
  c.include = args.value(QStringLiteral("Include")).toBool();
  // 查询 starts from what the drill shows.
  if (frmXmBmZZCon* con = w->Dialog()) con->Show(c);
  const QString type = args.value(QStringLiteral("QueryType")).toString();
  w->QueryTypeCombo()->setCurrentText(type.isEmpty() ? mdlXmZ::kByDept : type);
  w->Load(c);
  mdlDrillDownZzMxz::SetStyleText(args.value(QStringLiteral("bookFormat")).toString(), w->StyleCombo());
  QWidget* top = w->parentWidget() ? w->parentWidget() : w;
  top->raise();
  w->activateWindow();
  return w;
}

void RegisterProjectDeptCategoryWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  LedgerWindows::Register(mdlXmZ::kXmBmZZCaption, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenXmBmZZ(*e, args, qobject_cast<QWidget*>(owner), place);
  });
  LedgerWindows::Register(
      LedgerWindows::kProjectBalanceDrill, [env](const QVariantMap& args, QObject* owner) {
        LedgerEnv* e = env();
        if (!e) return;
        WidgetReporter reporter(qobject_cast<QWidget*>(owner));
        XmDrill::DrillFromBalanceTable(*e, args, mdlDrillDownZzMxz::WindowServices(), reporter, owner);
      });
}

}  // namespace project
