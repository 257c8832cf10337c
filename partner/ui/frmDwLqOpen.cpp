// Opening the partner clearing and dunning windows; see frmDwLqOpen.h.
#include "partner/ui/frmDwLqOpen.h"

#include <QMessageBox>
#include <QPointer>

#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "partner/ui/PartnerWindows.h"
#include "partner/ui/frmDwCkd.h"
#include "partner/ui/frmDwLq.h"
#include "partner/ui/frmDwZlCond.h"
#include "partner/ui/frmDwZlFx.h"

namespace partner {

namespace {

QPointer<frmDwLq> gClearing[2];
QPointer<frmDwCkd> gDunning[2];
QPointer<frmDwZlFx> gAging[2];

void GiveBack(const QString& id) {
  if (!id.isEmpty()) ZwMain::CheckTask(id, 0);
}

// What opening every side tool shares: the open window's form again (the
// window holds the function: no new id), else the id taken, the form made
// and shown (refused with `noAccounts` when it lists no account, unless that
// is empty), and on 确定 the window `make` builds over the form, placed and
// loaded with the choice. The id goes back whenever no window takes it.
template <class W, class MakeCond, class MakeWindow>
QWidget* OpenTool(QPointer<W>& open, const QString& id, MakeCond makeCond, const QString& noAccounts,
                  QWidget* owner, const books::Placer& place, MakeWindow make) {
  if (open) {
    open->rSearch();
    ZwMain::FrontWindow(open);
    return open;
  }
  if (!id.isEmpty() && !ZwMain::CheckTask(id, -1)) return nullptr;
  auto cond = makeCond();
  if (!noAccounts.isEmpty() && !cond->HasAccounts()) {
    ZwMain::MsgBox(QMessageBox::Warning, noAccounts, ZwMain::kCaptionInfo, owner);
    GiveBack(id);
    return nullptr;
  }
  if (cond->exec() != QDialog::Accepted) {
    GiveBack(id);
    return nullptr;
  }
  const auto choice = cond->Chosen();
  W* w = make(std::move(cond));
  open = w;
  books::PlaceWindow(w, place);
  w->Take(choice);
  ZwMain::FrontWindow(w);
  return w;
}

}  // namespace

bool IsToolBuilt(SideTool) { return true; }

QWidget* ShowDwLq(LedgerEnv& env, Side side, const QString& runMode, QWidget* owner,
                  const books::Placer& place) {
  const QString id = ToolFunctionId(SideTool::Clearing, side, runMode);
  // The window owns its form: no Qt parent deletes it behind the window's back.
  return OpenTool(
      gClearing[static_cast<int>(side)], id,
      [&] { return std::make_unique<frmDwLqCond>(env, side, nullptr); },
      QStringLiteral("未设置往来科目，不能进行往来两清！"), owner, place,
      [&](std::unique_ptr<frmDwLqCond> cond) {
        auto* w = new frmDwLq(env, std::move(cond), id, runMode, nullptr);
        w->OpenBalance = [&env, runMode, owner, place](const PartnerQuery& q) {
          OpenBook(env, q, runMode, owner, place);
        };
        return w;
      });
}

QWidget* ShowDwCkd(LedgerEnv& env, Side side, const QString& runMode, QWidget* owner,
                   const books::Placer& place) {
  const QString id = ToolFunctionId(SideTool::Dunning, side, runMode);
  return OpenTool(
      gDunning[static_cast<int>(side)], id,
      [&] { return std::make_unique<frmDwCkdCond>(env, side, nullptr); }, QString(), owner, place,
      [&](std::unique_ptr<frmDwCkdCond> cond) { return new frmDwCkd(env, std::move(cond), id, nullptr); });
}

QWidget* ShowDwZlfx(LedgerEnv& env, Side side, const QString& runMode, QWidget* owner,
                    const books::Placer& place) {
  const QString id = ToolFunctionId(SideTool::Aging, side, runMode);
  const AgeKind kind = side == Side::Customer ? AgeKind::Customer : AgeKind::Supplier;
  return OpenTool(
      gAging[static_cast<int>(side)], id, [&] { return std::make_unique<frmDwZlCond>(env, kind); },
      QStringLiteral("未设置往来科目，无法进行账龄分析！"), owner, place,
      [&](std::unique_ptr<frmDwZlCond> cond) {
        auto* w = new frmDwZlFx(env, std::move(cond), nullptr);
        if (!id.isEmpty()) w->HoldFunction(id);
        return w;
      });
}

void ShowDwTool(LedgerEnv& env, const ToolItem& item, const QString& runMode, QWidget* owner,
                const books::Placer& place) {
  switch (item.tool) {
    case SideTool::Clearing:
      ShowDwLq(env, item.side, runMode, owner, place);
      break;
    case SideTool::Dunning:
      ShowDwCkd(env, item.side, runMode, owner, place);
      break;
    case SideTool::Aging:
      ShowDwZlfx(env, item.side, runMode, owner, place);
      break;
  }
}

}  // namespace partner
