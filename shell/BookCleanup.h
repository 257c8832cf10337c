// Book cleanup: empties the accounting data of the account set's year that
// the run mode owns (vouchers and balances in the ledger, bank statements
// and cheques at the cashier) while every catalogue stays. All of it in one
// transaction, and only while no other session works in the account set.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace BookCleanup {

// What the window lists as emptied, by run mode.
QStringList Entries(const QString& runMode);

// One step: the status text, the progress value (0..8) and the tables it
// empties; `closingFlags` resets the closing flags first.
struct Step {
  QString status;
  int progress = 0;
  QStringList tables;
  bool closingFlags = false;
};
QList<Step> Steps(const QString& runMode);

enum class Result { Done, Cancelled, Refused, Failed };

// What a cleanup asked for while another station works in the year is told.
inline const QString kOthersAtWork = QStringLiteral("其他用户正在使用本账套，不能进行账簿清理！");

// Whether a session other than `session` holds a task in the account set's
// year (table ua_task of the system database). DbError on failure.
bool OthersAtWork(DbConnection& sys, const QString& accId, int year, const QString& session);

// Asks the two questions, refuses while `othersAtWork` answers true, then
// runs the steps of the run mode in one transaction (a table the account
// set does not have is skipped). `status` hears each step as it starts and
// "账簿清理完毕！" with 6 at the end. The calendar's closed marks follow the
// new closing flags after the commit.
Result Run(LedgerEnv& env, const QString& runMode, const std::function<bool()>& othersAtWork,
           EngineReporter& reporter, const std::function<void(const QString&, int)>& status = {});

}  // namespace BookCleanup
