// Write-off (核销) of a bank account's reconciled items, and its undo: the
// matched journal and statement lines leave every open-work list
// (bdelete = 1) and stay in the database. A write-off needs the account's
// adjustment at its cut-off date to balance.
#pragma once

#include <QString>

class EngineReporter;
class LedgerEnv;

namespace WriteOff {

enum class Outcome {
  Done,        // written (or undone)
  Unbalanced,  // "不平衡，不能核销": nothing written
  Declined,    // the user answered No
  Locked,      // another station holds the account
};

// Takes the account lock for `functionId` first, then proves the balance,
// asks, and writes both sides in one transaction; the lock is given back
// whatever happens (unless this session held it already). Says
// "银行账核销完毕!" when done. A database failure is raised as DbError with
// nothing written.
Outcome Run(LedgerEnv& env, EngineReporter& rep, const QString& code, const QString& functionId);

// Brings back every reconciled line of the account that was written off
// (lines written off without a mark stay so), after two questions, under
// the account lock and in one transaction.
Outcome Undo(LedgerEnv& env, EngineReporter& rep, const QString& code, const QString& name,
             const QString& functionId);

}  // namespace WriteOff
