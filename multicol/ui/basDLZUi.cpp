// The list window's entry and the query from it; see basDLZUi.h.
#include "multicol/ui/basDLZUi.h"

#include <QAction>
#include <QPointer>
#include <QTimer>

#include "books/ui/BookWindows.h"
#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/ui/BookPrint.h"
#include "multicol/ui/frmdlz.h"
#include "multicol/ui/frmdlzcx.h"
#include "multicol/ui/frmdlzcxcond.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace basDLZ {

namespace {
// The one list and the one display of the program: the menu and the list
// show them again rather than open a second.
QPointer<frmdlz> gList;
QPointer<frmdlzcx> gDisplay;
std::function<bool(frmdlzcxcond&)> gRunConditions;

// 查询 of the list: the conditions, then the display shown and filled with
// the list stepped aside; the list comes back when the display closes.
void Query(LedgerEnv& env, const books::Placer& place, const QString& name) {
  frmdlz* list = gList;
  frmdlzcxcond dialog(env, list);
  dialog.Preset(name);
  const bool confirmed = gRunConditions ? gRunConditions(dialog) : dialog.exec() == QDialog::Accepted;
  if (!confirmed) return;
  if (list) list->hide();
  if (!gDisplay) {
    gDisplay = new frmdlzcx(env);
    gDisplay->setAttribute(Qt::WA_DeleteOnClose);
    // The list that stepped aside comes back; one that has gone meanwhile
    // (the program closing its windows) stays gone.
    QObject::connect(gDisplay, &frmdlzcx::closed, [] {
      QTimer::singleShot(100, [] {
        if (frmdlz* back = gList) {
          back->show();
          back->raise();
        }
      });
    });
    books::PlaceWindow(gDisplay, place);
  }
  gDisplay->showMaximized();
  books::FocusAfterStepAside(gDisplay);
  gDisplay->Query(dialog.Conditions());
}
}  // namespace

void ShowDbError(const DbError& e, QWidget* window) {
  Log::Failure(glBooks, e);
  ZwMain::MsgBox(QMessageBox::Critical, e.Text(), ZwMain::kCaptionInfo, window);
}

void PrintList(LedgerEnv& env, QWidget* window, IPrintGrid& grid, const QString& tableBase,
               const QStringList& titles, const QString& format, int kind) {
  TablePrintControl ctl;
  try {
    // The title table serves this one print only.
    const books::TitleTable table(env, tableBase, titles);
    basPrnUse::InitPrnCtl(ctl, table.Name(), &grid, format, PrnBindEnv::From(env));
    int code = 0;
    if (kind == 2) {
      ctl.rtpSetParent(window);
      code = ctl.rtpPrintPreviewAndWait();
    } else {
      code = ctl.rtpPrinting();
    }
    ZwMain::ShowPrnError(code, kind == 2 ? PrnAction::Preview : PrnAction::Print);
  } catch (const DbError& e) {
    ShowDbError(e, window);
  }
}

frmdlz* OpenList() { return gList.data(); }
frmdlzcx* OpenDisplay() { return gDisplay.data(); }
void SetConditionsRunner(std::function<bool(frmdlzcxcond&)> run) { gRunConditions = std::move(run); }

frmdlz* ShowDLZ(LedgerEnv& env, QWidget* owner, TaskLauncher::GateFn gate, books::Placer place) {
  if (!gate) gate = &ZwMain::CheckTask;
  if (!gList) {
    // A list that closed while a ledger was shown takes its function again.
    if (!gate(QStringLiteral("GL0310"), -1)) return nullptr;
    gList = new frmdlz(env, gate, owner);
    gList->setAttribute(Qt::WA_DeleteOnClose);
    gList->SetQuery([&env, place](const QString& name) { Query(env, place, name); });
    gList->shownLedger = [] { return gDisplay ? gDisplay->CurrentDlz() : QString(); };
  }
  frmdlz* list = gList;
  list->setWindowModality(Qt::ApplicationModal);
  list->show();
  list->raise();
  list->activateWindow();
  return list;
}

void MarkHelpPending(QAction* help) {
  help->setEnabled(false);
  help->setToolTip(kHelpPending);
  help->setStatusTip(kHelpPending);
}

}  // namespace basDLZ
