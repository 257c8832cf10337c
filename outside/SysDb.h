// The system database: operators, function rights, account sets with their
// calendars, and the registry of running tasks. The admin tool and the login
// object both work on it through these functions.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

class DbConnection;

// A refused administrative request (unknown operator, duplicate id, bad
// value ...). The text is meant for the operator and is in Chinese.
class SysDbError : public std::runtime_error {
 public:
  explicit SysDbError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

namespace SysDb {

// One account set as the system database knows it (table UA_Account).
struct AccountSet {
  QString accId;         // digits only, e.g. "001"
  QString name;          // cAcc_Name
  int year = 0;          // first fiscal year of the set
  int startMonth = 1;    // first month of the ledger in that year, 1..12
  QString supervisorId;  // cAcc_Master: operator who holds every right
  QString curCode;       // currency sign, e.g. "RMB"
  QString curName;       // currency name, e.g. "人民币"
  QString unitName;      // company name printed on reports
  int industryType = 0;  // industry type code of the chart
  QString industryName;  // e.g. "新会计制度科目"
  QString codeScheme;    // account coding scheme, e.g. "4-2-2-2"
};

struct User {
  QString id;
  QString name;
  // Administrator: holds every right in every account set, is not listed
  // among the operators who make or audit vouchers (UA_User.iAdmin).
  bool isAdmin = false;
};

// Exclusive groups of functions. Functions of one group never run at the
// same time in two sessions of an account set and year; a function of the
// group kAloneGroup runs only while no other session runs anything there.
inline const QString kYearGroup = QStringLiteral("YEAR");
inline const QString kAloneGroup = QStringLiteral("ALONE");

struct Function {
  QString id;              // e.g. "GL0208"
  QString name;            // e.g. "记账"
  QString exclusiveGroup;  // empty: runs beside anything
};

// Creates every table that is missing and adds missing function ids; safe to
// run on an existing database. Throws DbError.
void CreateSystemDb(DbConnection& conn);

// Opens (creating when absent) the system database file at `path`, or by
// default DataPaths::SystemDbConnText() (a file, or a database on the server
// named by GL_SERVER), and runs CreateSystemDb on it.
void OpenSystemDb(DbConnection& conn, const QString& path = {});

// ---- operators --------------------------------------------------------
// id: non-empty, at most 20 characters; name non-empty. The password is
// stored as a salted hash only. Throws SysDbError when the id exists.
void AddUser(DbConnection& conn, const QString& id, const QString& name, const QString& password,
             bool isAdmin = false);
// Throws SysDbError when the operator does not exist.
void SetPassword(DbConnection& conn, const QString& userId, const QString& password);
void SetUserAdmin(DbConnection& conn, const QString& userId, bool isAdmin);
// Exact compare against the stored hash; false for an unknown operator.
bool CheckPassword(DbConnection& conn, const QString& userId, const QString& password);
// Removes an operator who holds no right and supervises no account set
// (one that a run which then failed added); answers whether it was removed.
bool RemoveUnusedUser(DbConnection& conn, const QString& userId);
std::optional<User> FindUser(DbConnection& conn, const QString& userId);
QList<User> ListUsers(DbConnection& conn);

// ---- functions and rights --------------------------------------------
// Adds a function id to UA_Auth, or updates its name and group.
void AddFunction(DbConnection& conn, const QString& authId, const QString& name,
                 const QString& exclusiveGroup = {});
// The functions every new system database starts with.
QList<Function> StandardFunctions();
QList<Function> ListFunctions(DbConnection& conn);
std::optional<Function> FindFunction(DbConnection& conn, const QString& authId);

// Grants `authId` to the operator in the account set for `year`; year 0 =
// every year the account set has a calendar for (a year added later copies
// the grants of the year before). Throws SysDbError for an unknown operator,
// account set, year or function.
void GrantRight(DbConnection& conn, const QString& accId, const QString& userId, const QString& authId,
                int year = 0);
// Grants every function whose id starts with `subSysPrefix` ("" = all).
void GrantAll(DbConnection& conn, const QString& accId, const QString& userId,
              const QString& subSysPrefix = {}, int year = 0);
void RevokeRight(DbConnection& conn, const QString& accId, const QString& userId, const QString& authId,
                 int year = 0);
// The operator's own grants (a supervisor holds all without any row).
bool HasGrant(DbConnection& conn, const QString& accId, int year, const QString& userId,
              const QString& authId);
// Supervisor: administrator flag or the account set's cAcc_Master.
bool IsSupervisor(DbConnection& conn, const QString& accId, const QString& userId);
// Supervisor, or a grant of `authId`.
bool HasRight(DbConnection& conn, const QString& accId, int year, const QString& userId,
              const QString& authId);
// Supervisor, or any grant of a function whose id starts with subSysPrefix.
bool HasSubsystemRight(DbConnection& conn, const QString& accId, int year, const QString& userId,
                       const QString& subSysPrefix);

// ---- account sets and calendar ---------------------------------------
// Adds the account set and the calendar of its first year (ua_period: the
// twelve calendar months). Throws SysDbError when the id exists or a value
// is invalid (id not digits, month not 1..12, unknown supervisor). A valid
// `glStart` is the general ledger's start of that year (SetSubsysStart),
// written in the same transaction, so that a run that stops leaves neither
// without the other.
void RegisterAccountSet(DbConnection& conn, const AccountSet& set, const QDate& glStart = {});
// Adds the calendar of a further year and copies the grants of the latest
// earlier year to it, with the general ledger's start when valid; nothing
// happens when the year exists.
void AddAccountYear(DbConnection& conn, const QString& accId, int year, const QDate& glStart = {});
QList<AccountSet> ListAccountSets(DbConnection& conn);
std::optional<AccountSet> FindAccountSet(DbConnection& conn, const QString& accId);
// Years of the account set that have a calendar, ascending.
QList<int> AccountYears(DbConnection& conn, const QString& accId);
// First day of month `period` (1..12) of that year; invalid when unknown.
QDate PeriodBegin(DbConnection& conn, const QString& accId, int year, int period);
QDate PeriodEnd(DbConnection& conn, const QString& accId, int year, int period);

// Start date and last closed month of a subsystem ("GL") in an account set
// and year (table UA_SubSys).
void SetSubsysStart(DbConnection& conn, const QString& accId, int year, const QString& subSys,
                    const QDate& start);
QDate SubsysStart(DbConnection& conn, const QString& accId, int year, const QString& subSys);
void SetClosedMonth(DbConnection& conn, const QString& accId, int year, const QString& subSys, int month);
// 0 when nothing is closed or nothing is known.
int ClosedMonth(DbConnection& conn, const QString& accId, int year, const QString& subSys);

// ---- portal hand-over -------------------------------------------------
// Issues a one-time login secret for the operator, valid `validSeconds`.
// Answers the secret in clear (to be handed over once); only its hash is
// stored. Throws SysDbError for an unknown operator.
QString IssueLoginToken(DbConnection& conn, const QString& userId, int validSeconds = 300);
// Consumes the secret: true when it belongs to the operator, is unused and
// unexpired. A secret works once; expired ones are swept by the next issue.
bool ConsumeLoginToken(DbConnection& conn, const QString& userId, const QString& token);

}  // namespace SysDb
