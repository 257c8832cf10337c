// Opening the department multi-column ledger; see frmBmDlOpen.h.
#include "dept/ui/frmBmDlOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "dept/ui/frmBmDlCond.h"
#include "dept/ui/frmBmDlmx.h"
#include "dept/ui/LedgerOpen.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {
namespace {

QPointer<frmBmDlmx> gDlmx;

int Month(const QVariantMap& args, const char* name, int fallback) {
  return qBound(1, args.value(QString::fromLatin1(name), fallback).toInt(), 12);
}

}  // namespace

frmBmDlmx* OpenBmDlmx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                      EngineReporter* reporter) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  if (gDlmx && account.isEmpty() && dept.isEmpty()) {
    ReleaseFunction(id);
    gDlmx->rSearch();
    return gDlmx;
  }
  if (!account.isEmpty() || !dept.isEmpty()) {
    if (!gDlmx) {
      gDlmx = new frmBmDlmx(env);
      books::PlaceWindow(gDlmx, place);
    }
    if (gDlmx->HeldFunction().isEmpty())
      gDlmx->HoldFunction(id);
    else
      ReleaseFunction(id);
    DeptMulti::DlCond c;
    c.account = account;
    c.accountText = account + QLatin1Char(' ') + env.GetKmAttr(account, 3).toString();
    c.dept = {dept, env.FindBm(dept, 1)};
    c.m1 = Month(args, "m1", 1);
    c.m2 = std::max(c.m1, Month(args, "m2", c.m1));
    c.include = args.value(QStringLiteral("Include")).toBool();
    if (frmBmDlCond* con = gDlmx->Dialog()) con->Show(c);
    gDlmx->Load(c);
    return gDlmx;
  }
  frmBmDlmx* w = OpenThroughDialog<frmBmDlCond, frmBmDlmx>(
      env, id, owner, place, reporter, [](frmBmDlCond& d) { return d.HasAccounts(); }, DeptMulti::kNoAccounts,
      [](frmBmDlmx& win, frmBmDlCond& d) { win.Load(d.cond); });
  if (w) gDlmx = w;
  return w;
}

void RegisterDeptMultiWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  LedgerWindows::Register(DeptMulti::kName, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenBmDlmx(*e, args, qobject_cast<QWidget*>(owner), place);
  });
}

}  // namespace dept
