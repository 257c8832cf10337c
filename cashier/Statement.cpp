// Statement lines of one bank account: load with running balance, checks,
// storing, deleting and the file import.
#include "cashier/Statement.h"

#include <QHash>
#include <QSet>
#include <stdexcept>

#include "cashier/YhPubMod.h"
#include "outside/AmountLimits.h"
#include "outside/CsvReader.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/TextChecks.h"

namespace BankStatement {

namespace {

// Signed effect of a line on the statement balance.
Money Effect(const Context& ctx, bool debit, Money amount) {
  // With debitDirection true a debit of 100 counts +100 and a credit of 100 counts -100; with it
  // false the two signs swap.
  return debit == ctx.debitDirection ? amount : -amount;
}

// Empty text is stored as NULL, so a line without a settlement code or ticket holds no empty
// string in the table.
QVariant NullIfEmpty(const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); }

// Adds a checked line as a statement line (ibegin 2).
void Insert(LedgerEnv& env, const Context& ctx, const Entry& e) {
  // The debit text alone decides the side. This relies on CheckEntry having run first: it refuses
  // a line with both amounts zero and clears the credit when a debit is given.
  const bool debit = !Money::Parse(e.debit).IsZero();
  // The balance column is written as 0 because LoadEach works out the running balance from the
  // amounts each time and does not read the column.
  env.Conn().Execute(QStringLiteral("INSERT INTO rp_bankrecp (ccode, ddate, csettle, cn_id, bd_c, mmoney, mbalance, "
                                    "ibegin) VALUES (?, ?, ?, ?, ?, ?, 0, 2)"),
                     {ctx.account, env.StrToDate(e.date), NullIfEmpty(e.settle), NullIfEmpty(e.ticket),
                      debit ? 1 : 0, Money::Parse(debit ? e.debit : e.credit)});
}

[[noreturn]] void Refuse(const QString& text) { throw std::runtime_error(text.toStdString()); }

// A statement net (debit minus credit) as it moves the statement balance.
Money Toward(const Context& ctx, Money debitNet) { return ctx.debitDirection ? debitNet : -debitNet; }

}  // namespace

// Months outside 1..12 leave from or to as a null date, which LoadEach and CheckDate take as no
// bound on that side.
Context LoadContext(LedgerEnv& env, const QString& account, int fromMonth, int toMonth) {
  Context ctx;
  ctx.account = account;
  // GetBankDir reports an account missing from the code table through the reporter. With a silent
  // one the load goes on without a message, and the direction is then false.
  SilentReporter quiet;
  ctx.debitDirection = YhPubMod::GetBankDir(env, quiet, account);
  ctx.startDate = YhPubMod::GetDzStartDate(env, account);
  // PeriodDate is given a zero-based month: March (3) passes 2, with 0 for the start of the range
  // here and 1 for its end below.
  if (fromMonth >= 1 && fromMonth <= 12) ctx.from = env.Periods().PeriodDate(fromMonth - 1, 0);
  if (toMonth >= 1 && toMonth <= 12) ctx.to = env.Periods().PeriodDate(toMonth - 1, 1);
  return ctx;
}

// The rows are gathered beside the sheet and moved in afterwards, because the sheet LoadEach
// answers exists only once the reading is over and its own rows are empty.
Sheet Load(DbConnection& conn, const Context& ctx) {
  std::vector<Row> rows;
  Sheet sheet = LoadEach(conn, ctx, [&rows](const Row& r) { rows.push_back(r); });
  sheet.rows = std::move(rows);
  return sheet;
}

Sheet LoadEach(DbConnection& conn, const Context& ctx, const std::function<void(const Row&)>& each) {
  Sheet sheet;
  sheet.opening = YhPubMod::GetBankBegin(conn, ctx.account);
  // The listed lines are the live ones of every date; the balance before
  // them takes in the written-off lines and leaves out those before the
  // start date, which the opening balance already holds.
  using YhPubMod::SumMode;
  // Example for a debit account with opening 1000: written-off debits of 300 after the start date
  // and 50 before it, and a live debit of 20 before it. The first sum is 350, the second 70, so
  // the base is 1280. Listing the live 20 then gives 1300, which is the opening plus the 300
  // written off since the start; the lines before the start date cancel out.
  sheet.base = sheet.opening +
               Toward(ctx, YhPubMod::NetBankRecp(conn, ctx.account, ctx.startDate, {}, true, SumMode::AnyDate)) -
               Toward(ctx, YhPubMod::NetBankRecp(conn, ctx.account, ctx.startDate, {}, std::nullopt, SumMode::Before));
  Money balance = sheet.base;
  // The key breaks ties between lines of one date, so the running balances come out the same on
  // every load.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT i_id, ddate, csettle, cn_id, bd_c, mmoney, iflag FROM rp_bankrecp "
                     "WHERE ccode=? AND ibegin<>0 AND bdelete=0 ORDER BY ddate, i_id"),
      dbOpenForwardOnly, {ctx.account});
  while (!rs->Eof()) {
    Row r;
    r.id = rs->Fields(0).toLongLong();
    r.date = rs->Fields(1).toDate();
    r.settle = rs->Fields(2).toString();
    r.ticket = rs->Fields(3).toString();
    r.debit = rs->Fields(4).toInt() == 1;
    r.amount = Money::FromDb(rs->Fields(5));
    balance += Effect(ctx, r.debit, r.amount);
    r.balance = balance;
    // A NULL mark reads as 0 here, which makes the line open, in step with the "iflag IS NULL OR
    // iflag=0" test in Save and Delete.
    const bool reconciled = rs->Fields(6).toInt() != 0;
    const bool opening = r.date < ctx.startDate;
    r.state = reconciled ? (opening ? RowState::OpeningClosed : RowState::Reconciled)
                         : (opening ? RowState::OpeningOpen : RowState::Open);
    // Both bounds are inclusive. The test comes after the balance has been moved, so skipping a
    // line hides it without changing the figures of later ones.
    const bool inRange = (!ctx.from.isValid() || r.date >= ctx.from) && (!ctx.to.isValid() || r.date <= ctx.to);
    if (inRange) each(r);
    rs->MoveNext();
  }
  return sheet;
}

QString CheckDate(LedgerEnv& env, const Context& ctx, QString& text) {
  text = text.trimmed();
  if (text.isEmpty()) return QStringLiteral("日期不能为空");
  const QDate d = env.StrToDate(text);
  // Text that is no date can show up as an invalid QDate or as the ledger's NoDate value, so both
  // are refused.
  if (!d.isValid() || d == LedgerEnv::NoDate()) return QStringLiteral("日期非法");
  // The text is rewritten before the range checks, so it is in its normal form even when one of
  // the two messages below is answered.
  text = env.DateToStr(d);
  if (d < ctx.startDate) return QStringLiteral("业务日期不能小于启用日期！");
  if (ctx.to.isValid() && d > ctx.to) return QStringLiteral("日期超出范围！");
  return {};
}

// An empty cell is accepted, since one side of a line is normally blank; CheckEntry is what
// refuses a line with neither side.
QString CheckAmount(QString& text) {
  text = text.trimmed();
  if (text.isEmpty()) return {};
  bool ok = false;
  const Money m = Money::Parse(text, &ok);
  if (!ok) return QStringLiteral("金额非法");
  // A statement line carries what a voucher line does, so that the sums of
  // a statement (its balance, the adjustment) stay as exact as the
  // journal's.
  if (!AmountLimits::FitsLine(m)) return LineLimitText();
  // Insert and Save parse this text again, so the stored amount is the one shown with two decimals
  // and not the digits first typed.
  text = m.Format(2, true);
  return {};
}

QString LineLimitText() {
  return QStringLiteral("金额超出范围：对账单一行的金额不能超过") +
         Money::FromUnits(AmountLimits::kLineMaxUnits).Format(2);
}

// The entry is rewritten in place, so the same object must go on to Save or Insert. The first
// fault found is answered, in the order date, debit, credit (column 5), then both sides zero;
// errorCol is left alone when the line is accepted.
QString CheckEntry(LedgerEnv& env, const Context& ctx, Entry& e, int* errorCol) {
  auto fail = [errorCol](int col, const QString& text) {
    if (errorCol) *errorCol = col;
    return text;
  };
  if (QString m = CheckDate(env, ctx, e.date); !m.isEmpty()) return fail(0, m);
  // The second trim is needed because the cut can end on a blank: "12 4" is cut to "12 " and then
  // stored as "12".
  e.settle = LedgerEnv::CutToWidth(e.settle.trimmed(), 3).trimmed();
  e.ticket = e.ticket.trimmed();
  if (QString m = CheckAmount(e.debit); !m.isEmpty()) return fail(4, m);
  if (QString m = CheckAmount(e.credit); !m.isEmpty()) return fail(5, m);
  const Money debit = Money::Parse(e.debit), credit = Money::Parse(e.credit);
  if (debit.IsZero() && credit.IsZero()) return fail(4, QStringLiteral("借贷方不能同时为零"));
  // A line has one side only: the debit column wins, as typing one clears the other.
  if (!debit.IsZero()) e.credit.clear();
  return {};
}

qint64 Save(LedgerEnv& env, const Context& ctx, const Entry& e) {
  DbConnection& conn = env.Conn();
  const QDate date = env.StrToDate(e.date);
  const bool debit = !Money::Parse(e.debit).IsZero();
  const Money amount = Money::Parse(debit ? e.debit : e.credit);
  // The transaction body replaces this key for a new line; for an existing one it stays as given.
  qint64 id = e.id;
  conn.RunTransaction([&] {
    if (e.id == 0) {
      Insert(env, ctx, e);
      id = conn.Scalar(QStringLiteral("SELECT MAX(i_id) FROM rp_bankrecp WHERE ccode=?"), {ctx.account}).toLongLong();
      // This leaves only the transaction body, so the update below is skipped and Save still
      // answers the new key.
      return;
    }
    // The conditions stand in the UPDATE itself, so the state is tested at the moment of writing
    // and not as it was when the window loaded the line. The row count then tells whether the line
    // still qualified.
    const int n = conn.Execute(
        QStringLiteral("UPDATE rp_bankrecp SET ddate=?, csettle=?, cn_id=?, bd_c=?, mmoney=? WHERE i_id=? AND "
                       "ccode=? AND ibegin<>0 AND bdelete=0 AND (iflag IS NULL OR iflag=0) AND ddate>=?"),
        {date, NullIfEmpty(e.settle), NullIfEmpty(e.ticket), debit ? 1 : 0, amount, e.id, ctx.account,
         ctx.startDate});
    if (n != 1) Refuse(QStringLiteral("支票库中索引：") + QString::number(e.id) + QStringLiteral(" 出错。"));
  });
  return id;
}

// The state is tested before the date, so a reconciled line from before the start date gets the
// reconciled message and only an open one is sent to the opening entry function.
QString DeleteRefusal(const Row& row, const Context& ctx) {
  switch (row.state) {
    case RowState::WrittenOff:
      return QStringLiteral("已核销，不能删除");
    case RowState::Reconciled:
    case RowState::OpeningClosed:
      return QStringLiteral("已勾对，不能删除");
    default:
      break;
  }
  if (row.date < ctx.startDate) return QStringLiteral("银行对账单期初请在银行期初录入功能中删除");
  return {};
}

int Delete(DbConnection& conn, const Context& ctx, const std::vector<qint64>& ids) {
  int gone = 0;
  conn.RunTransaction([&] {
    // The count starts again inside the body, so it covers one run of the body even if that is run
    // more than once.
    gone = 0;
    for (qint64 id : ids)
      gone += conn.Execute(QStringLiteral("DELETE FROM rp_bankrecp WHERE i_id=? AND ccode=? AND ibegin<>0 AND "
                                          "bdelete=0 AND (iflag IS NULL OR iflag=0) AND ddate>=?"),
                           {id, ctx.account, ctx.startDate});
  });
  // Ids that no longer qualify delete nothing and raise no error, so the answer can be smaller
  // than the number of ids; an empty list gives 0.
  return gone;
}

namespace {

// Columns of a statement file, by heading (or by field name).
enum Col { kDate, kSettle, kTicket, kSide, kAmount, kDebit, kCredit, kCols };

// The heading is lowercased before the lookup, so " DDATE " finds the date column, and a new key
// in this table must be written in lower case. An unknown heading gives -1.
int ColumnOf(const QString& heading) {
  static const QHash<QString, int> names = {
      {QStringLiteral("日期"), kDate},         {QStringLiteral("ddate"), kDate},
      {QStringLiteral("结算方式代码"), kSettle}, {QStringLiteral("结算方式"), kSettle},
      {QStringLiteral("csettle"), kSettle},    {QStringLiteral("结算号"), kTicket},
      {QStringLiteral("票号"), kTicket},        {QStringLiteral("cn_id"), kTicket},
      {QStringLiteral("方向"), kSide},          {QStringLiteral("bd_c"), kSide},
      {QStringLiteral("金额"), kAmount},        {QStringLiteral("mmoney"), kAmount},
      {QStringLiteral("借方金额"), kDebit},      {QStringLiteral("jmoney"), kDebit},
      {QStringLiteral("贷方金额"), kCredit},     {QStringLiteral("dmoney"), kCredit},
  };
  return names.value(heading.trimmed().toLower(), -1);
}

}  // namespace

// The work has two phases: every row is read and checked into memory first, and the transaction
// opens only after the last one has passed.
int ImportCsv(LedgerEnv& env, const Context& ctx, QIODevice& file) {
  CsvReader reader(file);
  CsvRecord rec;
  // Columns by their headings once the heading line is read; before, by place.
  QStringList headings;
  const auto readFailed = [&] {
    const int column = reader.ErrorColumn();
    Refuse(QStringLiteral("第%1行：").arg(reader.ErrorLine()) +
           (column >= 0 ? TextChecks::ColumnName(headings, column) : QString()) + reader.Error());
  };
  // Next answers false both at the end of the file and on a read error; the error text tells the
  // two apart.
  if (!reader.Next(rec)) {
    if (!reader.Error().isEmpty()) readFailed();
    Refuse(QStringLiteral("文件中没有数据"));
  }
  if (const QString control = TextChecks::ControlCharColumn(rec); !control.isEmpty())
    Refuse(QStringLiteral("第%1行：").arg(rec.line) + control);
  for (const QString& heading : rec.fields) headings << heading.trimmed();
  const qsizetype columns = rec.fields.size();
  // Maps each Col to its field index in a row, with -1 for a column the file does not have.
  int at[kCols];
  std::fill(std::begin(at), std::end(at), -1);
  for (int i = 0; i < rec.fields.size(); ++i) {
    const int c = ColumnOf(rec.fields[i]);
    if (c < 0) Refuse(QStringLiteral("第%1行：不认识的列“%2”").arg(rec.line).arg(rec.fields[i].trimmed()));
    // Two different headings for one column also count as a repeat: 结算号 and 票号 both lead to
    // kTicket, so the second is refused.
    if (at[c] >= 0) Refuse(QStringLiteral("第%1行：列“%2”重复").arg(rec.line).arg(rec.fields[i].trimmed()));
    at[c] = i;
  }
  // Either one of 方向 and 金额 selects this layout, which then needs both. In the other layout one
  // amount column is enough: 日期 with 借方金额 is accepted, 日期 with 金额 alone is not.
  const bool bySide = at[kSide] >= 0 || at[kAmount] >= 0;
  if (at[kDate] < 0 || (bySide && (at[kSide] < 0 || at[kAmount] < 0)) ||
      (!bySide && at[kDebit] < 0 && at[kCredit] < 0))
    Refuse(QStringLiteral("文件须有“日期”列，以及“方向”和“金额”列或“借方金额”“贷方金额”列"));

  QSet<QString> settles;
  {
    auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT cSSCode FROM SettleStyle"), dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) settles.insert(rs->Fields(0).toString().trimmed());
  }
  std::vector<Entry> entries;
  // The record is captured by reference, so the helper reads whichever row was read last; an
  // absent column gives empty text.
  auto field = [&rec](int idx) { return idx >= 0 ? rec.fields.value(idx).trimmed() : QString(); };
  while (reader.Next(rec)) {
    const QString where = QStringLiteral("第%1行：").arg(rec.line);
    // An unquoted thousands separator splits an amount into two fields and
    // shifts every field after it: such a row is refused, never guessed at.
    if (rec.fields.size() > columns)
      Refuse(where + QStringLiteral("本行有%1列，多于标题行的%2列（含千位分隔符的金额须加引号）")
                         .arg(rec.fields.size())
                         .arg(columns));
    if (rec.fields.size() < columns)
      Refuse(where + QStringLiteral("本行有%1列，少于标题行的%2列").arg(rec.fields.size()).arg(columns));
    if (const QString control = TextChecks::ControlCharColumn(rec, headings); !control.isEmpty())
      Refuse(where + control);
    Entry e;
    e.date = field(at[kDate]);
    e.settle = field(at[kSettle]);
    e.ticket = field(at[kTicket]);
    if (bySide) {
      const QString side = field(at[kSide]);
      const QString amount = field(at[kAmount]);
      if (side == QStringLiteral("借") || side == QStringLiteral("1"))
        e.debit = amount;
      else if (side == QStringLiteral("贷") || side == QStringLiteral("0"))
        e.credit = amount;
      else
        Refuse(where + QStringLiteral("方向须为“借”或“贷”"));
    } else {
      e.debit = field(at[kDebit]);
      e.credit = field(at[kCredit]);
      bool ok1 = false, ok2 = false;
      const Money d = Money::Parse(e.debit, &ok1), c = Money::Parse(e.credit, &ok2);
      // CheckEntry would keep the debit and drop the credit without a word, so a row with both is
      // refused before it gets there. A pair such as 100 and 0 passes.
      if (ok1 && ok2 && !d.IsZero() && !c.IsZero()) Refuse(where + QStringLiteral("借方金额和贷方金额只能填一个"));
    }
    // The width is tested ahead of CheckEntry, which cuts the code: a four-letter "ABCD" would
    // otherwise be stored as "ABC".
    if (LedgerEnv::TextWidth(e.settle) > 3 || (!e.settle.isEmpty() && !settles.contains(e.settle)))
      Refuse(where + QStringLiteral("结算方式代码“%1”不存在").arg(e.settle));
    if (e.ticket.size() > 10) Refuse(where + QStringLiteral("结算号不能超过10个字符"));
    // A typed cell shows two decimals; a file's third would be rounded away unseen.
    for (const QString& amount : {e.debit, e.credit}) {
      bool ok = false;
      const Money m = Money::Parse(amount, &ok);
      // 12.345 differs from its rounded value and is refused, while 12.340 passes. Text that does
      // not parse is left to CheckEntry, which has the message for it.
      if (ok && m != m.Round(2)) Refuse(where + QStringLiteral("金额“%1”不能超过两位小数").arg(amount));
    }
    if (QString m = CheckEntry(env, ctx, e); !m.isEmpty()) Refuse(where + m);
    entries.push_back(std::move(e));
  }
  // Without this test a read that broke off halfway would look like the end of the file, and the
  // rows before it would be stored.
  if (!reader.Error().isEmpty()) readFailed();
  if (entries.empty()) Refuse(QStringLiteral("文件中没有数据"));

  DbConnection& conn = env.Conn();
  conn.RunTransaction([&] {
    for (const Entry& e : entries) Insert(env, ctx, e);
  });
  return static_cast<int>(entries.size());
}

}  // namespace BankStatement
