/*
 * Works out the opening position of one bank account and stores changes to it. Load settles
 * currency, start date and direction first and hands them to Compute, which fills Figures; the
 * adjusted balances are derived from those on demand. Save and ChangeDirection write back, and a
 * change of date or direction is first held against IsReconciled. Nothing is kept here between
 * calls, so figures loaded before a new start date was saved have to be computed again.
 */
#include "cashier/Opening.h"

#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace Opening {

namespace {
QString Caption() { return QString::fromUtf8(YhPubMod::kCaption); }
QString Side(bool debit) { return debit ? QStringLiteral("借方") : QStringLiteral("贷方"); }
}  // namespace

Figures Compute(LedgerEnv& env, const QString& code, const QDate& start, bool debitDir, bool foreign) {
  DbConnection& conn = env.Conn();
  using YhPubMod::SumFilter;
  // The items that stood open at the start: the live ones, matched or not,
  // and those written off after they were matched (a write-off only takes
  // reconciled lines out of the open work; the opening does not change). A
  // line written off without a mark was deleted as an opening item.
  const SumFilter live{.writtenOff = false, .mode = YhPubMod::SumMode::Before};
  const SumFilter writtenOffMatched{.writtenOff = true, .mode = YhPubMod::SumMode::Before, .matched = true};
  const auto bank = [&](bool debit) {
    // The two filters differ in writtenOff, so no line is counted in both sums. The statement side
    // takes no foreign flag, as its lines have a single amount column.
    return YhPubMod::SumBankRecp(conn, code, start, debit, live) +
           YhPubMod::SumBankRecp(conn, code, start, debit, writtenOffMatched);
  };
  const auto journal = [&](bool debit) {
    return YhPubMod::SumAccVouch(conn, code, start, debit, foreign, live) +
           YhPubMod::SumAccVouch(conn, code, start, debit, foreign, writtenOffMatched);
  };
  Figures f;
  // The direction changes none of the sums, only which statement column Figures adds. With a
  // journal opening of 1000, statement credit 200 and debit 50, a credit direction gives 1000 +
  // 200 - 50 = 1150, a debit direction 850.
  f.debitDir = debitDir;
  f.journalOpening = YhPubMod::GetRjzBegin(conn, code);
  f.statementOpening = YhPubMod::GetBankBegin(conn, code);
  f.statementDebit = bank(true);
  f.statementCredit = bank(false);
  f.journalDebit = journal(true);
  f.journalCredit = journal(false);
  return f;
}

State Load(LedgerEnv& env, EngineReporter& rep, const QString& code) {
  State s;
  s.code = code;
  s.currency = YhPubMod::GetKmExch(env, code);
  s.accountText = env.GetKmName(code) + QLatin1Char('(') + code + QLatin1Char(')');
  if (!s.currency.isEmpty()) s.accountText += QStringLiteral("外币：") + s.currency;
  s.start = YhPubMod::GetDzStartDate(env, code);
  // Needs currency and start from above: a non-empty currency switches the journal sums to foreign
  // amounts.
  s.figures = Compute(env, code, s.start, YhPubMod::GetBankDir(env, rep, code), !s.currency.isEmpty());
  return s;
}

bool IsReconciled(LedgerEnv& env, const QString& code) {
  DbConnection& conn = env.Conn();
  // A NULL mark fails "<> 0" and so counts as unmarked. Written-off lines are not excluded, so a
  // matched line still blocks changes after its write-off.
  return conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ibook = 1 AND iperiod <> 20 AND iflagbank <> 0 "
                                    "AND ccode = ?"),
                     {code}) ||
         conn.Exists(QStringLiteral("SELECT 1 FROM rp_bankrecp WHERE ibegin <> 0 AND iflag <> 0 AND ccode = ?"),
                     {code});
}

bool Save(LedgerEnv& env, EngineReporter& rep, const QString& code, const QDate& start, Money journalOpening,
          Money statementOpening) {
  if (!start.isValid()) {
    rep.Info(Caption(), QStringLiteral("启用日期不能为空"));
    return false;
  }
  DbConnection& conn = env.Conn();
  DbTransaction trans(conn);
  const QDate stored = YhPubMod::StoredDzStartDate(env, code);
  // Without a stored date the ledger's start date is in force, so saving that same date is no
  // change and skips the checks; it is still written below, because it differs from the empty
  // stored value.
  if (start != (stored.isValid() ? stored : env.StartDate().StartDate)) {
    if (IsReconciled(env, code)) {
      rep.Info(Caption(), QStringLiteral("已对账，不能修改启用日期！"));
      return false;
    }
    // With an item dated 20 March, a start of 20 March or earlier is refused and 21 March passes,
    // in line with the rule that opening items lie before the start.
    if (conn.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE ccode = ? AND iperiod = 21 AND bdelete = 0 "
                                   "AND dbill_date >= ?"),
                    {code, start})) {
      rep.Info(Caption(), QStringLiteral("有日记账期初未达项的日期不早于新的启用日期，不能修改启用日期！"));
      return false;
    }
  }
  if (start != stored && !YhPubMod::SetDzStartDate(env, rep, code, start)) return false;
  YhPubMod::SetBankBegin(conn, code, statementOpening);
  YhPubMod::SetRjzBegin(conn, code, journalOpening);
  trans.Commit();
  return true;
}

bool ChangeDirection(LedgerEnv& env, EngineReporter& rep, const QString& code, bool& debitDir) {
  if (IsReconciled(env, code)) {
    rep.Info(Caption(), QStringLiteral("已对账，不能修改银行对账单的余额方向！"));
    return false;
  }
  const QString question = QStringLiteral("是否改变银行对账单的余额方向？\n\n       ") + Side(debitDir) +
                           QStringLiteral("   -->   ") + Side(!debitDir);
  if (!rep.Ask(QStringLiteral("确认"), question)) return false;
  // The caller's flag turns only after the store succeeded, so it keeps matching the stored
  // direction on a refusal or failure.
  if (!YhPubMod::SetBankDir(env, rep, code, !debitDir)) return false;
  debitDir = !debitDir;
  return true;
}

}  // namespace Opening
