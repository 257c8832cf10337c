// What the individual ledgers' menu entries need beyond the common
// launchers (bookframe/mdlBmXmLaunch): moving a person's lines and
// balances to the person's current department. No menu item or window
// offers the move; it is kept for the administrator's tools.
#pragma once

#include <QString>

class EngineReporter;
class LedgerEnv;

namespace GrLaunch {

inline const QString kMoveQuestion = QStringLiteral("是否真的要调整明细账与总账信息？");

// After a Yes to kMoveQuestion, sets the department of every voucher line
// and every auxiliary balance of `personCode` (all periods, all accounts)
// to the person's department, both in one transaction. False when the
// answer was No, the person is unknown ("个人非法！") or a statement failed
// (said through `reporter`; nothing changed).
bool MoveGrDept(LedgerEnv& env, const QString& personCode, EngineReporter& reporter);

}  // namespace GrLaunch
