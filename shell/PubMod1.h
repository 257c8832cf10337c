// Module PubMod1, account-set preparation: program paths in the environment
// and the one-time upgrades that bring an older system or account-set
// database up to this release. Every step is idempotent: a second run
// changes nothing.
#pragma once

#include <QString>
#include <QStringList>

class DbConnection;
class LedgerEnv;

namespace PubMod1 {

// What an upgrade did not manage; the start-up goes on regardless, so this
// is for the log and for tests.
struct UpgradeResult {
  QStringList failures;  // "<step>: <engine text>"
  bool Ok() const { return failures.isEmpty(); }
};

// Program paths and help file in the environment, first open month, then
// UpgradeSysDb and UpgradeAccDb on the environment's connections.
// programDir: the program folder (default: the running program's).
UpgradeResult PrepareAccountSet(LedgerEnv& env, const QString& programDir = {});

// Rights rows and item-name length in the system database. Each statement
// is guarded and its failure (say, a missing table) skips only that
// statement; a database that has them already is only read.
UpgradeResult UpgradeSysDb(DbConnection& sysConn);

// The account-set upgrade: option rows bPrnNewVer and KmDCCtrl, empty bill
// dates, item-name lengths, code.iViewItem and code.bGCJS, tables
// GL_ViewItem and GL_XmZcDetail (created when missing, never dropped), the
// unique key of GL_mcodeauth (duplicate rights merged first), the
// PrintEx row of the 松涛专版 template, the months' line totals GL_vouchtotal
// (rebuilt from the lines), the grades and end flags of the customer
// classes, supplier classes and districts (from their codes). Each step runs in its own
// transaction; a failed step is rolled back, reported and the next one runs.
// The steps run once per account set and upgrade level: when all went
// through, the level is recorded in the set (GL_UpgradeLevel), and a set
// that has it is only read, so that a start writes nothing.
UpgradeResult UpgradeAccDb(DbConnection& accConn);
// The level UpgradeAccDb records.
int AccUpgradeLevel();

// The option rows of the self-defined pre-printed paper sizes (cID 93, 94,
// 95 of system "GL"), each added only when no GL row has that cID (rows in
// place are only read). Stops at the first failure (reported).
UpgradeResult upDb(DbConnection& accConn);

// Unique indexes PrimaryKey_<table> of eight account-set tables; a missing
// table or a failing index is reported and skipped.
UpgradeResult CreatePrimaryKeys(DbConnection& accConn);

}  // namespace PubMod1
