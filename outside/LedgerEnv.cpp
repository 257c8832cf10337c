// Binding of the ledger environment to a logged-in account set: the
// connections and the records filled once per login.
#include "outside/LedgerEnv.h"

#include <QDir>
#include <QFileInfo>

#include "outside/DataPaths.h"
#include "outside/DbRecordset.h"
#include "outside/Log.h"
#include "outside/SysDb.h"
#include "outside/VoucherLocks.h"

namespace {

// An empty directory stays empty, so an unknown path never turns into "/", the root; "/data"
// becomes "/data/" and "/data/" is left alone.
QString WithSlash(const QString& dir) {
  if (dir.isEmpty() || dir.endsWith(QLatin1Char('/'))) return dir;
  return dir + QLatin1Char('/');
}

// Default grid fonts: a CJK font every target machine has (fonts-noto-cjk).
constexpr char kGridFont[] = "Noto Sans CJK SC";

}  // namespace

// The lock session is drawn once per object, not per binding, so a second Init works under the
// same session.
LedgerEnv::LedgerEnv() : lockSession_(VoucherLocks::NewSession()) {}

LedgerEnv::~LedgerEnv() { Close(); }

void LedgerEnv::Init(DbConnection* sysConn, const QString& accConnStr, const QString& accId, int year,
                     const QString& userId, const QDate& loginDate, const QString& envParam) {
  // Checked before Close, so a call refused here leaves an existing binding as it was.
  if (sysConn == nullptr || !sysConn->IsOpen()) {
    throw DbError(-1, QStringLiteral("系统数据库未连接"));
  }
  // Runs while the old connection is still in place, because releasing the voucher locks needs it.
  Close();
  sysConn_ = sysConn;
  accId_ = accId;
  year_ = year;
  userId_ = userId;
  envParam_ = envParam;
  userTablesReady_ = false;
  try {
    conn_ = std::make_unique<DbConnection>();
    conn_->Open(accConnStr);

    dbInfo_ = ConnInfo{};
    dbInfo_.SysConnStr = sysConn->Name();
    dbInfo_.AccConnStr = accConnStr;
    // Follows the reset of dbInfo_, which would otherwise wipe the TempDbPath set here; WorkPath
    // is derived from that path below.
    openWorkDb();

    // The order matters: the start date is looked up among the options and turned into a period by
    // the calendar, so both are loaded before it.
    loadOptions();
    loadUser();
    loadCalendar();
    loadStartDate();
    loadKmClasses();

    loginDate_ = LoginDateInfo{loginDate, year, GetPeriod(loginDate)};

    const QString prog = WithSlash(DataPaths::ProgramDir());
    paths_ = PathInfo{};
    paths_.ProgPath = prog;
    paths_.HelpPath = prog;
    paths_.RepPath = prog + QStringLiteral("rep/");
    paths_.AccPath =
        conn_->FilePath().isEmpty() ? QString() : WithSlash(QFileInfo(conn_->FilePath()).absolutePath());
    paths_.SysPath = WithSlash(DataPaths::DataDir());
    paths_.WorkPath = WithSlash(QFileInfo(dbInfo_.TempDbPath).absolutePath());
    dbInfo_.HelpFile = paths_.HelpPath + QStringLiteral("zw.hlp");

    fonts_ = FontInfo{};
    fonts_.HeadFontName = QLatin1String(kGridFont);
    fonts_.BodyFontName = QLatin1String(kGridFont);
    refPara_ = ViewPara{};
    // Set last, so IsBound() answers true only once every record is filled.
    bound_ = true;
  } catch (...) {
    // Half-filled records over an open connection would pass for a bound
    // account set: a failed bind leaves nothing open, and no operator.
    Close();
    // Close leaves the records alone, so the operator has to be cleared separately.
    user_ = UserInfo{};
    throw;
  }
}

// Can be called repeatedly or on an object never bound, since each step tests its pointer. The
// system connection stays open because the login object owns it.
void LedgerEnv::Close() {
  bound_ = false;
  // Locks this session still holds go with it; a failure here only leaves
  // rows that the next ClearDead removes.
  if (conn_ && conn_->IsOpen()) {
    // The destructor also comes through here, and an exception leaving it would end the program; a
    // DbError is therefore logged and the closing goes on.
    try {
      VoucherLocks::ReleaseSession(*conn_, lockSession_);
    } catch (const DbError& e) {
      Log::Failure(glOutside, e);
    }
  }
  if (workDb_) workDb_->Close();
  if (conn_) conn_->Close();
  workDb_.reset();
  conn_.reset();
}

DbConnection& LedgerEnv::Conn() {
  if (!conn_) throw DbError(-1, QStringLiteral("账套数据库未连接"));
  return *conn_;
}

DbConnection& LedgerEnv::SysConn() {
  if (sysConn_ == nullptr) throw DbError(-1, QStringLiteral("系统数据库未连接"));
  return *sysConn_;
}

DbConnection& LedgerEnv::WorkDb() {
  if (!workDb_) throw DbError(-1, QStringLiteral("本地工作数据库未打开"));
  return *workDb_;
}

void LedgerEnv::openWorkDb() {
  const QString path = DataPaths::WorkDbPath(MachineName(), userId_);
  workDb_ = std::make_unique<DbConnection>();
  workDb_->Open(DataPaths::SqliteConnText(path));
  dbInfo_.TempDbPath = path;
}

void LedgerEnv::loadOptions() {
  // Kept apart by system, so that an option name present under both GL and AA does not overwrite
  // its namesake.
  QHash<QString, QString> gl;
  QHash<QString, QString> aa;
  auto rs = Conn().OpenRecordset(
      QStringLiteral("SELECT cSysID, cName, cValue FROM AccInformation WHERE cSysID IN ('GL', 'AA')"),
      dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString sys = rs->Text(QStringLiteral("cSysID")).trimmed().toUpper();
    (sys == QLatin1String("AA") ? aa : gl)
        .insert(rs->Text(QStringLiteral("cName")).trimmed(), rs->Text(QStringLiteral("cValue")));
  }
  options_ = AccOptions{};
  options_.LoadRows(gl, aa);
  options_.SetAccId(accId_);
  options_.SetUnitEnName(aa.value(QStringLiteral("cEnUnitName")));

  // Applied after the option rows, so the system database's entry has the last word; without an
  // entry these properties stay as LoadRows left them.
  if (const auto set = SysDb::FindAccountSet(SysConn(), accId_)) {
    options_.SetAccName(set->name);
    options_.SetUnitName(set->unitName);
    options_.SetIndustryType(set->industryType);
    options_.SetIndustryName(set->industryName);
    options_.SetCodeScheme(set->codeScheme);
    options_.SetCurCode(set->curCode);
    options_.SetCurName(set->curName);
    if (!set->supervisorId.isEmpty()) {
      const auto master = SysDb::FindUser(SysConn(), set->supervisorId);
      // A supervisor without a user record is shown by id.
      options_.SetSupervisor(master ? master->name : set->supervisorId);
    }
  }
  // The table test comes first and short-circuits, so the query never runs against a missing
  // table.
  options_.SetHasFgnCur(Conn().TableExists(QStringLiteral("foreigncurrency")) &&
                        Conn().Exists(QStringLiteral("SELECT 1 FROM foreigncurrency LIMIT 1")));
}

void LedgerEnv::loadUser() {
  user_ = UserInfo{};
  user_.UserId = userId_;
  const auto u = SysDb::FindUser(SysConn(), userId_);
  user_.UserName = u ? u->name : userId_;
  user_.IsMaster = SysDb::IsSupervisor(SysConn(), accId_, userId_);
}

void LedgerEnv::loadCalendar() {
  periods_ = KjqjInfo{};
  periods_.SetYear(year_);
  // Periods count from 1 here but are stored from index 0, hence p - 1. Begin and end fall back
  // independently of each other.
  for (int p = 1; p <= KjqjInfo::kPeriods; ++p) {
    QDate first = SysDb::PeriodBegin(SysConn(), accId_, year_, p);
    QDate last = SysDb::PeriodEnd(SysConn(), accId_, year_, p);
    // A year without its own calendar rows runs on calendar months.
    if (!first.isValid()) first = QDate(year_, p, 1);
    // The day before the next month's first, which handles month lengths and leap years: for 2024
    // and p = 2, 1 March less one day gives 29 February.
    if (!last.isValid()) last = QDate(year_, p, 1).addMonths(1).addDays(-1);
    periods_.SetPeriod(p - 1, first, last);
  }
  // Without the table no period gets marked as closed.
  if (!Conn().TableExists(QStringLiteral("GL_mend"))) return;
  auto rs = Conn().OpenRecordset(QStringLiteral("SELECT iperiod, bflag FROM GL_mend"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    periods_.SetClosed(static_cast<int>(rs->Int(QStringLiteral("iperiod"))) - 1,
                       rs->Int(QStringLiteral("bflag")) != 0);
  }
}

void LedgerEnv::loadStartDate() {
  startDate_ = StartDateInfo{};
  const QString stored = GetOption(QStringLiteral("GL"), QStringLiteral("dGLStartDate")).trimmed();
  if (stored.isEmpty()) return;  // the ledger is not started
  const QDate start = StrToDate(stored);
  // Text that is no date is treated like a missing one: the record keeps its defaults.
  if (start == NoDate()) return;
  startDate_.StartDate = start;
  startDate_.StartYear = start.year();
  const int p = GetPeriod(start);
  // GetPeriod knows only the login year, so an earlier start gives 0 and the calendar month stands
  // in: logged in to 2024, a start of 2022-04-01 gives period 4 of 2022.
  startDate_.StartPeriod = p != 0 ? p : start.month();
}
