// Opening the partner books; see PartnerWindows.h.
#include "partner/ui/PartnerWindows.h"

#include <QApplication>
#include <QVariant>

#include "bookframe/LedgerWindows.h"
#include "outside/ui/PubMod1Windows.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/ui/FrmDwDlmx.h"
#include "partner/ui/FrmYEKMCX.h"
#include "partner/ui/FrmYEKMMXZ.h"
#include "partner/ui/FrmYETJKH.h"
#include "partner/ui/FrmZBPrint.h"

namespace partner {

namespace {

// The open window of a book, found by its tag.
QWidget* OpenWindowOf(int code) {
  // Comparing tags rather than keeping a pointer means no list of open windows has to be kept up
  // to date. allWidgets() also holds hidden widgets, so a window that exists but is not visible is
  // found too.
  const QString tag = WindowTag(code);
  for (QWidget* w : QApplication::allWidgets())
    if (w->property("Tag").toString() == tag) return w;
  return nullptr;
}

// Picks the window class for the form's book code: a balance book gets FrmYEKMCX, a multi-column
// book FrmDwDlmx and the rest FrmYEKMMXZ. When the book already has a window, that one is answered
// as it stands and `form` is not attached to it, so callers load their query themselves.
QWidget* MakeWindow(LedgerEnv& env, FrmYETJKH& form, const QString& runMode, QWidget* owner,
                    const books::Placer& place) {
  if (QWidget* open = OpenWindowOf(form.Cus_Sup)) return open;
  if (IsBalanceBook(form.Cus_Sup)) {
    auto* w = new FrmYEKMCX(env, &form);
    // The drill callbacks run long after this call has returned, so runMode, owner and place are
    // copied into them. Only env is held by reference and has to outlive the window.
    w->OpenDetail = [&env, runMode, owner, place](const PartnerQuery& q) {
      OpenBook(env, q, runMode, owner, place);
    };
    books::PlaceWindow(w, place);
    return w;
  }
  if (KindOf(form.Cus_Sup) == BookKind::MultiColumn) {
    auto* w = new FrmDwDlmx(env, &form);
    books::PlaceWindow(w, place);
    return w;
  }
  auto* w = new FrmYEKMMXZ(env, &form);
  // The way back from a detail ledger: OpenBook reuses the balance window when its tag is found,
  // so drilling to and fro does not pile up windows.
  w->OpenBalance = [&env, runMode, owner, place](const PartnerQuery& q) {
    OpenBook(env, q, runMode, owner, place);
  };
  books::PlaceWindow(w, place);
  return w;
}

}  // namespace

bool IsBuilt(int code) {
  if (!IsBookCode(code)) return false;
  switch (KindOf(code)) {
    default:
      return true;
  }
}

FrmYETJKH* MakeForm(LedgerEnv& env, int code, const QString& funcId, const QString& runMode, QWidget* owner,
                    const books::Placer& place) {
  auto* form = new FrmYETJKH(
      env, code, funcId,
      [&env, runMode, owner, place](FrmYETJKH& f) { return MakeWindow(env, f, runMode, owner, place); },
      owner);
  form->setWindowFlags(Qt::Dialog);
  return form;
}

void ShowDwYeMxz(LedgerEnv& env, int code, const QString& runMode, QWidget* owner,
                 const books::Placer& place) {
  if (!IsBuilt(code)) {
    ZwMain::MsgBox(QMessageBox::Information, LedgerWindows::NotAvailableText(GetDwTitle(code)), kCaption,
                   owner);
    return;
  }
  // Must come before CheckTask, otherwise asking for a book whose condition form is already open
  // would take its function id a second time.
  if (PubMod1::ShowFormByTag(ConditionTag(code))) return;
  const QString id = FunctionId(code, runMode);
  // An empty id means there is no gate to pass for this code in this run mode, and the book opens
  // without one.
  if (!id.isEmpty() && !ZwMain::CheckTask(id, -1)) return;
  FrmYETJKH* form = MakeForm(env, code, id, runMode, owner, place);
  form->exec();
}

// Unlike ShowDwYeMxz it never shows the condition form: the conditions come from `q` through
// LoadQuery, and the new form only stands behind the window for later use. An open window is given
// the new query as well, so its former contents are replaced.
QWidget* OpenBook(LedgerEnv& env, const PartnerQuery& q, const QString& runMode, QWidget* owner,
                  const books::Placer& place) {
  if (!IsBuilt(q.code)) {
    ZwMain::MsgBox(QMessageBox::Information, LedgerWindows::NotAvailableText(GetDwTitle(q.code)), kCaption,
                   owner);
    return nullptr;
  }
  QWidget* w = OpenWindowOf(q.code);
  if (!w) {
    const QString id = FunctionId(q.code, runMode);
    if (!id.isEmpty() && !ZwMain::CheckTask(id, -1)) return nullptr;
    FrmYETJKH* form = MakeForm(env, q.code, id, runMode, owner, place);
    w = MakeWindow(env, *form, runMode, owner, place);
    if (!w) {
      form->deleteLater();
      return nullptr;
    }
    form->MeUsedFlag = false;
  }
  // OpenWindowOf answers a plain QWidget, so the query interface has to be asked for at run time.
  // A window without it is only brought to the front.
  if (auto* qw = dynamic_cast<QueryWindow*>(w)) qw->LoadQuery(q);
  ZwMain::FrontWindow(w);
  return w;
}

bool IsBuilt(const BatchItem&) { return true; }

void ShowBatchPrint(LedgerEnv& env, const BatchItem& item, const QString& runMode, QWidget* owner) {
  if (!IsBuilt(item)) {
    ZwMain::MsgBox(QMessageBox::Information, LedgerWindows::NotAvailableText(item.caption), kCaption, owner);
    return;
  }
  const QString id = item.FunctionId(runMode);
  if (!id.isEmpty() && !ZwMain::CheckTask(id, -1)) return;
  {
    // The print window lives on the stack inside its own block, so it is destroyed before the
    // function id is given back below. The id goes back on both paths, after printing and after
    // the message that there is no account.
    FrmZBPrint w(env, item.side, item.detail, owner);
    w.setWindowTitle(item.caption);
    if (w.HasAccounts())
      w.exec();
    else
      ZwMain::MsgBox(QMessageBox::Information, item.noAccountMessage, kCaption, owner);
  }
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

void RegisterPartnerWindows(std::function<LedgerEnv*()> env, QString runMode, books::Placer place) {
  for (const QueryItem& item : QueryItems()) {
    if (!IsBuilt(item.code)) continue;
    LedgerWindows::Register(GetDwTitle(item.code),
                            [env, runMode, place, code = item.code](const QVariantMap&, QObject* owner) {
                              if (LedgerEnv* e = env())
                                ShowDwYeMxz(*e, code, runMode, qobject_cast<QWidget*>(owner), place);
                            });
  }
}

}  // namespace partner
