// Opening the individual clearing and dunning windows: from their menu
// items (condition dialog first, or the open window's dialog again) and
// from other windows' drills, which hand the account, department and
// person over by name and open the window filled.
#pragma once

#include <QVariantMap>
#include <functional>

class LedgerEnv;
class QWidget;

namespace individual {

using Placer = std::function<void(QWidget* window)>;

// args: the launcher's "funcId" (the id it took, which the window gives
// back when it closes; "" when none), or a drill's "SelKmCode",
// "SelBmCode", "SelGrCode" and "m2" (cut-off month). Answers the window,
// or null when refused or cancelled (the id given back).
QWidget* OpenClearing(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place);

// 个人往来催款单: the same protocol; a drill names "SelKmCode", "SelBmCode",
// "SelGrCode" and "date" (the cut-off, yyyy-MM-dd; none without it).
QWidget* OpenDunning(LedgerEnv& env, const QVariantMap& args, QWidget* owner, const Placer& place);

// Registers 个人往来清理 and 个人往来催款单 with LedgerWindows.
// env answers the environment at the time of the call (null before login).
void RegisterIndividualClearingWindows(std::function<LedgerEnv*()> env, Placer place);

}  // namespace individual
