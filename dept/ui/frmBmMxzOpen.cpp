// Opening the department detail-ledger windows; see frmBmMxzOpen.h.
#include "dept/ui/frmBmMxzOpen.h"

#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "dept/ui/frmBmMxzBook.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {

namespace {

bool IsDrill(const QVariantMap& args) {
  return args.contains(QStringLiteral("SelKmCode")) || args.contains(QStringLiteral("SelBmCode"));
}

QWidget* Drill(LedgerEnv& env, DeptDetailBook book, const QVariantMap& args, QWidget* owner, const Placer& place) {
  // The drill router takes the book's function itself and hands it over
  // ("" when the window is open); a drill without it takes it here.
  const bool routed = args.contains(QStringLiteral("funcId"));
  QString id = args.value(QStringLiteral("funcId")).toString();
  frmBmMxzBook* w = frmBmMxzBook::OpenWindow(book);
  if (w && !id.isEmpty()) ZwMain::CheckTask(id, 0);  // the open window holds it already
  if (w && w->Running()) return w;
  const bool created = !w;
  if (created) {
    // A window the drill opens holds the book's function like one the menu
    // opens.
    if (!routed) {
      id = FuncIdOf(book);
      if (!ZwMain::CheckTask(id, -1)) return nullptr;
    }
    w = new frmBmMxzBook(env, std::make_unique<frmBmMxzCon>(env, book, owner), id);
    books::PlaceWindow(w, place);
  }
  w->Conditions().SetFrom(args);
  if (!w->Conditions().Confirm()) {
    // Refused (said): a window made for the drill goes again, with its
    // function.
    if (created) w->close();
    return created ? nullptr : w;
  }
  w->Query();
  if (args.contains(QStringLiteral("bookFormat"))) w->ApplyFormat(args.value(QStringLiteral("bookFormat")).toString());
  w->raise();
  return w;
}

}  // namespace

QWidget* OpenDeptDetail(LedgerEnv& env, DeptDetailBook book, const QVariantMap& args, QWidget* owner,
                        const Placer& place) {
  if (IsDrill(args)) return Drill(env, book, args, owner, place);
  const QString id = args.value(QStringLiteral("funcId")).toString();
  if (id.isEmpty()) {
    if (frmBmMxzBook* open = frmBmMxzBook::OpenWindow(book)) {
      open->AskConditions();
      return open;
    }
  }
  auto cond = std::make_unique<frmBmMxzCon>(env, book, owner);
  if (cond->exec() != QDialog::Accepted) {
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
    return nullptr;
  }
  auto* w = new frmBmMxzBook(env, std::move(cond), id);
  books::PlaceWindow(w, place);
  w->Query();
  return w;
}

void RegisterDeptDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  for (DeptDetailBook book : {DeptDetailBook::ByAccount, DeptDetailBook::ByDept, DeptDetailBook::ThreeColumn}) {
    LedgerWindows::Register(TitleOf(book), [env, place, book](const QVariantMap& args, QObject* owner) {
      if (LedgerEnv* e = env()) OpenDeptDetail(*e, book, args, qobject_cast<QWidget*>(owner), place);
    });
  }
  LedgerWindows::Register(TitleOf(DeptDetailBook::Batch), [env](const QVariantMap& args, QObject* owner) {
    LedgerEnv* e = env();
    if (!e) return;
    frmBmSLMxzPrn dlg(*e, qobject_cast<QWidget*>(owner));
    dlg.exec();
    const QString id = args.value(QStringLiteral("funcId")).toString();
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
  });
}

}  // namespace dept
