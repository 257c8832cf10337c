// Module ZwMain: the process-wide values of a running ledger program and the
// small services every subsystem shares (SQL rewriting, counter-account
// query, pre-printed format look-up, work-table suffixes, login texts).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// Complete types, so that every holder of the two process-wide objects
// below can release or replace them.
#include "outside/LedgerEnv.h"
#include "outside/LoginSession.h"

class DbConnection;

namespace ZwMain {

// Run modes: one per program, fixed for the life of the process.
inline constexpr const char* kRunModeCash = "XJ";
inline constexpr const char* kRunModeLedger = "ZW";
inline constexpr const char* kRunModeParty = "WL";
inline constexpr const char* kRunModeProject = "XM";

// A colour as red, green, blue (the engine links no GUI code).
struct Rgb {
  int r = 0;
  int g = 0;
  int b = 0;
};

extern QString gRunMode;
extern QString gSubSysId;
extern QString gTitle;
// True when the start-up failed (the program logs off and ends).
extern bool gLoginFailed;
// Pre-printed paper family 0..6 of the account set (0 also when unknown).
extern int gTdFormat;
// The special-report option (0 when the account set has none).
extern int gZBMsg;
// First day of the account set's own start period.
extern QDate gAccStartDate;
extern Rgb gLockedColor;
extern Rgb gGridBackColor;
// Help file of the program (our HTML help page).
extern QString gHelpFile;

// The one ledger environment and login object of the process; created by the
// main window's load, replaced (environment only) by a re-login, released at
// shutdown.
extern std::unique_ptr<LedgerEnv> gLedgerEnv;
extern std::unique_ptr<LoginSession> gLoginSession;

// Sets run mode, subsystem id and title of the build, and resets the values
// that a start-up fills later.
void SetBuild(const QString& runMode, const QString& subSysId, const QString& title);

// Rewrites every free-standing iif(cond, a, b) of an SQL text into
// (CASE WHEN cond THEN a ELSE b END). Arguments are split at top-level
// commas only, so calls nested in an argument stay intact. An occurrence
// that touches a letter, digit, non-ASCII character or quote is part of a
// longer word and comes back as lower-case "iif".
QString IifToCaseWhen(const QString& text);

// A statement with its values, ready for DbConnection::OpenRecordset.
struct BoundSql {
  QString sql;
  QVariantList params;
  bool IsEmpty() const { return sql.isEmpty(); }
};

// The query of the counter-account lines of a voucher line: the lines of the
// other side of the voucher, defined only when the line is the only one on
// its side. Empty when there are none or on any error.
// includeUnposted 1 = unposted lines count too; endDate (ISO text) and
// endPeriod (> 0) are optional bounds.
BoundSql GetDFKmSql(DbConnection& conn, const QString& account, int period, const QString& csign, int inoId,
                    int includeUnposted, int firstPeriod, const QString& endDate = {}, int endPeriod = 0);

// Self-defined paper sizes of the Y5 families, in 0.1 mm.
namespace zwconst {
extern int gSelfDef1Height;
extern int gSelfDef1Width;
extern int gSelfDef2Height;
extern int gSelfDef2Width;
}  // namespace zwconst

// The pre-printed family code of an sTDBM value: 0..6, 7 for any other text.
int TdFormatCode(const QString& sTDBM);
// "height,width" as two whole numbers; nothing for a malformed text.
std::optional<std::pair<int, int>> ParseSelfDefineSize(const QString& text);
// The pre-printed family of the account set: 0..6 from option sTDBM, 7 when
// the option is unknown or cannot be read, or when a Y5 family lacks valid
// self-defined sizes (those are then left unchanged). For the Y5 families it
// also sets the self-defined sizes above.
int GetTdFormat(LedgerEnv& env);
// Same, reading options through a function (system id "GL", option name).
int GetTdFormatFrom(const std::function<QString(const QString&)>& glOption);

// Whether the pre-printed layout `tableId` has its table row / any row.
bool ExistBookType(DbConnection& conn, int tableId);
bool ExistBookTypeRows(DbConnection& conn, int tableId);

// A suffix for work-table names that no other call of this process, nor
// another process of this station, returns: station, process and a counter.
// Only [A-Za-z0-9_]; never empty.
QString RndText();

// The text of a login object's error number.
QString LoginErrorText(int number);

// Hooks around long work; nothing to do in this system.
void BeginLongWork();
void EndLongWork();

// The six fields handed over by the portal: "-L{" f1 TAB f2 TAB f3 TAB f4 TAB
// f5 TAB f6 "}" anywhere in the (trimmed) command line. Nothing when the
// marker, one of the five tabs or the closing brace is missing.
std::optional<std::array<QString, 6>> ParsePortalArgs(const QString& commandLine);

// The program's own date format; GL_DATE_FORMAT may change it.
QString ProgramDateFormat();
// Whether dates formatted with `format` use "-" as separator.
bool DateFormatHasDash(const QString& format);

}  // namespace ZwMain
