// Opening the project multi-column ledger; see frmXmDlOpen.h.
#include "project/ui/frmXmDlOpen.h"

#include <QPointer>

#include "books/ui/KeyedGeneralDrill.h"
#include "dept/ui/LedgerOpen.h"
#include "outside/LedgerEnv.h"
#include "project/ui/frmXmDlCond.h"
#include "project/ui/frmXmDlmx.h"

namespace project {
namespace {

// Tracks the one open ledger window and opens it on one of two paths. ReopenOrDrill gets the first
// try, with a callback that builds the drill's conditions; when it answers null, the condition
// window runs and its `cond` is loaded into the ledger.
QPointer<frmXmDlmx> gDlmx;

}  // namespace

frmXmDlmx* OpenXmDlmx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                      EngineReporter* reporter) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  if (frmXmDlmx* w = books::ReopenOrDrill<frmXmDlmx, XmDl::DlCond>(
          gDlmx, id, !account.isEmpty(), place, [&] { return new frmXmDlmx(env); },
          [&] {
            XmDl::DlCond c;
            // The account may come with its name, so only the part before the first space is
            // passed on.
            books::TakeDrill(env, args, account.section(QLatin1Char(' '), 0, 0), c);
            c.itemClass = args.value(QStringLiteral("XmClassCode")).toString();
            const QString item = args.value(QStringLiteral("SelXmCode")).toString();
            // Code and name go together; an empty code skips the lookup and leaves the name empty.
            c.item = {item, item.isEmpty() ? QString() : env.FindXm(c.itemClass, item, 1)};
            const QString dept = args.value(QStringLiteral("SelBmCode")).toString();
            c.dept = {dept, dept.isEmpty() ? QString() : env.FindBm(dept, 1)};
            return c;
          }))
    return w;
  frmXmDlmx* w = dept::OpenThroughDialog<frmXmDlCond, frmXmDlmx>(
      env, id, owner, place, reporter, [](frmXmDlCond& d) { return d.HasClasses(); }, XmDl::kNoClass,
      [](frmXmDlmx& win, frmXmDlCond& d) { win.Load(d.cond); });
  // With no window returned, the pointer stays as it was.
  if (w) gDlmx = w;
  return w;
}

}  // namespace project
