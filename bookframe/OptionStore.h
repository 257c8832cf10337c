// The account-set options as the options window shows them, their checks
// and their storing: one OK writes every changed option, the special
// edition and the closing flags in one transaction; the running program
// (AccOptions, calendar, paper family, login object) follows only after the
// commit, and the system database's currency texts come last.
#pragma once

#include <QDate>
#include <QMap>
#include <QString>
#include <functional>

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace OptionStore {

// Keys of the form that are not option rows of their own.
inline constexpr const char* kVoicePrompt = "bProofSndSprt.voice";  // 凭证语音提示, a view of bProofSndSprt
inline constexpr const char* kStartDate = "dGLStartDate";           // shown as "yyyy.mm.dd"
inline constexpr const char* kPaperFamily = "paperFamily";          // 0..6, 7 none
inline constexpr const char* kSpecialEdition = "iZBMsg";            // "0" none chosen, "1".."4"
inline constexpr const char* kCurCode = "cCurCode";
inline constexpr const char* kCurName = "cCurName";

// The shown value of every control, as the text it is stored as ("True" /
// "False", "1" / "0", the typed text of a box ...), by option key.
using Form = QMap<QString, QString>;

// The keys of the lines-per-page grid, row by row; the last two are the
// voucher cells.
const QStringList& LineKeys();
// The keys of the six print widths, in storing order.
const QStringList& WidthKeys();

// The form as the options are now (read before any transaction).
Form Load(LedgerEnv& env);
// True when the ledger start date may still change: the login year is the
// start year and there is no rate, voucher or period-1 opening balance.
bool CanChangeStartDate(LedgerEnv& env);
// Whether end accounts with customer / supplier accounting exist (their
// choice is then locked to the general ledger).
bool HasCustomerAccounts(DbConnection& acc);
bool HasSupplierAccounts(DbConnection& acc);

// Lines per page of a changed cell: the leading whole number limited to
// 25..60 (books) or 5..20 (vouchers); no number, or one beyond 16 bits,
// gives the lowest value.
int ClampBookLines(const QString& text);
int ClampVoucherLines(const QString& text);
// The number of a decimal box: the leading number rounded to whole; 0 when
// the text starts with none.
int BoxNumber(const QString& text);

// What the window knows beyond the form.
struct Context {
  bool startDateEnabled = false;
  bool specialFrameVisible = false;
  bool isSupervisor = false;
  QDate accStartDate;  // first day of the account set's first period
  // The login object's hiding flag (TaskRequest "GG", 10): true hides the
  // customer and supplier menus whatever the options say.
  std::function<bool()> hideCurrentAccounts;
  // Tells the login object the new start (SysInfo 200) and last closed
  // month (202); false when it refused.
  std::function<bool(const QDate& start, int closedMonth)> tellLogin;
};

// The first refusal of 确定 ("" when none) and the key of the control it
// concerns.
struct Refusal {
  QString message;
  QString key;
  bool Ok() const { return message.isEmpty(); }
};
Refusal Check(LedgerEnv& env, const Form& shown, const Context& ctx);

// What the storing did, for the window's menus.
struct Outcome {
  bool stored = false;          // the transaction committed
  bool customerStored = false;  // iCtlStlCust written: apply the menu rule
  bool supplierStored = false;
  bool customerMenus = false;  // the rule's answer: show the customer menus
  bool supplierMenus = false;
  bool specialStored = false;
  int specialEdition = 0;
  bool paperImported = false;
  bool paperFailed = false;
  bool currencyFailed = false;
};

// Stores what differs between `kept` and `shown` (bPrnNewVer always). A
// failed transaction changes nothing, tells the user and answers stored =
// false. Run Check first.
Outcome Save(LedgerEnv& env, const Form& kept, const Form& shown, const Context& ctx,
             EngineReporter& reporter);

}  // namespace OptionStore
