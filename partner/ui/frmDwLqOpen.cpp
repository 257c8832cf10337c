// Opening the partner clearing and dunning windows; see frmDwLqOpen.h.
#include "partner/ui/frmDwLqOpen.h"

#include <QMessageBox>
#include <QPointer>

#include "bookframe/LedgerWindows.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/ui/PartnerWindows.h"
#include "partner/ui/frmDwCkd.h"
#include "partner/ui/frmDwLq.h"

namespace partner {

namespace {

QPointer<frmDwLq> gClearing[2];
QPointer<frmDwCkd> gDunning[2];

void GiveBack(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

}  // namespace

bool IsToolBuilt(SideTool tool) { return tool != SideTool::Aging; }

QWidget* ShowDwLq(LedgerEnv& env, Side side, const QString& runMode, QWidget* owner, const books::Placer& place) {
  QPointer<frmDwLq>& open = gClearing[static_cast<int>(side)];
  if (open) {
    // The open window holds the function: its form again, no new id.
    open->rSearch();
    open->raise();
    return open;
  }
  const QString id = ToolFunctionId(SideTool::Clearing, side, runMode);
  if (!id.isEmpty() && !ZwMain::CheckTask(id, -1)) return nullptr;
  // The window owns its form: no Qt parent deletes it behind the window's back.
  auto cond = std::make_unique<frmDwLqCond>(env, side, nullptr);
  if (!cond->HasAccounts()) {
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("未设置往来科目，不能进行往来两清！"), ZwMain::kCaptionInfo,
                   owner);
    GiveBack(id);
    return nullptr;
  }
  if (cond->exec() != QDialog::Accepted) {
    GiveBack(id);
    return nullptr;
  }
  const frmDwLqCond::Choice choice = cond->Chosen();
  auto* w = new frmDwLq(env, std::move(cond), id, runMode, nullptr);
  w->OpenBalance = [&env, runMode, owner, place](const PartnerQuery& q) { OpenBook(env, q, runMode, owner, place); };
  open = w;
  books::PlaceWindow(w, place);
  w->Take(choice);
  w->raise();
  return w;
}

QWidget* ShowDwCkd(LedgerEnv& env, Side side, const QString& runMode, QWidget* /*owner*/,
                   const books::Placer& place) {
  QPointer<frmDwCkd>& open = gDunning[static_cast<int>(side)];
  if (open) {
    open->rSearch();
    open->raise();
    return open;
  }
  const QString id = ToolFunctionId(SideTool::Dunning, side, runMode);
  if (!id.isEmpty() && !ZwMain::CheckTask(id, -1)) return nullptr;
  auto cond = std::make_unique<frmDwCkdCond>(env, side, nullptr);
  if (cond->exec() != QDialog::Accepted) {
    GiveBack(id);
    return nullptr;
  }
  const frmDwCkdCond::Choice choice = cond->Chosen();
  auto* w = new frmDwCkd(env, std::move(cond), id, nullptr);
  open = w;
  books::PlaceWindow(w, place);
  w->Take(choice);
  w->raise();
  return w;
}

void ShowDwTool(LedgerEnv& env, const ToolItem& item, const QString& runMode, QWidget* owner,
                const books::Placer& place) {
  if (!IsToolBuilt(item.tool)) {
    ZwMain::MsgBox(QMessageBox::Information, LedgerWindows::NotAvailableText(ToolTitle(item.tool, item.side)),
                   kCaption, owner);
    return;
  }
  if (item.tool == SideTool::Clearing)
    ShowDwLq(env, item.side, runMode, owner, place);
  else
    ShowDwCkd(env, item.side, runMode, owner, place);
}

}  // namespace partner
