// Module ZwMain, what every folder shares: the process's ledger environment
// and login object, the state of the shared services, and the services that
// need neither a window nor the books (SQL rewriting, work-table suffixes,
// login error texts).
#pragma once

#include <QString>
#include <memory>

// Complete types, so that every holder of the two process-wide objects
// below can release or replace them.
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"

namespace ZwMain {

// The one ledger environment and login object of the process; created by the
// main window's load, replaced (environment only) by a re-login, released at
// shutdown.
extern std::unique_ptr<LedgerEnv> gLedgerEnv;
extern std::unique_ptr<LoginSession> gLoginSession;

// The shared services' state: the process environment's (State()), or, while
// there is none, an empty state that is not kept.
ProgramState& SharedState();

// Rewrites every free-standing iif(cond, a, b) of an SQL text into
// (CASE WHEN cond THEN a ELSE b END). Arguments are split at top-level
// commas only, so calls nested in an argument stay intact. An occurrence
// that touches a letter, digit, non-ASCII character or quote is part of a
// longer word and comes back as lower-case "iif".
QString IifToCaseWhen(const QString& text);

// A suffix for work-table names that no other call of this process, nor
// another process of this station, returns: station, process and a counter.
// Only [A-Za-z0-9_]; never empty.
QString RndText();

// The text of a login object's error number.
QString LoginErrorText(int number);

// Hooks around long work; nothing to do in this system.
void BeginLongWork();
void EndLongWork();

}  // namespace ZwMain
