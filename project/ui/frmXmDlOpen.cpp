// Opening the project multi-column ledger; see frmXmDlOpen.h.
#include "project/ui/frmXmDlOpen.h"

#include <QPointer>

#include "books/ui/KeyedMultiOpen.h"
#include "dept/ui/LedgerOpen.h"
#include "outside/LedgerEnv.h"
#include "project/ui/frmXmDlCond.h"
#include "project/ui/frmXmDlmx.h"

namespace project {
namespace {

QPointer<frmXmDlmx> gDlmx;

}  // namespace

frmXmDlmx* OpenXmDlmx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                      EngineReporter* reporter) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  if (gDlmx && account.isEmpty()) {
    dept::ReleaseFunction(id);
    gDlmx->rSearch();
    return gDlmx;
  }
  if (!account.isEmpty()) {
    if (!gDlmx) {
      gDlmx = new frmXmDlmx(env);
      books::PlaceWindow(gDlmx, place);
    }
    books::HoldDrillFunction(*gDlmx, id);
    XmDl::DlCond c;
    c.itemClass = args.value(QStringLiteral("XmClassCode")).toString();
    c.account = account.section(QLatin1Char(' '), 0, 0);
    c.accountText = c.account + QLatin1Char(' ') + env.GetKmAttr(c.account, 3).toString();
    const QString item = args.value(QStringLiteral("SelXmCode")).toString();
    c.item = {item, item.isEmpty() ? QString() : env.FindXm(c.itemClass, item, 1)};
    const QString dept = args.value(QStringLiteral("SelBmCode")).toString();
    c.dept = {dept, dept.isEmpty() ? QString() : env.FindBm(dept, 1)};
    const books::DrillMonths months = books::DrillMonthsOf(args);
    c.m1 = months.m1;
    c.m2 = months.m2;
    c.include = args.value(QStringLiteral("Include")).toBool();
    if (frmXmDlCond* con = gDlmx->Dialog()) con->Show(c);
    gDlmx->Load(c);
    return gDlmx;
  }
  frmXmDlmx* w = dept::OpenThroughDialog<frmXmDlCond, frmXmDlmx>(
      env, id, owner, place, reporter, [](frmXmDlCond& d) { return d.HasClasses(); }, XmDl::kNoClass,
      [](frmXmDlmx& win, frmXmDlCond& d) { win.Load(d.cond); });
  if (w) gDlmx = w;
  return w;
}

}  // namespace project
