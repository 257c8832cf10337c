// The making of an account-set database and the removal of those a killed
// run left; see AccountDbBuild.h.
#include "outside/AccountDbBuild.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "outside/ArchiveWriter.h"
#include "outside/DataPaths.h"
#include "outside/DbAdmin.h"
#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/PrivateFiles.h"
#include "outside/SysDb.h"

namespace {

// An exclusive lock on a file beside a SQLite database, which the system
// lets go of when the process ends however it ends (flock): a lock of a
// killed run never outlives it, whatever the file holds. The holder removes
// the file before letting go; a run that locked a file removed meanwhile
// opens the new one instead.
class FileLock {
 public:
  explicit FileLock(const QString& path) : path_(QFile::encodeName(path)) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
      if (fd < 0) throw ArchiveError(QStringLiteral("不能建立锁文件：") + path);
      if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
      }
      struct stat locked {}, named {};
      if (::fstat(fd, &locked) == 0 && ::stat(path_.constData(), &named) == 0 && locked.st_dev == named.st_dev &&
          locked.st_ino == named.st_ino) {
        fd_ = fd;
        return;
      }
      ::close(fd);
    }
  }
  ~FileLock() {
    if (fd_ < 0) return;
    ::unlink(path_.constData());
    ::close(fd_);
  }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return fd_ >= 0; }

 private:
  QByteArray path_;
  int fd_ = -1;
};

}  // namespace

// One run's claim on the database of a set and year. A server's is a lock of
// the system database's session, which every station of the installation
// shares (another prefix has its own system database, so its claims never
// meet ours); the server lets it go when the run dies. A file's is a lock
// file beside it, let go by the system when the run dies. A build's own
// mark (Role::Builder) is a second such lock, which no sweep takes but to
// remove the file a killed build left.
class AccountDbBuild::Claim {
 public:
  enum class Role { Database, Builder };
  Claim(DbConnection& sysConn, const QString& accId, int year, const QString& connText,
        Role role = Role::Database)
      : sys_(sysConn) {
    const bool builder = role == Role::Builder;
    if (!DataPaths::BuildingPath(connText).isEmpty()) {
      file_ = std::make_unique<FileLock>(DataPaths::AccountDbShownName(connText) +
                                         (builder ? QStringLiteral(".build.lock") : QStringLiteral(".lock")));
      held_ = file_->Held();
    } else {
      name_ = QString::fromLatin1(builder ? "gl account db build %1 %2" : "gl account db %1 %2")
                  .arg(accId)
                  .arg(year);
      held_ = DbAdmin::TryLockForSession(sys_, name_);
    }
  }
  ~Claim() {
    if (!held_ || file_) return;  // a file's lock goes with it
    try {
      DbAdmin::UnlockForSession(sys_, name_);
    } catch (const DbError& e) {
      // The session's end lets go of it all the same.
      qCWarning(glOutside).noquote() << "could not give back the claim" << name_ << ":" << Log::Describe(e);
    }
  }
  Claim(const Claim&) = delete;
  Claim& operator=(const Claim&) = delete;
  bool Held() const { return held_; }

 private:
  DbConnection& sys_;
  std::unique_ptr<FileLock> file_;
  QString name_;
  bool held_ = false;
};

namespace {

// Takes a claim of `role`, trying again every few milliseconds until
// `deadline`; nullptr when it stayed held.
std::unique_ptr<AccountDbBuild::Claim> TakeBefore(DbConnection& sysConn, const QString& accId, int year,
                                                  const QString& connText, AccountDbBuild::Claim::Role role,
                                                  const QDeadlineTimer& deadline,
                                                  const std::function<void()>& beforeWaiting = {}) {
  for (bool first = true;; first = false) {
    auto claim = std::make_unique<AccountDbBuild::Claim>(sysConn, accId, year, connText, role);
    if (claim->Held()) return claim;
    if (deadline.hasExpired()) return nullptr;
    if (first && beforeWaiting) beforeWaiting();
    QThread::msleep(20);
  }
}

// A sweep holds a build's mark for no longer than it takes to remove the
// file a killed build left.
constexpr int kBuilderMarkWaitMs = 1000;

}  // namespace

bool AccountDbBuild::Owned(DbConnection& sysConn, const QString& accId, int year) {
  const auto set = SysDb::FindAccountSet(sysConn, accId);
  return (set && set->year == year) || SysDb::AccountYears(sysConn, accId).contains(year);
}

AccountDbBuild::AccountDbBuild(DbConnection& sysConn, const QString& accId, int year, const QString& connText,
                               bool usualPlace, const std::function<void(const QString&)>& waiting)
    : text_(connText) {
  const QString shown = DataPaths::AccountDbShownName(connText);
  builder_ =
      TakeBefore(sysConn, accId, year, connText, Claim::Role::Builder, QDeadlineTimer(kBuilderMarkWaitMs));
  if (!builder_) {
    throw ArchiveError(QStringLiteral("账套[%1]%2年度的数据库正由另一个程序建立：").arg(accId).arg(year) +
                       shown);
  }
  // No other build lives: whoever holds the claim is a sweep, which lets
  // go once it has looked at the database (and removed it, when it was a
  // killed run's).
  claim_ =
      TakeBefore(sysConn, accId, year, connText, Claim::Role::Database, QDeadlineTimer(kSweepWaitMs), [&] {
        qCInfo(glOutside).noquote() << "waiting for another command's sweep of" << shown;
        if (waiting) {
          waiting(
              QStringLiteral("账套[%1]%2年度的数据库正由另一个管理命令清理，等它完成后再建立（最多等%3秒）……")
                  .arg(accId)
                  .arg(year)
                  .arg(kSweepWaitMs / 1000));
        }
      });
  if (!claim_) {
    throw ArchiveError(
        QStringLiteral("账套[%1]%2年度的数据库被另一个管理命令占用了%3秒仍未放开，请稍后再试：")
            .arg(accId)
            .arg(year)
            .arg(kSweepWaitMs / 1000) +
        shown);
  }
  // Asked again under the claim: a run that registered the year before
  // giving its claim back is seen here.
  if (Owned(sysConn, accId, year)) throw ArchiveError(QStringLiteral("账套数据库已经存在：") + shown);
  const QString building = DataPaths::BuildingPath(connText);
  buildText_ = building.isEmpty() ? connText : DataPaths::SqliteConnText(building);
  // Under the claim a building copy is nobody's: one a killed run left.
  if (!building.isEmpty()) PrivateFiles::RemoveDbFiles(building);
  if (DbConnection::DatabaseExists(connText)) {
    if (!usualPlace) throw ArchiveError(QStringLiteral("账套数据库已经存在：") + shown);
    // The year is not registered and no run claims it: left by a run that
    // stopped before registering it, and nothing can have used it.
    qCWarning(glOutside).noquote() << "removing the unregistered account-set database" << shown;
    DbConnection::DropDatabase(connText);
    if (DbConnection::DatabaseExists(connText)) throw ArchiveError(QStringLiteral("账套数据库已经存在：") + shown);
  }
}

AccountDbBuild::~AccountDbBuild() {
  if (kept_) return;
  const QString building = DataPaths::BuildingPath(text_);
  if (!building.isEmpty()) PrivateFiles::RemoveDbFiles(building);
  // A file has its name only once finished; until then the name is not ours
  // to remove (it did not exist when the claim was taken, and cannot since).
  if (building.isEmpty() || finished_) DataPaths::DropQuietly(text_);
}

void AccountDbBuild::Finish() {
  const QString building = DataPaths::BuildingPath(text_);
  if (!building.isEmpty()) {
    const QString path = DataPaths::AccountDbShownName(text_);
    if (!QFile::rename(building, path)) throw ArchiveError(QStringLiteral("账套数据库不能改名为：") + path);
  }
  finished_ = true;
}

QStringList AccountDbBuild::RemoveUnowned(DbConnection& sysConn) {
  QStringList removed;
  for (const DataPaths::AccountDbFound& f : DataPaths::AccountDbsPresent()) {
    const Claim claim(sysConn, f.accId, f.year, f.connText);
    if (!claim.Held()) continue;  // being built by a run that lives
    const QString building = DataPaths::BuildingPath(f.connText);
    const QString shown = DataPaths::AccountDbShownName(f.connText);
    // The mark a killed build left beside the file goes with it, unless a
    // build that lives holds it (and waits for this claim).
    if (!building.isEmpty() && QFile::exists(shown + QStringLiteral(".build.lock"))) {
      const Claim stale(sysConn, f.accId, f.year, f.connText, Claim::Role::Builder);
    }
    if (Owned(sysConn, f.accId, f.year)) {
      // The set's own database stays; a building copy beside it is nobody's.
      if (!building.isEmpty() && QFile::exists(building)) PrivateFiles::RemoveDbFiles(building);
      continue;
    }
    try {
      const bool present = DbConnection::DatabaseExists(f.connText) || (!building.isEmpty() && QFile::exists(building));
      if (!building.isEmpty()) PrivateFiles::RemoveDbFiles(building);
      // Only the lock of a run that is gone, or a building copy's journal:
      // gone with the claim and the line above.
      if (!present) continue;
      DbConnection::DropDatabase(f.connText);
      if (DbConnection::DatabaseExists(f.connText) || (!building.isEmpty() && QFile::exists(building))) {
        qCWarning(glOutside).noquote() << "could not remove the unregistered account-set database" << shown;
        continue;
      }
    } catch (const DbError& e) {
      qCWarning(glOutside).noquote() << "could not remove the unregistered account-set database" << shown
                                     << ":" << Log::Describe(e);
      continue;
    }
    qCInfo(glOutside).noquote() << "removed the unregistered account-set database" << shown;
    removed << shown;
  }
  return removed;
}
