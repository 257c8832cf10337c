// Month end of the ledger; see MonthEnd.h.
#include "periodend/MonthEnd.h"

#include <QDate>
#include <QHash>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/LoginSession.h"
#include "outside/PasswordAttempts.h"
#include "outside/PubMod1Text.h"
#include "posting/Ssph.h"

namespace MonthEnd {

namespace {

QString Caption() { return QString::fromUtf8(kCaption); }

// A hook left empty is skipped, which is why both operations can call this at each step without
// testing for one.
void Tell(const Hook& hook, int step) {
  if (hook) hook(step);
}

// The calendar and the login object follow the database after a commit. A
// login object that cannot be told is logged: the month's state itself is
// stored and read back from GL_mend.
void AfterCommit(LedgerEnv& env, LoginSession* login, int lastClosed) {
  // The calendar is refreshed first, so it follows the database even when there is no login object
  // or it is not logged in.
  Refresh(env);
  if (!login || !login->IsLoggedIn()) return;
  QVariant v(lastClosed);
  if (!login->SysInfo(202, v)) {
    qCWarning(glPosting).noquote() << "login object not told of the closed month:" << login->ErrDescription();
    login->ClearError();
  }
}

// Closings and undos of all stations take turns. Each decides on other
// months' rows than the one it changes (a closing on the earlier months, an
// undo on the later ones), so the closing of month m + 1 and the undo of
// month m would each pass on what the other has not yet committed.
void TakeTurn(DbConnection& conn) { conn.LockForTransaction(QStringLiteral("GL_mend closing")); }

// The NULL test is spelled out because in SQL `iflag <> 1` is unknown for a NULL flag, and an
// ordinary voucher with no flag would then not hold the closing up. The one placeholder is the
// month, bound as the last of the four values in the UPDATE of CloseMonth.
const char* const kUnposted = "SELECT 1 FROM GL_accvouch WHERE iperiod = ? AND ibook = 0 AND (iflag IS NULL OR iflag <> 1)";

}  // namespace

// Months without a row in GL_mend keep the array's initial false and so count as open. The BETWEEN
// in the query is what keeps `iperiod - 1` inside the twelve entries of the array.
State ReadState(DbConnection& conn) {
  State s;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT iperiod, bflag FROM GL_mend WHERE iperiod BETWEEN 1 AND 12"),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext())
    s.closed[static_cast<std::size_t>(rs->Int(QStringLiteral("iperiod")) - 1)] = rs->Int(QStringLiteral("bflag")) != 0;
  // With months 1, 2 and 4 closed this ends as 3. The value 12 is ambiguous, since it stands both
  // for December being the first open month and for a fully closed year; Closed(12) tells the two
  // apart.
  s.firstOpen = 12;
  for (int m = 1; m <= 12; ++m) {
    if (!s.Closed(m)) {
      s.firstOpen = m;
      break;
    }
  }
  return s;
}

State Refresh(LedgerEnv& env) {
  const State s = ReadState(env.Conn());
  // The calendar counts its periods from 0 and GL_mend from 1, hence `m - 1`. All twelve are
  // written, so a month reopened by another station is cleared here too.
  for (int m = 1; m <= 12; ++m) env.Periods().SetClosed(m - 1, s.Closed(m));
  return s;
}

// The decision is left to the number of rows the UPDATE changes. The reason for a refusal is
// worked out after the transaction's block has ended and serves the message, not the decision.
Result CloseMonth(LedgerEnv& env, LoginSession* login, int month, EngineReporter& reporter, const Hook& hook) {
  DbConnection& conn = env.Conn();
  try {
    // Declared outside the block because the count is still needed once the transaction object is
    // gone.
    int rows = 0;
    {
      DbTransaction tx(conn);
      TakeTurn(conn);
      Tell(hook, 1);
      // A month may have no row yet. Without this insert there would be nothing for the next
      // statement to lock and nothing for the UPDATE to change, and a month fit for closing would
      // be refused. An existing row is left as it is.
      conn.Execute(QStringLiteral("INSERT INTO GL_mend (iperiod, bflag) SELECT ?, 0 WHERE NOT EXISTS "
                                  "(SELECT 1 FROM GL_mend WHERE iperiod = ?)"),
                   {month, month});
      Tell(hook, 2);
      // A station saving, auditing or posting in the month holds its row
      // shared from the moment it found the month open until it commits.
      // Waiting for the row here lets those commit first, so that the
      // statement below (a fresh snapshot on a server) sees what they wrote.
      conn.Scalar(QStringLiteral("SELECT bflag FROM GL_mend WHERE iperiod = ?") + conn.ForUpdate(), {month});
      // One statement decides: the month open, every earlier month closed
      // and no voucher of the month left unposted, as stored at this moment.
      // Earlier months are counted closed, so that a month without its row
      // counts as open, as the state reads it.
      rows = conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ? AND COALESCE(bflag, 0) = 0 "
                                         "AND (SELECT COUNT(*) FROM GL_mend e WHERE e.iperiod BETWEEN 1 AND ? - 1 AND "
                                         "COALESCE(e.bflag, 0) <> 0) = ? - 1 AND NOT EXISTS (") +
                              QLatin1String(kUnposted) + QLatin1Char(')'),
                          {month, month, month, month});
      Tell(hook, 3);
      // A count of 1 means all conditions held. For March the months 1 to 2 must give a count of
      // 2; for January the range 1 to 0 is empty and 0 = 0 holds, so the first month needs no
      // special case. With a count of 0 Commit is not reached, and the row inserted above is not
      // committed either.
      if (rows == 1) tx.Commit();
    }
    if (rows != 1) {
      // Reading the state again picks the message. The order of the tests matters: a closed month
      // is named first, then an open earlier one, and what remains is put down to unposted
      // vouchers. With months 1 to 3 closed, asking for month 5 finds firstOpen = 4 and names the
      // earlier month.
      const State s = Refresh(env);
      QString why;
      if (s.Closed(month)) {
        why = QStringLiteral("本月已结账，不用再结账！");
      } else if (s.firstOpen < month) {
        why = QStringLiteral("上月未结账，本月不能结账！");
      } else {
        why = QStringLiteral("本月还有未记账凭证，不能结账！");
      }
      reporter.Info(Caption(), why);
      return Result::Refused;
    }
    Tell(hook, 4);
    AfterCommit(env, login, month);
    return Result::Done;
  } catch (const DbError& e) {
    // Database errors end here as Failed, with a log entry and a message. Other exceptions pass on
    // to the caller.
    Log::Failure(glPosting, e);
    reporter.Error(Caption(), QStringLiteral("结账失败：") + e.Text());
    return Result::Failed;
  }
}

// Takes no lock, so its answer can be out of date by the time the undo runs. UndoClose therefore
// repeats the test on later months inside its UPDATE.
QString UndoRefusal(LedgerEnv& env, int month) {
  const State s = Refresh(env);
  // With months 1 to 4 closed, month 4 alone gets past this test. A month outside 1 to 12 is
  // refused as well, since Closed() answers false for it.
  if (!s.Closed(month) || (month < 12 && s.Closed(month + 1)))
    return QStringLiteral("只能取消最后一个已结账月份的结账标志! ");
  // The start period counts only in the year the ledger was started. If it began in period 4 of
  // the login year, months 1 to 3 cannot be reopened; in another year this test does not apply.
  if (env.StartDate().StartYear == env.LoginDate().Year && month < env.StartDate().StartPeriod)
    return QStringLiteral("启用时间之前不能取消结账 ！");
  if (!env.User().IsMaster) return QStringLiteral("非主管不能取消结账!");
  return {};
}

Result UndoClose(LedgerEnv& env, LoginSession* login, int month, PasswordAttempts& attempts, const QString& typed,
                 EngineReporter& reporter, const Hook& hook) {
  DbConnection& conn = env.Conn();
  try {
    // Asked before the password is checked, so an undo that is refused anyway does not reach
    // attempts.Check() and uses up no try.
    const QString refusal = UndoRefusal(env, month);
    if (!refusal.isEmpty()) {
      reporter.Error(Caption(), refusal);
      return Result::Refused;
    }
    // Accepted is the one result that goes on to the transaction; both others report and return
    // before anything is written.
    switch (attempts.Check(typed)) {
      case PasswordAttempts::Result::Accepted:
        break;
      case PasswordAttempts::Result::TryAgain:
        reporter.Error(Caption(), QStringLiteral("口令不对，您不能取消结账!"));
        return Result::Refused;
      case PasswordAttempts::Result::Refused:
        reporter.Error(Caption(), PasswordAttempts::Message(PasswordAttempts::Result::Refused));
        return Result::Refused;
    }
    int rows = 0;
    {
      DbTransaction tx(conn);
      TakeTurn(conn);
      Tell(hook, 1);
      // The month must still be the last closed one when the undo commits.
      rows = conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0 WHERE iperiod = ? AND bflag = 1 AND NOT EXISTS "
                                         "(SELECT 1 FROM GL_mend l WHERE l.iperiod > ? AND l.bflag = 1)"),
                          {month, month});
      Tell(hook, 2);
      // The undo has a single statement, so steps 2 and 3 both fall after it. The numbering stays
      // in line with CloseMonth, where 4 also means committed.
      Tell(hook, 3);
      if (rows == 1) tx.Commit();
    }
    // Reached when the state changed after UndoRefusal looked, for example when another station
    // closed the following month while the password was being typed. The calendar is refreshed so
    // that it shows that closing.
    if (rows != 1) {
      Refresh(env);
      reporter.Error(Caption(), QStringLiteral("只能取消最后一个已结账月份的结账标志! "));
      return Result::Refused;
    }
    Tell(hook, 4);
    // After the undo the last closed month is the one before. Undoing January passes 0, meaning
    // that no month is closed.
    AfterCommit(env, login, month - 1);
    return Result::Done;
  } catch (const DbError& e) {
    Log::Failure(glPosting, e);
    reporter.Error(Caption(), QStringLiteral("取消结账失败：") + e.Text());
    return Result::Failed;
  }
}

// Has no catch of its own, so a database error goes to the caller. The closing flag of an existing
// row is not touched, whatever the result of the check.
void RecordCheck(DbConnection& conn, int month, const QDate& date, bool ok) {
  DbTransaction tx(conn);
  // The UPDATE below would change nothing for a month without a row, and the result would be lost.
  // The new row starts with bflag 0, so recording a check does not close the month.
  conn.Execute(QStringLiteral("INSERT INTO GL_mend (iperiod, bflag) SELECT ?, 0 WHERE NOT EXISTS "
                              "(SELECT 1 FROM GL_mend WHERE iperiod = ?)"),
               {month, month});
  conn.Execute(QStringLiteral("UPDATE GL_mend SET dpri_check = ?, bpri_check = ? WHERE iperiod = ?"),
               {date, ok ? 1 : 0, month});
  tx.Commit();
}

// ---- the work check ----------------------------------------------------------

namespace {

// Writes straight into the report's list. Callers keep the row number of a header and not a
// reference to it, because appending further lines may move the list's storage.
class ReportWriter {
 public:
  explicit ReportWriter(QList<ReportLine>& lines) : lines_(lines) {}
  // A section header; answers its row so that a count can be appended.
  int Header(const QString& text) {
    // The number is taken when a header is written, so a section left out for want of data leaves
    // no gap in the numbering.
    lines_.append({QStringLiteral("%1.").arg(++sections_), text});
    return static_cast<int>(lines_.size()) - 1;
  }
  void Line(const QString& text = {}) { lines_.append({QString(), text}); }
  void Append(int row, const QString& text) { lines_[row].text += text; }

 private:
  QList<ReportLine>& lines_;
  int sections_ = 0;
};

// Falls back to the raw sign when the type cannot be looked up, so the voucher still appears in
// the report.
QString TypeName(LedgerEnv& env, const QString& csign) {
  LedgerEnv::PzlbInfo info;
  return env.GetPzlbInfo(csign, info) ? info.TypeName : csign;
}

}  // namespace

// Four things clear `passed`: an unposted voucher that is not void, a trial balance out of
// balance, the ledger differing from its lines, and a stop. The profit-and-loss accounts, the
// remaining book checks, the workload and the other modules are reported without changing it.
WorkReport WorkCheck(LedgerEnv& env, mduDUIZ::Recon& recon, int month,
                     const std::function<void(int, mduDUIZ::StepState)>& onStep) {
  WorkReport out;
  ReportWriter w(out.lines);
  DbConnection& conn = env.Conn();
  recon.ResetStop();

  // 1. Unposted vouchers of the month (void ones do not hold closing up).
  {
    // `inid = 1` picks the first line of a voucher, so each one is listed once however many lines
    // it has.
    auto rs = conn.OpenRecordset(QStringLiteral("SELECT csign, ino_id, iflag FROM GL_accvouch WHERE ibook = 0 AND "
                                                "inid = 1 AND iperiod = ? ORDER BY iperiod, csign, ino_id"),
                                 dbOpenSnapshot, {month});
    if (!rs->Eof()) {
      // The header goes out before the count is known; its row is kept so that the total can be
      // appended after the loop.
      const int head = w.Header(QStringLiteral("本月未记账凭证"));
      int count = 0, voids = 0;
      for (; !rs->Eof(); rs->MoveNext()) {
        const bool isVoid = rs->Int(QStringLiteral("iflag")) == 1;
        ++count;
        voids += isVoid ? 1 : 0;
        w.Line(QStringLiteral("    ") + TypeName(env, rs->Text(QStringLiteral("csign"))) +
               rs->Text(QStringLiteral("ino_id")) + (isVoid ? QStringLiteral("号 (作废凭证)") : QStringLiteral("号")));
      }
      w.Append(head, QStringLiteral(" 共%1张凭证").arg(count));
      w.Line();
      // Three vouchers of which three are void still pass; with two void the month fails. This is
      // the same rule CloseMonth applies through kUnposted.
      if (voids < count) out.passed = false;
    }
  }

  // 2. First-level profit-and-loss accounts not carried to zero, by class.
  const KmlxInfo& classes = env.KmClasses();
  for (int k = 0; k < classes.Count(); ++k) {
    if (!classes.IsSy(k)) continue;
    // The balance is opening plus debits minus credits, with the opening amount negated unless its
    // direction is debit. A credit opening of 100 with debits of 300 and credits of 200 gives -100
    // + 300 - 200 = 0, an account carried to zero.
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT code.ccode, code.ccode_name, (CASE WHEN gl_accsum.cbegind_c = '借' THEN gl_accsum.mb "
                       "ELSE -gl_accsum.mb END) + gl_accsum.md - gl_accsum.mc AS ye FROM code INNER JOIN gl_accsum "
                       "ON code.ccode = gl_accsum.ccode WHERE code.igrade = 1 AND code.cclass = ? AND "
                       "gl_accsum.iperiod = ? ORDER BY code.ccode"),
        dbOpenSnapshot, {classes.Name(k), month});
    // A class without first-level accounts in this month gets no section, whereas one whose
    // accounts are all zero gets its header and a line saying there are none.
    if (rs->Eof()) continue;
    w.Header(QStringLiteral("本月") + classes.Name(k) + QStringLiteral("类未结转为零的一级科目"));
    bool any = false;
    for (; !rs->Eof(); rs->MoveNext()) {
      if (Money::FromDb(rs->Fields(QStringLiteral("ye"))).IsZero()) continue;
      any = true;
      w.Line(QStringLiteral("    ") + rs->Text(QStringLiteral("ccode")) + QLatin1Char(' ') +
             rs->Text(QStringLiteral("ccode_name")));
    }
    if (!any) w.Line(QStringLiteral("    无"));
    w.Line();
  }

  // 3. The trial balance of the month. Books that do not balance are not
  // closed.
  {
    SsphInfo t;
    // A start period that is not positive is replaced by 1, so the trial balance gets a start
    // month it can count from.
    Ssph(conn, classes, month, env.StartDate().StartPeriod > 0 ? env.StartDate().StartPeriod : 1, t);
    w.Header(QStringLiteral("本月账面试算平衡"));
    // The two sides can have different numbers of classes, so the loop runs to the longer one and
    // tests each side before reading it.
    const int rows = static_cast<int>(std::max(t.DebitClassName.size(), t.CreditClassName.size()));
    for (int k = 0; k < rows; ++k) {
      QString line = QStringLiteral("    ");
      // When the debit side has run out, blanks take its place so that the credit column does not
      // slide to the left.
      line += k < t.DebitClassName.size() ? t.DebitClassName[k] + QStringLiteral(" = ") + t.DebitClassDir[k] +
                                                PubMod1::FormatMoney18(t.DebitClassAmt[k])
                                          : QString(27, QLatin1Char(' '));
      line += QStringLiteral("  ");
      if (k < t.CreditClassName.size())
        line += t.CreditClassName[k] + QStringLiteral(" = ") + t.CreditClassDir[k] + PubMod1::FormatMoney18(t.CreditClassAmt[k]);
      w.Line(line);
    }
    w.Line(QString(64, QLatin1Char('-')));
    w.Line(QStringLiteral("    合计 = ") + t.DebitTotalDir + PubMod1::FormatMoney18(t.DebitTotal) + QStringLiteral("       = ") +
           t.CreditTotalDir + PubMod1::FormatMoney18(t.CreditTotal));
    w.Line(QString(14, QLatin1Char(' ')) + t.Result);
    w.Line();
    if (!t.Balanced()) out.passed = false;
  }

  // 4. The book checks. Only the ledger against its lines decides.
  w.Header(QStringLiteral("本月账账核对"));
  struct Check {
    // The label, not the position in the table, indexes `steps` and is what onStep receives. The
    // table is in running order, so suppliers run fourth under label 5.
    int label;
    const char* name;
    bool run;
    int (mduDUIZ::Recon::*entry)(int, bool);
  };
  const Check checks[] = {
      {0, "总账与明细账", true, &mduDUIZ::Recon::CheckZzMx},
      {1, "总账与部门账", true, &mduDUIZ::Recon::CheckBm},
      {2, "总账与客户往来账", env.Options().CtlStlCust(), &mduDUIZ::Recon::CheckCus},
      {5, "总账与供应商往来账", env.Options().CtlStlProvid(), &mduDUIZ::Recon::CheckVen},
      {3, "总账与个人往来账", true, &mduDUIZ::Recon::CheckGr},
      {4, "总账与项目账", true, &mduDUIZ::Recon::CheckXm},
  };
  for (const Check& c : checks) {
    // A check switched off by its option keeps its initial state, writes no line and is not
    // announced through onStep.
    if (!c.run) continue;
    out.steps[static_cast<std::size_t>(c.label)] = mduDUIZ::StepState::Running;
    if (onStep) onStep(c.label, mduDUIZ::StepState::Running);
    // The stop is tested both before and after the check: onStep may have led to one, and the
    // count of an interrupted check must not be reported as a result. After a stop the entry in
    // `steps` stays at Running.
    if (recon.Stopped()) break;
    const int n = (recon.*c.entry)(month, false);
    if (recon.Stopped()) break;
    const mduDUIZ::StepState s = n == 0 ? mduDUIZ::StepState::Passed : mduDUIZ::StepState::Failed;
    out.steps[static_cast<std::size_t>(c.label)] = s;
    if (onStep) onStep(c.label, s);
    w.Line(QStringLiteral("    ") + QString::fromUtf8(c.name) + (n == 0 ? QStringLiteral("平衡") : QStringLiteral("不平")));
    if (c.label == 0 && n > 0) out.passed = false;
  }
  w.Line();
  // A stop ends the book checks but not the report; the sections below are still written.
  out.stopped = recon.Stopped();
  // A stopped check proves nothing.
  if (out.stopped) out.passed = false;

  // 5. The month's workload per voucher type.
  {
    QHash<QString, int> vouchers, lines;
    // `extra` is placed between the WHERE conditions and GROUP BY, so it has to be empty or begin
    // with " AND". Flagged vouchers are left out by the test for NULL.
    auto counts = [&](const QString& extra, QHash<QString, int>& into) {
      auto rs = conn.OpenRecordset(QStringLiteral("SELECT csign, COUNT(ino_id) AS n FROM GL_accvouch WHERE ibook = 1 "
                                                  "AND iflag IS NULL AND iperiod = ?") +
                                       extra + QStringLiteral(" GROUP BY csign"),
                                   dbOpenForwardOnly, {month});
      for (; !rs->Eof(); rs->MoveNext()) into.insert(rs->Text(QStringLiteral("csign")), static_cast<int>(rs->Int(QStringLiteral("n"))));
    };
    // The same query runs twice: restricted to first lines it counts vouchers, unrestricted it
    // counts entry lines. Two vouchers of three lines each give 2 and 6.
    counts(QStringLiteral(" AND inid = 1"), vouchers);
    counts(QString(), lines);
    auto types = conn.OpenRecordset(QStringLiteral("SELECT csign, ctext FROM dsign ORDER BY isignseq"), dbOpenSnapshot);
    if (!types->Eof()) {
      const int head = w.Header(QStringLiteral("本月工作量"));
      int totalV = 0, totalL = 0;
      QStringList rows;
      for (; !types->Eof(); types->MoveNext()) {
        const QString sign = types->Text(QStringLiteral("csign"));
        // value() answers 0 for a type with no vouchers this month, so the type still gets its
        // line.
        const int v = vouchers.value(sign), l = lines.value(sign);
        totalV += v;
        totalL += l;
        rows << QStringLiteral("    %1: %2张  共  %3条分录").arg(types->Text(QStringLiteral("ctext"))).arg(v).arg(l);
      }
      w.Append(head, QStringLiteral(" 共%1张凭证 共 %2 条分录").arg(totalV).arg(totalL));
      for (const QString& r : rows) w.Line(r);
      // Void vouchers are not part of the counts above and are therefore listed separately,
      // beneath the types.
      auto voids = conn.OpenRecordset(QStringLiteral("SELECT csign, ino_id FROM GL_accvouch WHERE ibook = 1 AND inid = 1 "
                                                     "AND iperiod = ? AND iflag = 1 ORDER BY csign, ino_id"),
                                      dbOpenSnapshot, {month});
      if (!voids->Eof()) {
        w.Line(QStringLiteral("    另外: "));
        for (; !voids->Eof(); voids->MoveNext())
          w.Line(QStringLiteral("      ") + voids->Text(QStringLiteral("csign")) + QStringLiteral(" - ") +
                 voids->Text(QStringLiteral("ino_id")) + QStringLiteral("号为作废凭证"));
      }
      w.Line();
    }
  }

  // 6. The other modules of the suite.
  {
    struct Module {
      const char* id;
      const char* name;
      const char* option;
    };
    const Module modules[] = {{"AP", "应付", "dAPStartDate"}, {"AR", "应收", "dARStartDate"},
                              {"CA", "成本", "dCAStartDate"}, {"FA", "固定资产", "dStartDate"},
                              {"FD", "资金", "dFDStartDate"}, {"IA", "存货", "dIAStartDate"},
                              {"WA", "工资", "dWAStartDate"}};
    // All columns are fetched because the closing flag's name is built per module and looked up
    // with FieldIndex below; naming a column the table does not have would make the query fail.
    auto mend = conn.OpenRecordset(QStringLiteral("SELECT * FROM GL_mend WHERE iperiod = ?"), dbOpenSnapshot, {month});
    w.Header(QStringLiteral("其它系统结账状态"));
    for (const Module& m : modules) {
      const QString id = QString::fromLatin1(m.id);
      const QVariant start =
          conn.Scalar(QStringLiteral("SELECT cValue FROM AccInformation WHERE cSysID = ? AND cName = ?"),
                      {id, QString::fromLatin1(m.option)});
      // A module without a start date counts as not in use and cannot hold up `othersClosed`.
      if (start.isNull() || start.toString().trimmed().isEmpty()) continue;
      const QDate d = env.StrToDate(start.toString());
      if (d == LedgerEnv::NoDate() || d > env.Periods().PeriodDate(11, 1)) continue;
      // A module started in period 5 of this year is not asked about months 1 to 4. One started
      // before the first period skips this test and is expected to have closed every month.
      if (d >= env.Periods().PeriodDate(0, 0) && month < env.GetPeriod(d)) continue;
      // With customers kept in the ledger, their accounts are covered by the book check that runs
      // under the same option, so the receivables module is not asked to have closed. The next
      // line does the same for suppliers.
      if (id == QLatin1String("AR") && env.Options().CtlStlCust()) continue;
      if (id == QLatin1String("AP") && env.Options().CtlStlProvid()) continue;
      const QString col = QStringLiteral("bflag_") + id;
      // A month without a row, a flag column that does not exist and a flag of 0 all count as not
      // closed.
      const bool closed = !mend->Eof() && mend->FieldIndex(col) >= 0 && mend->Int(col) != 0;
      if (closed) continue;
      out.othersClosed = false;
      w.Line(QStringLiteral("　　") + QString::fromUtf8(m.name) + QStringLiteral("系统：本月未结账"));
    }
    if (out.othersClosed) w.Line(QStringLiteral("　　所有其它系统本月均已结账"));
  }
  out.finalText = out.stopped ? QStringLiteral("对账中断") : QStringLiteral("对账完毕");
  return out;
}

}  // namespace MonthEnd
