/*
 * Holds the figures and settings of one bank account that the reconciliation works from, with
 * small helpers for marks and typed input. An account's direction and dates sit in its row of the
 * code table, its journal lines in GL_accvouch and its statement lines in rp_bankrecp. Each line
 * table also keeps the account's opening amount in a row of its own, told by iperiod 20 or ibegin
 * 0. The sums leave these rows out, so a caller adds the opening balance itself. Each sum gathers
 * its conditions and their parameters in a Where and lets the database do the adding through
 * SumOf.
 */
#include "cashier/YhPubMod.h"

#include <QStringList>
#include <functional>

#include "books/BookSql.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace YhPubMod {

namespace {

QString Caption() { return QString::fromUtf8(kCaption); }

// A date column reads as a date on the server and as ISO text in SQLite.
QDate DateOf(const QVariant& v) {
  // A null date stands for "not set"; GetDzStartDate relies on it to fall back to the ledger
  // start.
  if (v.isNull() || !v.isValid()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  // Only the first ten characters are parsed, so a text with a time, such as "2024-03-05
  // 00:00:00", still gives its date.
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// Runs `body` inside the caller's transaction when there is one, so that a
// window can store several values as one unit, else in one of its own.
void InTransaction(DbConnection& conn, const std::function<void()>& body) {
  if (conn.InTransaction()) {
    // Nothing is committed here: the writes stand or fall with the caller's transaction.
    body();
  } else {
    conn.RunTransaction(body);
  }
}

using Where = books::sql::Where;

// Three cases: true takes written-off rows only, false only those not written off, and no value
// adds no condition, so both kinds count.
void AddWrittenOff(Where& w, std::optional<bool> writtenOff) {
  if (writtenOff) w.Add(QStringLiteral("bdelete = ?"), {*writtenOff ? 1 : 0});
}

// The sum of money `expr` over the rows of `table` that `w` takes: an
// integer on both engines, a total past the int64 range refused by either
// as an overflow (DbIsOverflow), never read as an approximate figure.
Money SumOf(DbConnection& conn, const QString& expr, const QString& table, const Where& w) {
  // Table and expression go into the SQL as plain text, so they must come from the code itself;
  // values belong in the parameters of the Where.
  return Money::FromDb(conn.Scalar(
      QStringLiteral("SELECT ") + conn.MoneySum(expr) + QStringLiteral(" FROM ") + table + w.text, w.params));
}

// Stores an opening amount in the account's one row, adding the row when
// it is missing; two stations adding it at once wait for each other.
void StoreOpening(DbConnection& conn, const QString& lockName, const QString& update, const QString& insert,
                  const QVariantList& updateParams, const QVariantList& insertParams) {
  InTransaction(conn, [&] {
    // The lock must come before the UPDATE. Otherwise two stations could both find no row to
    // update and both insert one.
    conn.LockForTransaction(lockName);
    if (conn.Execute(update, updateParams) == 0) conn.Execute(insert, insertParams);
  });
}

}  // namespace


// ---- tolerance and marks ------------------------------------------------

bool IsNil(Money m) { return m.Abs() < Money::FromFen(1); }

// A mark counts when it is present and not 0, so NULL and 0 both mean unmarked.
bool IsMarked(const QVariant& mark) { return !mark.isNull() && mark.isValid() && mark.toLongLong() != 0; }

// The mark of an automatic match is the period of the later date. A date outside the periods gives
// 0, which IsMarked would read as no mark, so 1 is used instead.
int AutoMark(LedgerEnv& env, const QDate& later) {
  const int p = env.GetPeriod(later);
  return p == 0 ? 1 : p;
}

// Adding 12 keeps hand marks apart from automatic ones: period 3 gives 15. MarkText depends on
// this offset.
int HandMark(int loginPeriod) { return loginPeriod + 12; }

QString MarkText(const QVariant& mark) {
  if (!IsMarked(mark)) return {};
  // Marks up to 12 show as a circle and higher ones as Y: 3 gives the circle, 15 gives Y.
  return mark.toLongLong() > 12 ? QStringLiteral("Y") : QStringLiteral("○");
}

QString FunctionId(const LedgerEnv& env, const QString& number) {
  return (env.State().runMode == QLatin1String("XJ") ? QStringLiteral("CS") : QStringLiteral("GL")) + number;
}

// ---- settings -------------------------------------------------------------

bool GetBankDir(LedgerEnv& env, EngineReporter& rep, const QString& code) {
  // False means either a credit account or an account that was not found; only the message tells
  // them apart, so a caller passing a silent reporter cannot.
  auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT bd_c FROM code WHERE ccode = ?"), dbOpenSnapshot,
                                     {code});
  if (rs->Eof()) {
    rep.Show(EngineReporter::Icon::Information, Caption(),
             QStringLiteral("在科目库中找不到编码 = ") + code + QStringLiteral(" 的记录。"));
    return false;
  }
  return rs->Fields(0).toInt() == 1;
}

bool SetBankDir(LedgerEnv& env, EngineReporter& rep, const QString& code, bool debit) {
  // The number of updated rows serves as the test for the account, which spares a separate lookup;
  // SetDzStartDate does the same.
  if (env.Conn().Execute(QStringLiteral("UPDATE code SET bd_c = ? WHERE ccode = ?"), {debit ? 1 : 0, code}) == 0) {
    rep.Show(EngineReporter::Icon::Information, Caption(),
             QStringLiteral("在科目库中找不到编码 = ") + code + QStringLiteral(" 的记录。"));
    return false;
  }
  return true;
}

bool SetDzStartDate(LedgerEnv& env, EngineReporter& rep, const QString& code, const QDate& date) {
  if (env.Conn().Execute(QStringLiteral("UPDATE code SET dbegin = ? WHERE ccode = ?"), {date, code}) == 0) {
    rep.Show(EngineReporter::Icon::Information, Caption(),
             QStringLiteral("科目库中找不到编码 = ") + code + QStringLiteral(" 的记录。"));
    return false;
  }
  return true;
}

// Gives the date as stored, null when there is none, so a caller can tell a date set for the
// account from the fallback of GetDzStartDate.
QDate StoredDzStartDate(LedgerEnv& env, const QString& code) {
  return DateOf(env.Conn().Scalar(QStringLiteral("SELECT dbegin FROM code WHERE ccode = ?"), {code}));
}

QDate GetDzStartDate(LedgerEnv& env, const QString& code) {
  const QDate d = StoredDzStartDate(env, code);
  return d.isValid() ? d : env.StartDate().StartDate;
}

QDate GetDzEndDate(LedgerEnv& env, const QString& code) {
  return DateOf(env.Conn().Scalar(QStringLiteral("SELECT dEnd FROM code WHERE ccode = ?"), {code}));
}

// An invalid date clears the column to NULL, which GetDzEndDate reads back as a null date. Unlike
// SetDzStartDate, a code that is not found is not reported.
void SetDzEndDate(LedgerEnv& env, const QString& code, const QDate& date) {
  env.Conn().Execute(QStringLiteral("UPDATE code SET dEnd = ? WHERE ccode = ?"),
                     {date.isValid() ? QVariant(date) : QVariant(), code});
}

QString GetKmExch(LedgerEnv& env, const QString& code) {
  KmInfo km;
  if (!env.GetKmInfo(code, km)) return {};
  return km.CurrencyName;
}

// ---- opening balances -------------------------------------------------------

void SetRjzBegin(DbConnection& conn, const QString& code, Money amount) {
  // The lock name holds both the kind of opening and the account, so other accounts, and the bank
  // opening of this one, are not held up. The two parameter lists differ in order, each following
  // the placeholders of its own statement.
  StoreOpening(conn, QStringLiteral("rjzbegin:") + code,
               QStringLiteral("UPDATE GL_accvouch SET md = ? WHERE ccode = ? AND iperiod = 20"),
               QStringLiteral("INSERT INTO GL_accvouch (iperiod, inid, dbill_date, idoc, ibook, cdigest, ccode, "
                              "md, mc, md_f, mc_f, nd_s, nc_s, nfrat) "
                              "VALUES (20, 0, ?, 0, 1, ' ', ?, ?, 0, 0, 0, 0, 0, 0)"),
               {amount.ToDb(), code}, {QDate::currentDate(), code, amount.ToDb()});
}

Money GetRjzBegin(DbConnection& conn, const QString& code) {
  // The lowest key is read first, so the answer stays the same should the account have several
  // such rows.
  return Money::FromDb(conn.Scalar(QStringLiteral("SELECT md FROM GL_accvouch WHERE ccode = ? AND iperiod = 20 "
                                                  "ORDER BY i_id"),
                                   {code}))
      .Round(2);
}

// The row is written as a debit whatever the account's direction. GetBankBegin does not read the
// side, so the sign of the amount alone carries the meaning.
void SetBankBegin(DbConnection& conn, const QString& code, Money amount) {
  StoreOpening(conn, QStringLiteral("bankbegin:") + code,
               QStringLiteral("UPDATE rp_bankrecp SET mmoney = ? WHERE ibegin = 0 AND ccode = ?"),
               QStringLiteral("INSERT INTO rp_bankrecp (ibegin, ddate, ccode, bd_c, mbalance, mmoney) "
                              "VALUES (0, ?, ?, 1, 0, ?)"),
               {amount.ToDb(), code}, {QDate::currentDate(), code, amount.ToDb()});
}

Money GetBankBegin(DbConnection& conn, const QString& code) {
  return Money::FromDb(conn.Scalar(QStringLiteral("SELECT mmoney FROM rp_bankrecp WHERE ibegin = 0 AND ccode = ? "
                                                  "ORDER BY i_id"),
                                   {code}))
      .Round(2);
}

// ---- line sets ------------------------------------------------------------------

QString JournalLineCondition() {
  // The condition has two placeholders, the account and then the start date, and JournalLineParams
  // supplies them in that order; change both together. Lines of iperiod 21 count only when dated
  // before the start date.
  return QStringLiteral(
      "ibook = 1 AND (iflag IS NULL OR iflag = 2) AND bdelete = 0 AND iperiod <> 20 AND ccode = ? "
      "AND NOT (iperiod = 21 AND dbill_date >= ?)");
}

QVariantList JournalLineParams(const QString& code, const QDate& startDate) { return {code, startDate}; }

QString StatementLineCondition() { return QStringLiteral("ccode = ? AND ibegin <> 0 AND bdelete = 0"); }

// ---- sums ---------------------------------------------------------------------------

// The journal sums take the lines the reconciliation takes (valid ones, and
// those marked in error), so that an adjustment figure and the marks it is
// read against speak of the same lines.
Money SumAccVouch(DbConnection& conn, const QString& code, const QDate& date, bool debit, bool foreign,
                  const SumFilter& f) {
  // The name is put together from side and currency: a foreign debit reads md_f, a local credit
  // reads mc.
  const QString col = QString(debit ? "md" : "mc") + (foreign ? "_f" : "");
  Where w{QStringLiteral(" WHERE ibook = 1 AND ccode = ? AND iperiod <> 20 AND (iflag IS NULL OR iflag = 2)"), {code}};
  AddWrittenOff(w, f.writtenOff);
  // Before takes earlier lines of every period but 20 here, whereas NetAccVouch narrows Before to
  // iperiod 21. A line of iperiod 1 dated before the given date is therefore counted here and not
  // there.
  if (f.mode == SumMode::Before) w.Add(QStringLiteral("dbill_date < ?"), {date});
  if (f.mode == SumMode::FromStart) w.Add(QStringLiteral("dbill_date >= ? AND iperiod <> 21"), {date});
  if (f.matched) {
    // Unmatched has to name NULL as well, since in SQL a NULL mark is not equal to 0 and such
    // lines would drop out of both the matched and the unmatched sum.
    w.Add(*f.matched ? QStringLiteral("iflagbank <> 0") : QStringLiteral("(iflagbank = 0 OR iflagbank IS NULL)"));
  }
  if (f.toDate.isValid()) w.Add(QStringLiteral("dbill_date <= ?"), {f.toDate});
  if (f.reconStart.isValid()) w.Add(QStringLiteral("NOT (iperiod = 21 AND dbill_date >= ?)"), {f.reconStart});
  return SumOf(conn, col, QStringLiteral("GL_accvouch"), w);
}

Money NetAccVouch(DbConnection& conn, const QString& code, const QDate& date, const QDate& toDate, bool foreign,
                  std::optional<bool> writtenOff, SumMode mode) {
  // The difference is taken row by row in the query, so one sum gives debit minus credit: 100 and
  // 30 make 70.
  const QString net = foreign ? QStringLiteral("md_f - mc_f") : QStringLiteral("md - mc");
  Where w{QStringLiteral(" WHERE ibook = 1 AND ccode = ? AND iperiod <> 20 AND (iflag IS NULL OR iflag = 2)"), {code}};
  AddWrittenOff(w, writtenOff);
  if (mode == SumMode::Before) w.Add(QStringLiteral("dbill_date < ? AND iperiod = 21"), {date});
  if (mode == SumMode::FromStart) w.Add(QStringLiteral("dbill_date >= ? AND iperiod <> 21"), {date});
  if (toDate.isValid()) w.Add(QStringLiteral("dbill_date <= ?"), {toDate});
  return SumOf(conn, net, QStringLiteral("GL_accvouch"), w);
}

namespace {
// AnyDate adds no condition on `date`, which is then ignored. The end date is inclusive and a null
// one sets no limit.
void AddStatementDates(Where& w, SumMode mode, const QDate& date, const QDate& toDate) {
  if (mode == SumMode::Before) w.Add(QStringLiteral("ddate < ?"), {date});
  if (mode == SumMode::FromStart) w.Add(QStringLiteral("ddate >= ?"), {date});
  if (toDate.isValid()) w.Add(QStringLiteral("ddate <= ?"), {toDate});
}
}  // namespace

Money SumBankRecp(DbConnection& conn, const QString& code, const QDate& date, bool debit, const SumFilter& f) {
  Where w{QStringLiteral(" WHERE ccode = ? AND ibegin <> 0 AND bd_c = ?"), {code, debit ? 1 : 0}};
  AddWrittenOff(w, f.writtenOff);
  AddStatementDates(w, f.mode, date, {});
  if (f.matched) {
    w.Add(*f.matched ? QStringLiteral("iflag <> 0") : QStringLiteral("(iflag = 0 OR iflag IS NULL)"));
  }
  // The first call passed no end date; this one uses AnyDate so that only the end date is added
  // and the mode's condition does not appear twice.
  AddStatementDates(w, SumMode::AnyDate, date, f.toDate);
  return SumOf(conn, QStringLiteral("mmoney"), QStringLiteral("rp_bankrecp"), w);
}

Money NetBankRecp(DbConnection& conn, const QString& code, const QDate& date, const QDate& toDate,
                  std::optional<bool> writtenOff, SumMode mode) {
  Where w{QStringLiteral(" WHERE ccode = ? AND ibegin <> 0"), {code}};
  AddWrittenOff(w, writtenOff);
  AddStatementDates(w, mode, date, toDate);
  // The result is debit minus credit whatever the account's direction; a caller that wants the
  // movement of the balance must turn the sign for credit accounts, as Toward does in the
  // statement load.
  return SumOf(conn, QStringLiteral("CASE WHEN bd_c = 1 THEN mmoney ELSE -mmoney END"),
               QStringLiteral("rp_bankrecp"), w);
}

// ---- input helpers ---------------------------------------------------------------

bool SplitKmText(const QString& text, QString& name, QString& code) {
  // "Bank(1002)" gives the name "Bank" and the code "1002". The split is at the first bracket, and
  // the text must end with the closing one because the last character is dropped unread. Without a
  // bracket both outputs stay as they were.
  const int open = text.indexOf(QLatin1Char('('));
  if (open < 0) return false;
  name = text.left(open);
  code = text.mid(open + 1);
  code.chop(1);
  return true;
}

MoneyKey MoneyKeyPress(int key, const BoxState& box, bool noSign, int maxLength, int decimals) {
  // These keys pass ahead of the length test, so a full box can still be corrected or left.
  if (key == kKeyBack || key == kKeyEnter || key == kKeyEsc) return {key, false};
  const QString& t = box.text;
  // Selected text is about to be replaced and does not count: with a limit of 10, a full box with
  // 2 characters selected still takes a key.
  if (t.length() - box.selectionLength >= maxLength) return {};
  const QChar c(key);
  const int point = t.indexOf(QLatin1Char('.'));
  if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
    const bool hasSign = t.contains(QLatin1Char('+')) || t.contains(QLatin1Char('-'));
    // A sign is taken only at the very start of the box, and only while the text holds none.
    return (!noSign && box.cursor == 0 && !hasSign) ? MoneyKey{key, false} : MoneyKey{};
  }
  if (c == QLatin1Char('.')) return point < 0 ? MoneyKey{key, false} : MoneyKey{};
  // isDigit also accepts digits of other scripts, so the key must be in the ASCII range too.
  if (!c.isDigit() || key > 0x7f) return {};
  if (point >= 0) {
    // With two decimals "12.34" is full: a digit behind the point is refused, but one before the
    // point, or one replacing a selection, still goes in.
    const bool decimalsFull = t.length() - point - 1 >= decimals;
    if (box.selectionLength == 0 && decimalsFull && box.cursor > point) return {};
    return {key, false};
  }
  // With a limit of 15 and two decimals the flag is set when 11 characters are present: this digit
  // is the 12th, and the remaining 3 places are just enough for the point and the decimals.
  if (t.length() == maxLength - decimals - 2) return {key, true};
  return {key, false};
}

}  // namespace YhPubMod
