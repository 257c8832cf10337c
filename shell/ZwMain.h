// Module ZwMain: the process-wide values of a running ledger program and the
// services of its start-up (portal hand-over, date format). What the other
// folders share is in outside/ZwMainCommon.h and bookframe/ZwMainBooks.h,
// included here so that the shell sees module ZwMain whole.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "bookframe/ZwMainBooks.h"
#include "outside/ZwMainCommon.h"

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

// The build's run mode, subsystem id and title, fixed for the life of the
// process; the main window copies them into each environment it makes.
extern QString gRunMode;
extern QString gSubSysId;
extern QString gTitle;
// True when the start-up failed (the program logs off and ends).
extern bool gLoginFailed;
// The special-report option (0 when the account set has none).
extern int gZBMsg;
// First day of the account set's own start period.
extern QDate gAccStartDate;
extern Rgb gLockedColor;
extern Rgb gGridBackColor;
// Help file of the program (our HTML help page).
extern QString gHelpFile;

// A new ledger environment whose State() carries the build's values.
std::unique_ptr<LedgerEnv> NewLedgerEnv();

// Sets run mode, subsystem id and title of the build, and resets the values
// that a start-up fills later.
void SetBuild(const QString& runMode, const QString& subSysId, const QString& title);

// The six fields handed over by the portal: "-L{" f1 TAB f2 TAB f3 TAB f4 TAB
// f5 TAB f6 "}" anywhere in the (trimmed) command line. Nothing when the
// marker, one of the five tabs or the closing brace is missing.
std::optional<std::array<QString, 6>> ParsePortalArgs(const QString& commandLine);

// The program's own date format; GL_DATE_FORMAT may change it.
QString ProgramDateFormat();
// Whether dates formatted with `format` use "-" as separator.
bool DateFormatHasDash(const QString& format);

}  // namespace ZwMain
