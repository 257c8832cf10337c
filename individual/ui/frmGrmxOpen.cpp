// Opening the individual detail-ledger windows; see frmGrmxOpen.h.
#include "individual/ui/frmGrmxOpen.h"

#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "individual/ui/frmGrmxBook.h"
#include "outside/ui/ZwMainTasks.h"

namespace individual {

namespace {

bool IsDrill(const QVariantMap& args) {
  return args.contains(QStringLiteral("SelKmCode")) || args.contains(QStringLiteral("SelBmCode")) ||
         args.contains(QStringLiteral("SelGrCode"));
}

QWidget* Drill(LedgerEnv& env, GrMxzBook book, const QVariantMap& args, QWidget* owner, const Placer& place) {
  // The drill router takes the book's function itself and hands it over
  // ("" when the window is open); a drill without it takes it here.
  const bool routed = args.contains(QStringLiteral("funcId"));
  QString id = args.value(QStringLiteral("funcId")).toString();
  frmGrmxBook* w = frmGrmxBook::OpenWindow(book);
  if (w && !id.isEmpty()) ZwMain::CheckTask(id, 0);  // the open window holds it already
  if (w && w->Running()) return w;
  const bool created = !w;
  if (created) {
    if (!routed) {
      id = FuncIdOf(book);
      if (!ZwMain::CheckTask(id, -1)) return nullptr;
    }
    w = new frmGrmxBook(env, std::make_unique<frmGrmxCond>(env, book, owner), id);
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

QWidget* OpenGrMxz(LedgerEnv& env, GrMxzBook book, const QVariantMap& args, QWidget* owner, const Placer& place) {
  if (IsDrill(args)) return Drill(env, book, args, owner, place);
  const QString id = args.value(QStringLiteral("funcId")).toString();
  if (frmGrmxBook* open = frmGrmxBook::OpenWindow(book)) {
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);  // the open window holds it already
    open->AskConditions();
    return open;
  }
  auto cond = std::make_unique<frmGrmxCond>(env, book, owner);
  if (cond->exec() != QDialog::Accepted) {
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
    return nullptr;
  }
  auto* w = new frmGrmxBook(env, std::move(cond), id);
  books::PlaceWindow(w, place);
  w->Query();
  return w;
}

void RegisterIndividualDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  for (GrMxzBook book : {GrMxzBook::ByAccount, GrMxzBook::ByDept, GrMxzBook::ByPerson, GrMxzBook::ThreeColumn}) {
    LedgerWindows::Register(TitleOf(book), [env, place, book](const QVariantMap& args, QObject* owner) {
      if (LedgerEnv* e = env()) OpenGrMxz(*e, book, args, qobject_cast<QWidget*>(owner), place);
    });
  }
}

}  // namespace individual
