// Opening the department-project detail ledger; see frmBmXmKmMxzOpen.h.
#include "project/ui/frmBmXmKmMxzOpen.h"

#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "dept/ui/LedgerOpen.h"
#include "multicol/ui/frmDlPrn.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"
#include "project/XmDl.h"
#include "project/ui/frmBmXmKmMxz.h"
#include "project/ui/frmBmXmKmMxzCon.h"
#include "project/ui/frmXmDlOpen.h"
#include "project/ui/frmXmDlPrn.h"

namespace project {
namespace {

// Opens the ledger window, or reuses the one gWindow points to. OpenBmXmKmMxz hands arguments with
// an account to Drill, which fills the window's own condition dialog from them, confirms it and
// loads the result; a plain call goes to the search of an open window, or through the condition
// dialog to a new one. Function ids are held by a window or released. The registration at the end
// puts these openers under their window names. gWindow is a QPointer, so it turns null by itself
// once the window is destroyed.
QPointer<frmBmXmKmMxz> gWindow;

// The projects of a filter: a list of codes, or the codes as quoted
// literals joined by commas.
QStringList ProjectsOf(const QVariant& v) {
  // A real list is taken as it stands; only the text form is split, trimmed and unquoted. For
  // example 'A01', 'B''2' gives A01 and B'2: the outer quotes go and each doubled quote becomes
  // one.
  if (v.typeId() == QMetaType::QStringList) return v.toStringList();
  QStringList out;
  for (QString code : v.toString().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    code = code.trimmed();
    if (code.size() >= 2 && code.startsWith(QLatin1Char('\'')) && code.endsWith(QLatin1Char('\'')))
      code = code.mid(1, code.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    if (!code.isEmpty()) out << code;
  }
  return out;
}

frmBmXmKmMxz* Drill(LedgerEnv& env, const QVariantMap& args, const QString& id, const books::Placer& place) {
  const bool created = !gWindow;
  if (created) {
    gWindow = new frmBmXmKmMxz(env);
    books::PlaceWindow(gWindow, place);
  }
  // A window keeps one id. If it already holds one, the id of this drill is released at once, as
  // nothing would give it back later.
  if (gWindow->HeldFunction().isEmpty())
    gWindow->HoldFunction(id);
  else
    dept::ReleaseFunction(id);
  frmBmXmKmMxzCon* con = gWindow->Dialog();
  con->SetFrom(args);
  if (!con->Confirm()) {
    // Refused (said): a window made for the drill goes again, with its id.
    if (created) gWindow->close();
    // A window that was open before the drill stays and is returned; Load is not reached, so its
    // ledger is not replaced.
    return created ? nullptr : gWindow.data();
  }
  // Works on a copy: the projects handed over replace those the dialog resolved, while the
  // dialog's accepted conditions stay as they are. Without XmDispStr the list becomes empty.
  project::XmBmMxzCheck c = con->accepted;
  c.query.items = ProjectsOf(args.value(QStringLiteral("XmDispStr")));
  gWindow->Load(c);
  if (args.value(QStringLiteral("QueryType")).toString() == QStringLiteral("按项目查"))
    gWindow->ShowView(XmBmView::ByItem);
  if (args.contains(QStringLiteral("bookFormat")))
    gWindow->ApplyFormat(args.value(QStringLiteral("bookFormat")).toString());
  ZwMain::FrontWindow(gWindow);
  return gWindow;
}

}  // namespace

frmBmXmKmMxz* OpenBmXmKmMxz(LedgerEnv& env, const QVariantMap& args, QWidget* owner,
                            const books::Placer& place, EngineReporter* reporter) {
  const QString id = args.value(QStringLiteral("funcId")).toString();
  // The presence of the key decides, not its value, so an empty account code still takes the drill
  // path.
  if (args.contains(QStringLiteral("SelKmCode"))) return Drill(env, args, id, place);
  if (gWindow) {
    dept::ReleaseFunction(id);
    gWindow->rSearch();
    return gWindow;
  }
  frmBmXmKmMxz* w = dept::OpenThroughDialog<frmBmXmKmMxzCon, frmBmXmKmMxz>(
      env, id, owner, place, reporter, [](frmBmXmKmMxzCon& d) { return !d.NoXmClassFlag; },
      QStringLiteral("没有定义项目大类!"),
      [](frmBmXmKmMxz& win, frmBmXmKmMxzCon& d) { win.Load(d.accepted); });
  if (w) gWindow = w;
  return w;
}

void RegisterProjectDeptDetailWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  // The lambdas keep their own copies of env and place, since they run long after this function
  // has returned. env is asked at each opening, and a null answer opens nothing.
  LedgerWindows::Register(kXmBmMxzName, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenBmXmKmMxz(*e, args, qobject_cast<QWidget*>(owner), place);
  });
  LedgerWindows::Register(XmDl::kName, [env, place](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) OpenXmDlmx(*e, args, qobject_cast<QWidget*>(owner), place);
  });
  // The print window holds the launcher's id while it runs.
  LedgerWindows::Register(basPrnUse::kProjectDlPrn, [env](const QVariantMap& args, QObject* owner) {
    if (LedgerEnv* e = env()) ShowXmDlPrn(*e, qobject_cast<QWidget*>(owner));
    dept::ReleaseFunction(args.value(QStringLiteral("funcId")).toString());
  });
}

}  // namespace project
