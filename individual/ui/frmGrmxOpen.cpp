// Opening the individual detail-ledger windows; see frmGrmxOpen.h.
#include "individual/ui/frmGrmxOpen.h"

#include "bookframe/LedgerWindows.h"
#include "books/ui/KeyedBookOpen.h"
#include "dept/ui/frmBmDlOpen.h"
#include "individual/GrDl.h"
#include "individual/ui/frmGrDlCond.h"
#include "individual/ui/frmGrPrn.h"
#include "individual/ui/frmGrmxBook.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"

namespace individual {

// The one opener of all four books, handed to RegisterKeyedBooks below. The three keys are the
// argument names under which a drill passes its account, department and person codes.
QWidget* OpenGrMxz(LedgerEnv& env, GrMxzBook book, const QVariantMap& args, QWidget* owner,
                   const Placer& place) {
  return books::OpenKeyedBook<frmGrmxBook, frmGrmxCond>(
      env, book, FuncIdOf(book),
      {QStringLiteral("SelKmCode"), QStringLiteral("SelBmCode"), QStringLiteral("SelGrCode")}, args, owner,
      place);
}

// The callbacks outlive this call, so they hold their own copies of env and place. env is asked
// inside them, at each opening, because no environment exists before login.
void RegisterIndividualDetailWindows(std::function<LedgerEnv*()> env, Placer place) {
  books::RegisterKeyedBooks(
      {GrMxzBook::ByAccount, GrMxzBook::ByDept, GrMxzBook::ByPerson, GrMxzBook::ThreeColumn}, TitleOf, env,
      place, OpenGrMxz);
  // 个人往来明细账打印: the batch print, modal; its function goes back when
  // it closes, or at once when no account can be printed.
  LedgerWindows::Register(QStringLiteral("个人往来明细账打印"), [env](const QVariantMap& args,
                                                                      QObject* owner) {
    // Without an environment the dialog is skipped, yet the code still runs on to the release of
    // the id below.
    LedgerEnv* e = env();
    const QString id = args.value(QStringLiteral("funcId")).toString();
    if (e) {
      frmGrPrn dlg(*e, qobject_cast<QWidget*>(owner));
      if (dlg.HasAccounts())
        dlg.exec();
      else
        ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("无个人往来末级科目，不能打印个人明细账！"),
                       ZwMain::kCaptionInfo, qobject_cast<QWidget*>(owner));
    }
    // Reached after the modal dialog has closed, after the message and without an environment
    // alike; an early return above would keep the id taken.
    if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
  });
  // 个人多栏明细账: the multi-column window in its person mode.
  LedgerWindows::Register(GrDl::kName, [env, place](const QVariantMap& args, QObject* owner) {
    // Before login nothing is opened. The lambda makes the condition dialog with the owner it is
    // given as parent.
    if (LedgerEnv* e = env())
      dept::OpenKeyedDlmx(
          *e, GrDl::PersonBook(), [](LedgerEnv& en, QWidget* o) { return new frmGrDlCond(en, o); },
          GrDl::kNoAccounts, args, qobject_cast<QWidget*>(owner), place);
  });
}

}  // namespace individual
