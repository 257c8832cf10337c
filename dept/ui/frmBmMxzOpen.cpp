// Opening the department detail-ledger windows; see frmBmMxzOpen.h.
#include "dept/ui/frmBmMxzOpen.h"

#include "bookframe/LedgerWindows.h"
#include "books/ui/KeyedBookOpen.h"
#include "dept/ui/frmBmMxzBook.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {

QWidget* OpenDeptDetail(LedgerEnv& env, DeptDetailBook book, const QVariantMap& args, QWidget* owner,
                        const Placer& place) {
  const bool drill = args.contains(QStringLiteral("SelKmCode")) || args.contains(QStringLiteral("SelBmCode"));
  if (drill)
    return books::DrillKeyedBook<frmBmMxzBook, frmBmMxzCon>(env, book, FuncIdOf(book), args, owner, place);
  return books::OpenKeyedBookFromMenu<frmBmMxzBook, frmBmMxzCon>(env, book, args, owner, place);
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
