// The menu's entry to the multi-column ledgers: the list window, opened
// once under "GL0310" and shown again while it lives.
#pragma once

#include "outside/ui/TaskLauncher.h"

class LedgerEnv;
class QWidget;
class frmdlz;

namespace basDLZ {

// Shows the list modally. A list already open (hidden while a ledger is
// shown) is shown again as it was, without asking the gate; otherwise the
// gate is asked for "GL0310" and, when granted, a new list opens over
// `owner`. Answers the list shown, null when refused.
frmdlz* ShowDLZ(LedgerEnv& env, QWidget* owner, TaskLauncher::GateFn gate = {});
// The list open now, if any.
frmdlz* OpenList();

}  // namespace basDLZ
