// Opening the project detail-ledger windows; see frmXmMxzOpen.h.
#include "project/ui/frmXmMxzOpen.h"

#include "bookframe/LedgerWindows.h"
#include "books/ui/BookWindows.h"
#include "outside/ui/ZwMainTasks.h"
#include "project/ui/frmXmMxzBook.h"
#include "project/ui/frmXmSLMxzPrn.h"

namespace project {

namespace {

bool IsDrill(const QVariantMap& args) {
  return args.contains(QStringLiteral("SelXmCode")) || args.contains(QStringLiteral("SelKmCode")) ||
         args.contains(QStringLiteral("SelFLCode"));
}

QWidget* Drill(LedgerEnv& env, XmMxzBook book, const QVariantMap& args, QWidget* owner, const Placer& place) {
  // The drill router takes the book's function and hands it over ("" when
  // the window is open already).
  const QString id = args.value(QStringLiteral("funcId")).toString();
  frmXmMxzBook* w = frmXmMxzBook::OpenWindow(book);
  if (w && !id.isEmpty()) ZwMain::CheckTask(id, 0);  // the open window holds it already
  if (w && w->Running()) return w;
  const bool created = !w;
  if (created) {
    auto cond = std::make_unique<frmXmMxzCon>(env, book, owner);
    if (cond->NoXmClassFlag) {
      if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
      return nullptr;
    }
    w = new frmXmMxzBook(env, std::move(cond), id);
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

QWidget* OpenXmMxz(LedgerEnv& env, XmMxzBook book, const QVariantMap& args, QWidget* owner, const Placer& place) {
  if (IsDrill(args)) return Drill(env, book, args, owner, place);
  const QString id = args.value(QStringLiteral("funcId")).toString();
  if (id.isEmpty()) {
    if (frmXmMxzBook* open = frmXmMxzBook::OpenWindow(book)) {
      open->AskConditions();
      return open;
    }
  }
  auto cond = std::make_unique<frmXmMxzCon>(env, book, owner);
  if (cond->NoXmClassFlag || cond->exec() != QDialog::Accepted) {
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
    return nullptr;
  }
  auto* w = new frmXmMxzBook(env, std::move(cond), id);
  books::PlaceWindow(w, place);
  w->Query();
  return w;
}

void RegisterProjectDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  for (XmMxzBook book : {XmMxzBook::ByProject, XmMxzBook::ByAccount, XmMxzBook::ThreeColumn, XmMxzBook::Category}) {
    LedgerWindows::Register(TitleOf(book), [env, place, book](const QVariantMap& args, QObject* owner) {
      if (LedgerEnv* e = env()) OpenXmMxz(*e, book, args, qobject_cast<QWidget*>(owner), place);
    });
  }
  LedgerWindows::Register(TitleOf(XmMxzBook::Batch), [env](const QVariantMap& args, QObject* owner) {
    const QString id = args.value(QStringLiteral("funcId")).toString();
    if (LedgerEnv* e = env()) {
      frmXmSLMxzPrn dlg(*e, qobject_cast<QWidget*>(owner));
      if (!dlg.NoXmClassFlag) dlg.exec();
    }
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
  });
}

}  // namespace project
