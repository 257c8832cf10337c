// Opening the department multi-column ledger; see frmBmDlOpen.h.
#include "dept/ui/frmBmDlOpen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "books/ui/KeyedGeneralDrill.h"
#include "books/ui/KeyedGeneralOpen.h"
#include "dept/ui/LedgerOpen.h"
#include "dept/ui/frmBmDlCond.h"
#include "dept/ui/frmBmDlmx.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainTasks.h"

namespace dept {
namespace {

// The open window of each multi-column book, by its name.
QPointer<frmBmDlmx>& OpenOf(const QString& name) {
  // Asking for a name not seen before adds a null entry. A QPointer turns null when its window is
  // deleted, so a closed and deleted window counts as not open.
  static QHash<QString, QPointer<frmBmDlmx>> open;
  return open[name];
}

}  // namespace

// ReopenOrDrill gets the first chance, with the book's open window or a drill's conditions. Only
// when it answers null does the condition dialog run, and the window is then made from the
// accepted dialog.
frmBmDlmx* OpenKeyedDlmx(LedgerEnv& env, const DeptMulti::DlBook& book, const DialogMaker& makeDialog,
                         const QString& noAccounts, const QVariantMap& args, QWidget* owner,
                         const books::Placer& place, EngineReporter* reporter) {
  QPointer<frmBmDlmx>& open = OpenOf(book.name);
  const QString id = args.value(QStringLiteral("funcId")).toString();
  const QString account = args.value(QStringLiteral("SelKmCode")).toString().trimmed();
  const QString dept = args.value(QStringLiteral("SelBmCode")).toString().trimmed();
  const QString person = args.value(QStringLiteral("SelGrCode")).toString().trimmed();
  // One code is enough: a call with just SelBmCode is a drill, while funcId or the months alone
  // are not.
  const bool drill = !account.isEmpty() || !dept.isEmpty() || !person.isEmpty();
  if (frmBmDlmx* w = books::ReopenOrDrill<frmBmDlmx, DeptMulti::DlCond>(
          open, id, drill, place,
          [&] {
            // A drill has no condition dialog to hand over, so the window gets the maker in its
            // place.
            auto* made = new frmBmDlmx(env, nullptr, nullptr, book);
            made->SetDialogMaker(makeDialog);
            return made;
          },
          [&] {
            DeptMulti::DlCond c;
            books::TakeDrill(env, args, account, c);
            c.dept = {dept, env.FindBm(dept, 1)};
            // Without SelGrCode the person stays empty, so a department drill looks no person up.
            if (!person.isEmpty()) c.person = {person, env.FindGr(person, 1)};
            return c;
          }))
    return w;
  return OpenThroughDialog<frmBmDlCond, frmBmDlmx>(
      makeDialog(env, owner), id, owner, place, reporter, [](frmBmDlCond& d) { return d.HasAccounts(); },
      noAccounts,
      [&](frmBmDlCond* d) {
        // This runs inside OpenThroughDialog, after the dialog was accepted and before that call
        // returns, so the captured references are still alive.
        auto* w = new frmBmDlmx(env, d, nullptr, book);
        w->SetDialogMaker(makeDialog);
        // Recorded before the window is placed and loaded, so the book's entry already names it
        // while it fills.
        open = w;
        return w;
      },
      [](frmBmDlmx& w, frmBmDlCond& d) { w.Load(d.cond); });
}

frmBmDlmx* OpenBmDlmx(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const books::Placer& place,
                      EngineReporter* reporter) {
  return OpenKeyedDlmx(
      env, DeptMulti::DeptBook(), [](LedgerEnv& e, QWidget* o) { return new frmBmDlCond(e, o); },
      DeptMulti::kNoAccounts, args, owner, place, reporter);
}

void RegisterDeptMultiWindows(std::function<LedgerEnv*()> env, books::Placer place) {
  // The opener passes no reporter, so a refusal appears in a message box over the owner.
  books::RegisterOpener(DeptMulti::kName, env, place,
                        [](LedgerEnv& e, const QVariantMap& args, QWidget* owner, const books::Placer& p) {
                          OpenBmDlmx(e, args, owner, p);
                        });
}

}  // namespace dept
