// The windows that one folder opens for another: a book row drills to its
// voucher, a summary to the detail ledger, a menu of one subsystem to a
// window of a later one. The folder that builds a window registers an opener
// under the window's name when the program starts (the shell fills the
// voucher opener, see ZwMain::RegisterVoucherDrill); a caller asks by name.
// A window nobody registered belongs to a subsystem that is not built yet:
// the caller's reporter hears one clear message and nothing opens.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class EngineReporter;

namespace LedgerWindows {

// Names of the windows other folders ask for; a window's name is its
// Chinese title, so that the message of a missing one names it.
inline const QString kVoucher = QStringLiteral("凭证");
inline const QString kDetailLedger = QStringLiteral("明细账");
inline const QString kGeneralLedger = QStringLiteral("总账");
inline const QString kBalanceSheet = QStringLiteral("余额表");
inline const QString kJournal = QStringLiteral("序时账");
inline const QString kMultiColumn = QStringLiteral("多栏账");
inline const QString kCashJournal = QStringLiteral("现金日记账");
inline const QString kBankJournal = QStringLiteral("银行日记账");
// The balance table's 专项 for an account with project accounting: the
// project router, which chooses the project general ledger.
inline const QString kProjectBalanceDrill = QStringLiteral("项目专项联查");

// Opens the window for `args` over `owner` (a QWidget or null); returns
// when the window's task is over or the window is shown.
using Opener = std::function<void(const QVariantMap& args, QObject* owner)>;

// A later registration under the same name replaces the earlier one.
void Register(const QString& name, Opener opener);
void Unregister(const QString& name);
bool IsAvailable(const QString& name);
// The names registered now, sorted.
QStringList Available();

// "[明细账]尚未提供,暂时不能使用" for the window `name`.
QString NotAvailableText(const QString& name);
inline const QString kCaption = QStringLiteral("提示信息");

// Runs the opener of `name`; false, after NotAvailableText (information,
// caption 提示信息) through `reporter`, when none is registered. An opener
// that throws is reported through `reporter` as well and answers false.
bool Open(const QString& name, const QVariantMap& args, EngineReporter& reporter, QObject* owner = nullptr);

// One voucher by its keys, as a book row knows it: the linked query of the
// voucher component (style 3) under the caller's function id.
struct VoucherKeys {
  QString funcId = QStringLiteral("GL0205");  // 明细账 GL0305, 序时账 GL0308 ...
  int ibook = 0;                              // 1 posted, 0 not posted
  int iperiod = 0;
  QString csign;  // voucher type text ("记", "收" ...)
  int inoId = 0;  // voucher number
};
// The keys as Open's arguments ("funcId", "ibook", "iperiod", "csign",
// "ino_id") and back.
QVariantMap VoucherArgs(const VoucherKeys& keys);
VoucherKeys VoucherKeysOf(const QVariantMap& args);
bool OpenVoucher(const VoucherKeys& keys, EngineReporter& reporter, QObject* owner = nullptr);

}  // namespace LedgerWindows
