// Opening the project multi-column ledger; see frmXmDlOpen.h.
#include "project/ui/frmXmDlOpen.h"

#include <QPointer>

#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"
#include "project/ui/frmXmDlCond.h"
#include "project/ui/frmXmDlmx.h"

namespace project {
namespace {

QPointer<frmXmDlmx> gDlmx;

void Release(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

int Month(const QVariantMap& args, const char* name, int fallback) {
  return qBound(1, args.value(QString::fromLatin1(name), fallback).toInt(), 12);
}

}  // namespace

frmXmDlmx* OpenXmDlmx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                      EngineReporter* reporter) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  if (gDlmx && account.isEmpty()) {
    Release(id);
    gDlmx->rSearch();
    return gDlmx;
  }
  if (!account.isEmpty()) {
    if (!gDlmx) {
      gDlmx = new frmXmDlmx(env);
      books::PlaceWindow(gDlmx, place);
    }
    if (gDlmx->HeldFunction().isEmpty())
      gDlmx->HoldFunction(id);
    else
      Release(id);
    XmDl::DlCond c;
    c.itemClass = args.value(QStringLiteral("XmClassCode")).toString();
    c.account = account.section(QLatin1Char(' '), 0, 0);
    c.accountText = c.account + QLatin1Char(' ') + env.GetKmAttr(c.account, 3).toString();
    const QString item = args.value(QStringLiteral("SelXmCode")).toString();
    c.item = {item, item.isEmpty() ? QString() : env.FindXm(c.itemClass, item, 1)};
    const QString dept = args.value(QStringLiteral("SelBmCode")).toString();
    c.dept = {dept, dept.isEmpty() ? QString() : env.FindBm(dept, 1)};
    c.m1 = Month(args, "m1", 1);
    c.m2 = std::max(c.m1, Month(args, "m2", c.m1));
    c.include = args.value(QStringLiteral("Include")).toBool();
    if (frmXmDlCond* con = gDlmx->Dialog()) con->Show(c);
    gDlmx->Load(c);
    return gDlmx;
  }
  auto* dlg = new frmXmDlCond(env, owner);
  if (!dlg->HasClasses()) {
    WidgetReporter own(owner);
    (reporter ? *reporter : static_cast<EngineReporter&>(own)).Info(XmDl::kCaption, XmDl::kNoClass);
    delete dlg;
    Release(id);
    return nullptr;
  }
  if (reporter) dlg->SetReporter(reporter);
  if (dlg->exec() != QDialog::Accepted) {
    delete dlg;
    Release(id);
    return nullptr;
  }
  auto* w = new frmXmDlmx(env, dlg);
  dlg->MeUsedFlag = true;
  w->HoldFunction(id);
  gDlmx = w;
  books::PlaceWindow(w, place);
  w->Load(dlg->cond);
  return w;
}

}  // namespace project
