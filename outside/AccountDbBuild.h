// The making of one account-set database (a new set's first year, or a
// further year), so that a run killed or failed half-way leaves no database
// that no set owns: a failure removes what it made, and a run that was
// killed leaves its database to the next admin command, which removes every
// database of this installation that no registered set owns and no running
// build claims (RemoveUnowned).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbConnection;

class AccountDbBuild {
 public:
  // Claims the database of account set `accId`, `year` at `connText` for this
  // run; a claim ends with the run however it ends (a server's session lock
  // on the system database, a lock file beside a SQLite file). Refused
  // (ArchiveError) while another build of that set and year lives, and when
  // the year is registered already. Another admin command's sweep
  // (RemoveUnowned) holds the claim for a moment while it looks at the
  // database: then this waits for it, up to kSweepWaitMs, after telling
  // `waiting` so in words (when given). `usualPlace`: `connText` is the data
  // folder's file or the server's database of that set and year, where a
  // database left by a run that stopped before registering it is removed;
  // at a place of the caller's choosing an existing database is refused.
  AccountDbBuild(DbConnection& sysConn, const QString& accId, int year, const QString& connText,
                 bool usualPlace, const std::function<void(const QString&)>& waiting = {});
  // How long a build waits for another command's sweep of its database.
  static constexpr int kSweepWaitMs = 60000;
  // Unless kept, removes what was made (the building copy of a file, the
  // server database, or the file once it took its name); gives back the claim.
  ~AccountDbBuild();
  AccountDbBuild(const AccountDbBuild&) = delete;
  AccountDbBuild& operator=(const AccountDbBuild&) = delete;

  // Where the database is built: a SQLite file under a name of its own
  // until Finish (a killed build leaves nothing that looks finished), a
  // server database in place.
  const QString& BuildText() const { return buildText_; }
  // The built database takes its name (a file is renamed); throws ArchiveError.
  void Finish();
  // The year is registered: the database stays.
  void Keep() { kept_ = true; }

  // Whether the system database registers `year` of account set `accId`.
  static bool Owned(DbConnection& sysConn, const QString& accId, int year);

  // Removes every account-set database of this installation (the data
  // folder's files, or the server's databases of its prefix) whose year no
  // registered set owns and that no run claims: one left by a build that
  // was killed. Answers how each removed one is shown; one that cannot be
  // removed is logged and left. Throws DbError when the databases or the
  // registrations cannot be read (then nothing more is removed).
  static QStringList RemoveUnowned(DbConnection& sysConn);

  class Claim;

 private:
  // Held for the whole run by a build alone (never by a sweep): that
  // another build of the set and year lives is told by it.
  std::unique_ptr<Claim> builder_;
  std::unique_ptr<Claim> claim_;
  QString text_;
  QString buildText_;
  bool finished_ = false;
  bool kept_ = false;
};
