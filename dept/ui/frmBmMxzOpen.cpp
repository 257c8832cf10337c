// Opening the department detail-ledger windows; see frmBmMxzOpen.h.
#include "dept/ui/frmBmMxzOpen.h"

#include "bookframe/LedgerWindows.h"
#include "books/ui/KeyedBookOpen.h"
#include "dept/ui/frmBmMxzBook.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {

// Opens the detail-ledger windows through the shared keyed-book opener and registers them by
// title. The two key names are the arguments by which a drill names its account or department.
QWidget* OpenDeptDetail(LedgerEnv& env, DeptDetailBook book, const QVariantMap& args, QWidget* owner,
                        const Placer& place) {
  return books::OpenKeyedBook<frmBmMxzBook, frmBmMxzCon>(
      env, book, FuncIdOf(book), {QStringLiteral("SelKmCode"), QStringLiteral("SelBmCode")}, args, owner,
      place);
}

void RegisterDeptDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  books::RegisterKeyedBooks({DeptDetailBook::ByAccount, DeptDetailBook::ByDept, DeptDetailBook::ThreeColumn},
                            TitleOf, env, place, OpenDeptDetail);
  // The batch print is no ledger window, so it is registered apart and runs as a modal dialog on
  // the stack.
  LedgerWindows::Register(TitleOf(DeptDetailBook::Batch), [env](const QVariantMap& args, QObject* owner) {
    LedgerEnv* e = env();
    if (!e) return;
    frmBmSLMxzPrn dlg(*e, qobject_cast<QWidget*>(owner));
    dlg.exec();
    const QString id = args.value(QStringLiteral("funcId")).toString();
    // Reached once the dialog has closed, so the id handed in is not passed on while the print
    // window is still up; without an id the step is skipped.
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
  });
}

}  // namespace dept
