// Opening the customer and supplier clearing and dunning windows from their
// menu items: the function id of the side's tool is taken first, the
// condition form shown, and on 确定 the window made (owning the form and
// the id, which it gives back when it closes) or the open one refreshed; a
// second opening shows the open window's form again and takes no new id.
#pragma once

#include <QString>

#include "books/ui/BookWindows.h"
#include "partner/PartnerBooks.h"

class LedgerEnv;
class QWidget;

namespace partner {

// Whether the side tool has its window (every one has).
bool IsToolBuilt(SideTool tool);

// 客户往来两清 / 供应商往来两清. Answers the window, or null when refused
// or cancelled (the id given back).
QWidget* ShowDwLq(LedgerEnv& env, Side side, const QString& runMode, QWidget* owner,
                  const books::Placer& place);

// 客户往来催款单 / 供应商往来对账单, the same way.
QWidget* ShowDwCkd(LedgerEnv& env, Side side, const QString& runMode, QWidget* owner,
                   const books::Placer& place);

// 客户往来账龄 / 供应商往来账龄, the same way; the window gives the id back
// when it closes.
QWidget* ShowDwZlfx(LedgerEnv& env, Side side, const QString& runMode, QWidget* owner,
                    const books::Placer& place);

// The menu item's tool: clearing, dunning or aging.
void ShowDwTool(LedgerEnv& env, const ToolItem& item, const QString& runMode, QWidget* owner,
                const books::Placer& place);

}  // namespace partner
