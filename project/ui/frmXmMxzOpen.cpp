// Opening the project detail-ledger windows; see frmXmMxzOpen.h.
#include "project/ui/frmXmMxzOpen.h"

#include "bookframe/LedgerWindows.h"
#include "books/ui/KeyedBookOpen.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainTasks.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmMxzBook.h"
#include "project/ui/frmXmSLMxzPrn.h"

namespace project {

namespace {

// Opens the project detail-ledger windows and the batch print by way of LedgerWindows. Each book
// maps to a drill target, whose function id stands in when a caller brings none; any book without
// its own case takes the 项目科目明细账 target.
XmDrill::Target DrillTargetOf(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject:
      return XmDrill::Target::XmMxz;
    case XmMxzBook::ThreeColumn:
      return XmDrill::Target::XmSLMxz;
    case XmMxzBook::Category:
      return XmDrill::Target::XmFLMxz;
    default:
      return XmDrill::Target::XmKmMxz;
  }
}

}  // namespace

QWidget* OpenXmMxz(LedgerEnv& env, XmMxzBook book, const QVariantMap& args, QWidget* owner,
                   const Placer& place) {
  // A drill that comes without the router's id takes the book's own, in the
  // program's run mode.
  const QString own = XmDrill::TargetOf(DrillTargetOf(book), env.State().runMode).funcId;
  // Any of these three arguments marks the call as a drill, which fills the conditions without
  // showing the dialog.
  return books::OpenKeyedBook<frmXmMxzBook, frmXmMxzCon>(
      env, book, own, {QStringLiteral("SelXmCode"), QStringLiteral("SelKmCode"), QStringLiteral("SelFLCode")},
      args, owner, place);
}

void RegisterProjectDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  books::RegisterKeyedBooks(
      {XmMxzBook::ByProject, XmMxzBook::ByAccount, XmMxzBook::ThreeColumn, XmMxzBook::Category}, TitleOf, env,
      place, OpenXmMxz);
  // env is captured by value because the callback outlives this call, and is asked anew each time,
  // as it answers null before login.
  LedgerWindows::Register(TitleOf(XmMxzBook::Batch), [env](const QVariantMap& args, QObject* owner) {
    const QString id = args.value(QStringLiteral("funcId")).toString();
    if (LedgerEnv* e = env()) {
      frmXmSLMxzPrn dlg(*e, qobject_cast<QWidget*>(owner));
      if (!dlg.NoXmClassFlag) dlg.exec();
    }
    // Reached after exec() returns, and also without an environment or a project class, so a
    // non-empty id is passed on whichever way the call ended.
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
  });
}

}  // namespace project
