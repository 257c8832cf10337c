// The launchers of the department, project and individual menu items: which
// condition window each opens, under which function id, and the steps from
// the menu to the window (an open window shown again, the run mode, the
// task gate). The windows belong to later folders, which register them in
// LedgerWindows under the book's name; until one is there its launcher says
// "[名称]尚未提供,暂时不能使用".
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class EngineReporter;
class LedgerEnv;
class QObject;

namespace mdlBmXm {

enum class LaunchKind {
  Department,    // fixed "GL" id in every run mode
  Project,       // "IM" + digits in run mode "XM", nothing in any other
  Construction,  // fixed "GL" id, and the project-class test of the project windows
  Individual,    // fixed "GL" id; the books' data and account checks of the launcher itself
};

// The list a condition window of an individual book must find filled.
enum class LaunchList {
  None,
  PersonAccounts,     // accounts with person accounting
  PersonEndAccounts,  // end accounts with person accounting
};

struct Launcher {
  QString procedure;     // "ShowBmKmZZCon"
  QString bar;           // the menu item, "barBMKMZZ"
  QStringList captions;  // the open windows looked for; the first names the book
  QString id;            // the "GL" id, or the digits of the "IM" id
  LaunchKind kind;
  QString window;  // the condition window, "frmBmKmZZCon"
  // The caption looked for is the window's own: when it is open the
  // launcher does nothing at all.
  bool ownCaption = false;
  // Individual books: the refusal when the account set holds no voucher
  // line at all (empty: not asked) and whether it is asked before anything
  // else (the detail ledgers) or after the gate granted the id (clearing,
  // dunning, aging: the id is then given back).
  QString noLines;
  bool linesFirst = false;
  // The list the window's conditions need and the refusal when it is empty
  // (asked after the gate; the id is then given back).
  LaunchList list = LaunchList::None;
  QString noList;
  // False: an open window is not looked for (the batch print).
  bool testOpen = true;

  // The name the window is registered under in LedgerWindows.
  const QString& Name() const { return captions.first(); }
  // The function id in a run mode; "" where the launcher does nothing.
  QString FunctionId(const QString& runMode) const;
};

// Every launcher, in menu order.
const QList<Launcher>& Launchers();
// The launcher behind a menu item; null when none.
const Launcher* LauncherOf(const QString& bar);

// What a launcher needs of the program: whether a window with a caption is
// open and bringing it to the front, and the task gate (take the id: true when granted, the refusal
// said by the gate; release it again).
struct LaunchServices {
  std::function<bool(const QString& caption)> isOpen;
  // Brings the open window with that caption to the front (before its
  // conditions are asked again over it); may be left empty.
  std::function<void(const QString& caption)> front;
  std::function<bool(const QString& id)> take;
  std::function<void(const QString& id)> release;
  // The individual books' checks; a check left empty passes.
  std::function<bool()> hasLines;
  std::function<bool(LaunchList)> listEmpty;
};

// The individual books' checks answered from the account set of `env`
// (any voucher line; the accounts with person accounting, end ones only
// for PersonEndAccounts). Throws DbError when the set cannot be read.
bool HasVoucherLines(LedgerEnv& env);
bool ListEmpty(LedgerEnv& env, LaunchList list);
// Puts those two checks into `services`.
void AddDataChecks(LaunchServices& services, LedgerEnv& env);

enum class LaunchResult {
  NotBuilt,    // the window is not there yet: said through the reporter
  Nothing,     // the run mode offers no function, or the window is open already
  ShownAgain,  // the open condition window was shown again, no gate asked
  Refused,     // the gate refused
  Empty,       // no data or an empty list: said, and the id given back
  Opened,      // the window's opener ran with the id
  Failed,      // the opener failed (said); the id was given back
};

// Runs a launcher. The opener hears "funcId" (the id taken, which the
// window gives back when it closes, "" when shown again), "launcher" (the
// procedure) and "window" (the condition window's name).
LaunchResult Launch(const Launcher& launcher, const QString& runMode, const LaunchServices& services,
                    EngineReporter& reporter, QObject* owner = nullptr);

}  // namespace mdlBmXm
