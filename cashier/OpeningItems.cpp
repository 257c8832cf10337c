/*
 * Lists, checks, stores and deletes the items that stood open before an account's start date. The
 * load functions turn rows into Line, whose state tells what may be done with it; typed text goes
 * through ReadDate and the check functions into the store functions. Storing does not repeat those
 * checks, so callers must run them first. What is tested again at every write is the row itself:
 * the SQL conditions demand that it is still unmarked, because the line on screen may be older
 * than the database. The company side chooses between home and foreign amount columns, while the
 * bank side has one amount and a debit flag.
 */
#include "cashier/OpeningItems.h"

#include <optional>

#include "cashier/Statement.h"
#include "cashier/YhPubMod.h"
#include "outside/AmountLimits.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DbValues.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace OpeningItems {

namespace {

QString Caption() { return QString::fromUtf8(YhPubMod::kCaption); }

// Takes a real date as it is and anything else by the first ten characters of its text, so
// "2024-03-05 00:00:00" gives 5 March 2024. NULL or unreadable text gives an invalid date.
QDate DateOf(const QVariant& v) {
  if (v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// An invalid QDate stands for "not given" in Fields and has to reach the database as NULL.
QVariant DateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }

// Written off wins over matched, as a line can be both.
State StateOf(bool writtenOff, bool marked) {
  if (writtenOff) return State::WrittenOff;
  return marked ? State::Matched : State::Open;
}

// Asks the delete question; `what` is what a Yes will do.
bool AskDelete(EngineReporter& rep, const QString& text) { return rep.Ask(QStringLiteral("删除确认"), text); }

void ReportGone(EngineReporter& rep, const QString& prefix, qint64 id) {
  rep.Error(QStringLiteral("程序内部错误"), prefix + QString::number(id) + QStringLiteral(" 出错。"));
}

// The refusals a deletion meets before its question, by the line's state
// as stored: gone (after the question, as the grid row goes all the same),
// written off, matched. Answers nothing when the line may go.
std::optional<Deleted> Refusal(EngineReporter& rep, const DbRecordset& rs, const QString& markCol, qint64 id) {
  if (rs.Eof()) {
    if (AskDelete(rep, QStringLiteral("是否删除当前行？")))
      rep.Info(Caption(), QStringLiteral("索引不到 Id =") + QString::number(id) + QStringLiteral(" 的记录"));
    return Deleted::Missing;
  }
  // The same order as in StateOf: a line that is both written off and matched gets the written-off
  // message. The mark column is a parameter because the two tables name it differently.
  if (rs.Int(QStringLiteral("bdelete")) != 0) {
    rep.Info(Caption(), QStringLiteral("已核销，不能删除"));
    return Deleted::Refused;
  }
  if (YhPubMod::IsMarked(rs.Fields(markCol))) {
    rep.Info(Caption(), QStringLiteral("已勾对，不能删除"));
    return Deleted::Refused;
  }
  return std::nullopt;
}

}  // namespace

QString ReadDate(const LedgerEnv& env, const QString& text, QDate& date, const QString& emptyMessage) {
  // A blank text leaves `date` as the caller had it, while a rejected text has already overwritten
  // it. Use `date` only after an empty answer, and note that passing an empty emptyMessage lets a
  // blank text through.
  if (text.trimmed().isEmpty()) return emptyMessage;
  date = env.StrToDate(text.trimmed());
  if (!date.isValid() || date == LedgerEnv::NoDate()) return QStringLiteral("日期非法");
  return {};
}

namespace {
// The query must select the code first and the name second. The code has to lead the entry because
// storing recovers it by cutting the entry from the left.
QStringList Entries(LedgerEnv& env, const QString& sql) {
  QStringList out;
  auto rs = env.Conn().OpenRecordset(sql, dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString() + QLatin1Char(' ') + rs->Fields(1).toString();
  return out;
}
}  // namespace

QStringList TypeList(LedgerEnv& env) {
  return Entries(env, QStringLiteral("SELECT csign, ctext FROM dsign ORDER BY isignseq"));
}

QStringList SettleList(LedgerEnv& env) {
  return Entries(env, QStringLiteral("SELECT cSSCode, cSSName FROM SettleStyle ORDER BY cSSCode"));
}

// ---- company side ---------------------------------------------------------------

std::vector<Line> LoadCompany(LedgerEnv& env, const QString& code, const QDate& start, bool foreign) {
  std::vector<Line> out;
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT i_id, dbill_date, csign, isignseq, ino_id, inid, csettle, cn_id, md, mc, md_f, mc_f, "
                     "dt_date, cdigest, iflagbank, bdelete, iperiod FROM GL_accvouch WHERE ibook = 1 AND "
                     "(iflag IS NULL OR iflag = 2) AND ccode = ? AND iperiod <> 20 AND bdelete = 0 AND dbill_date < ? "
                     "ORDER BY dbill_date, isignseq, ino_id, inid, i_id"),
      dbOpenForwardOnly, {code, start});
  for (; !rs->Eof(); rs->MoveNext()) {
    Line l;
    l.id = rs->Int(QStringLiteral("i_id"));
    l.f.date = DateOf(rs->Fields(QStringLiteral("dbill_date")));
    l.f.sign = rs->Text(QStringLiteral("csign"));
    l.signSeq = static_cast<int>(rs->Int(QStringLiteral("isignseq")));
    l.f.number = static_cast<int>(rs->Int(QStringLiteral("ino_id")));
    l.inid = static_cast<int>(rs->Int(QStringLiteral("inid")));
    l.f.settle = rs->Text(QStringLiteral("csettle"));
    l.f.ticket = rs->Text(QStringLiteral("cn_id"));
    l.f.debit = Money::FromDb(rs->Fields(foreign ? QStringLiteral("md_f") : QStringLiteral("md")));
    l.f.credit = Money::FromDb(rs->Fields(foreign ? QStringLiteral("mc_f") : QStringLiteral("mc")));
    // Only foreign accounts drop a line here, and only when both sides are nil; one foreign amount
    // is enough to keep it. The loop header moves to the next row, so continue is enough.
    if (foreign && YhPubMod::IsNil(l.f.debit) && YhPubMod::IsNil(l.f.credit)) continue;
    l.f.ticketDate = DateOf(rs->Fields(QStringLiteral("dt_date")));
    l.f.digest = rs->Text(QStringLiteral("cdigest"));
    l.state = StateOf(rs->Int(QStringLiteral("bdelete")) != 0, YhPubMod::IsMarked(rs->Fields(QStringLiteral("iflagbank"))));
    const qint64 period = rs->Int(QStringLiteral("iperiod"));
    // Periods 0 to 12 are voucher lines, while items typed here carry period 21 and keep their
    // plain state. The query admits only bdelete = 0, so a state other than Open can only be
    // Matched at this point.
    if (period >= 0 && period < 13) l.state = l.state == State::Open ? State::VoucherOpen : State::VoucherMatched;
    out.push_back(l);
  }
  return out;
}

// The first failing check wins, and `field` is set only together with a message, so it means
// nothing when the answer is empty.
QString CheckCompany(const Fields& f, const QDate& start, int& field) {
  // The start date itself is refused too: LoadCompany lists dates strictly before it, so an item
  // stored on that day would not show up in the list.
  if (f.date >= start) {
    field = 0;
    return QStringLiteral("凭证日期不能大于或等于启用日期！");
  }
  // 32767 itself is still accepted.
  if (f.number > kMaxVoucherNo) {
    field = 6;
    return QStringLiteral("凭证号超出最大值32767");
  }
  // One side may be zero, but not both.
  if (f.debit.IsZero() && f.credit.IsZero()) {
    field = 9;
    return QStringLiteral("借贷方不能同时为零");
  }
  // An opening item is a journal line: it carries what a voucher line does.
  if (!AmountLimits::FitsLine(f.debit) || !AmountLimits::FitsLine(f.credit)) {
    // When the debit fits, the credit must be the one too large, hence 10. When both are too large
    // the debit is named first, with 9.
    field = AmountLimits::FitsLine(f.debit) ? 10 : 9;
    return AmountLimits::LineLimitText();
  }
  // The ticket date is optional and is compared only when given; the same day as the voucher is
  // allowed.
  if (f.ticketDate.isValid() && f.ticketDate > f.date) {
    field = 11;
    return QStringLiteral("票据日期不能大于凭证日期");
  }
  return {};
}

qint64 StoreCompany(LedgerEnv& env, EngineReporter& rep, const QString& code, bool foreign, qint64 id,
                    const Fields& f) {
  DbConnection& conn = env.Conn();
  // f.sign may be a whole list entry, of which only the type word is kept. With no type, both
  // csign and isignseq are stored as NULL.
  const QString sign = LedgerEnv::CutToWidth(f.sign, 2).trimmed();
  LedgerEnv::PzlbInfo type;
  if (!sign.isEmpty()) env.GetPzlbInfo(sign, type);
  const QVariant signSeq = sign.isEmpty() ? QVariant() : QVariant(type.SignSeq);
  // The counterpart of the column choice in LoadCompany: a foreign debit of 500 goes to md_f with
  // zero amounts for md and mc, and a home debit of 500 goes to md with zero amounts for md_f and
  // mc_f.
  const Money home = foreign ? Money() : f.debit;
  const Money homeCredit = foreign ? Money() : f.credit;
  const Money fDebit = foreign ? f.debit : Money();
  const Money fCredit = foreign ? f.credit : Money();
  const QString digest = f.digest.isEmpty() ? QStringLiteral(" ") : f.digest;
  // The order must follow the placeholders of both statements below, which start with the same
  // twelve columns. Only the tail differs: id and code for the update, code alone for the insert.
  const QVariantList values{f.date,
                            DbNullIfEmpty(sign),
                            signSeq,
                            f.number,
                            DbNullIfEmpty(LedgerEnv::CutToWidth(f.settle, 3).trimmed()),
                            DbNullIfEmpty(f.ticket),
                            home.ToDb(),
                            homeCredit.ToDb(),
                            fDebit.ToDb(),
                            fCredit.ToDb(),
                            DateOrNull(f.ticketDate),
                            digest};
  DbTransaction trans(conn);
  if (id != 0) {
    // Only an open item of this account may change: a line matched or
    // written off meanwhile keeps what it was matched with.
    const int changed = conn.Execute(
        QStringLiteral("UPDATE GL_accvouch SET dbill_date = ?, csign = ?, isignseq = ?, ino_id = ?, csettle = ?, "
                       "cn_id = ?, md = ?, mc = ?, md_f = ?, mc_f = ?, dt_date = ?, cdigest = ?, iperiod = 21 "
                       "WHERE i_id = ? AND ccode = ? AND iperiod = 21 AND bdelete = 0 AND "
                       "(iflagbank IS NULL OR iflagbank = 0)"),
        values + QVariantList{id, code});
    // No row changed means that the line is gone or no longer meets the conditions. Returning here
    // leaves the transaction without a commit.
    if (changed == 0) {
      ReportGone(rep, QStringLiteral("日记账期初中索引："), id);
      return 0;
    }
  } else {
    // Period 21, ibook 1 and bdelete 0 are fixed here because LoadCompany and the update above
    // select by them.
    conn.Execute(QStringLiteral("INSERT INTO GL_accvouch (dbill_date, csign, isignseq, ino_id, csettle, cn_id, md, mc, "
                                "md_f, mc_f, dt_date, cdigest, ccode, iperiod, ibook, inid, idoc, nfrat, nd_s, nc_s, "
                                "bdelete) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 21, 1, 1, 0, 0, 0, 0, 0)"),
                 values + QVariantList{code});
    // Read back before the commit. It relies on ids growing, so that the highest one among the
    // account's period-21 items is the new row.
    id = conn.Scalar(QStringLiteral("SELECT MAX(i_id) FROM GL_accvouch WHERE ccode = ? AND iperiod = 21"), {code})
             .toLongLong();
  }
  trans.Commit();
  return id;
}

Deleted DeleteCompany(LedgerEnv& env, EngineReporter& rep, qint64 id) {
  DbConnection& conn = env.Conn();
  // The row is read afresh by id, so the decision rests on the stored state and period and not on
  // what the caller's list holds.
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT iperiod, iflagbank, bdelete FROM GL_accvouch WHERE i_id = ?"),
                               dbOpenSnapshot, {id});
  if (const auto refused = Refusal(rep, *rs, QStringLiteral("iflagbank"), id)) return *refused;
  if (rs->Int(QStringLiteral("iperiod")) != 21) {
    // A voucher line stays in the ledger; it only leaves the reconciliation.
    if (!AskDelete(rep, QStringLiteral("当前行是凭证中的记录，删除将使其核销，不再参加银行对账，且反核销不能恢复。\n"
                                       "是否删除当前行？")))
      return Deleted::Refused;
    // The mark is tested once more in the statement, since the line may have been matched while
    // the question stood open.
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET bdelete = 1 WHERE i_id = ? AND bdelete = 0 AND "
                                "(iflagbank IS NULL OR iflagbank = 0)"),
                 {id});
    return Deleted::WrittenOff;
  }
  if (!AskDelete(rep, QStringLiteral("是否删除当前行？"))) return Deleted::Refused;
  // The period condition keeps this DELETE from ever removing a voucher line.
  conn.Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE i_id = ? AND iperiod = 21 AND "
                              "(iflagbank IS NULL OR iflagbank = 0)"),
               {id});
  return Deleted::Removed;
}

// ---- bank side ------------------------------------------------------------------------

std::vector<Line> LoadBank(LedgerEnv& env, const QString& code, const QDate& start) {
  std::vector<Line> out;
  // ibegin <> 0 limits the list to opening lines; other statement lines stay out even when dated
  // before the start.
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT i_id, ddate, csettle, cn_id, bd_c, mmoney, iflag, bdelete FROM rp_bankrecp WHERE "
                     "ccode = ? AND ibegin <> 0 AND bdelete = 0 AND ddate < ? ORDER BY ddate, i_id"),
      dbOpenForwardOnly, {code, start});
  for (; !rs->Eof(); rs->MoveNext()) {
    Line l;
    l.id = rs->Int(QStringLiteral("i_id"));
    l.f.date = DateOf(rs->Fields(QStringLiteral("ddate")));
    l.f.settle = rs->Text(QStringLiteral("csettle"));
    l.f.ticket = rs->Text(QStringLiteral("cn_id"));
    // The table holds one amount and a flag: bd_c = 1 makes it a debit, any other value a credit,
    // and the other side keeps its default.
    const Money amount = Money::FromDb(rs->Fields(QStringLiteral("mmoney")));
    (rs->Int(QStringLiteral("bd_c")) == 1 ? l.f.debit : l.f.credit) = amount;
    l.state = StateOf(rs->Int(QStringLiteral("bdelete")) != 0, YhPubMod::IsMarked(rs->Fields(QStringLiteral("iflag"))));
    out.push_back(l);
  }
  return out;
}

// Answers one balance per line under the same index, so the lines must be in display order. On a
// credit statement opening at 1000, a debit of 300 gives 700 and a following credit of 50 gives
// 750; on a debit statement the same lines give 1300 and 1250.
std::vector<Money> RunningBalances(const std::vector<Line>& lines, Money opening, bool debitDir) {
  std::vector<Money> out;
  Money b = opening;
  for (const Line& l : lines) {
    const Money net = l.f.debit - l.f.credit;
    b += debitDir ? net : -net;
    out.push_back(b);
  }
  return out;
}

QString CheckBank(const Fields& f, const QDate& start, int& field) {
  // Strictly before the start, as LoadBank selects.
  if (f.date >= start) {
    field = 0;
    return QStringLiteral("业务日期不能大于或等于启用日期！");
  }
  if (f.debit.IsZero() && f.credit.IsZero()) {
    field = 4;
    return QStringLiteral("借贷方不能同时为零");
  }
  if (!AmountLimits::FitsLine(f.debit) || !AmountLimits::FitsLine(f.credit)) {
    // 4 is the debit and 5 the credit, with the debit named first when both are too large.
    field = AmountLimits::FitsLine(f.debit) ? 5 : 4;
    return BankStatement::LineLimitText();
  }
  return {};
}

qint64 StoreBank(LedgerEnv& env, EngineReporter& rep, const QString& code, qint64 id, const Fields& f) {
  DbConnection& conn = env.Conn();
  // CheckBank has ruled out two zero amounts, so a zero debit means a credit: a credit of 80 is
  // stored as bd_c 0 with mmoney 80.
  const bool debit = !f.debit.IsZero();
  // f.settle may be a whole list entry: "12 Cheque" is cut to "12 " and trimmed to "12". The order
  // of the values follows the placeholders of both statements below.
  const QVariantList values{f.date, DbNullIfEmpty(LedgerEnv::CutToWidth(f.settle, 3).trimmed()),
                            DbNullIfEmpty(f.ticket), debit ? 1 : 0, (debit ? f.debit : f.credit).ToDb()};
  DbTransaction trans(conn);
  if (id != 0) {
    // Any opening line may be edited, whatever its non-zero ibegin, and it carries 2 afterwards.
    if (conn.Execute(QStringLiteral("UPDATE rp_bankrecp SET ddate = ?, csettle = ?, cn_id = ?, bd_c = ?, mmoney = ?, "
                                    "ibegin = 2 WHERE i_id = ? AND ccode = ? AND ibegin <> 0 AND bdelete = 0 AND "
                                    "(iflag IS NULL OR iflag = 0)"),
                     values + QVariantList{id, code}) == 0) {
      ReportGone(rep, QStringLiteral("对账单期初中索引："), id);
      return 0;
    }
  } else {
    // mbalance is only filled with 0, as RunningBalances works the balances out from the opening
    // and the lines.
    conn.Execute(QStringLiteral("INSERT INTO rp_bankrecp (ddate, csettle, cn_id, bd_c, mmoney, ccode, mbalance, ibegin, "
                                "bdelete) VALUES (?, ?, ?, ?, ?, ?, 0, 2, 0)"),
                 values + QVariantList{code});
    id = conn.Scalar(QStringLiteral("SELECT MAX(i_id) FROM rp_bankrecp WHERE ccode = ?"), {code}).toLongLong();
  }
  trans.Commit();
  return id;
}

Deleted DeleteBank(LedgerEnv& env, EngineReporter& rep, qint64 id) {
  DbConnection& conn = env.Conn();
  // The ibegin condition makes a statement line that is not an opening item count as missing, so
  // this function cannot delete it.
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT iflag, bdelete FROM rp_bankrecp WHERE i_id = ? AND ibegin <> 0"),
                               dbOpenSnapshot, {id});
  if (const auto refused = Refusal(rep, *rs, QStringLiteral("iflag"), id)) return *refused;
  if (!AskDelete(rep, QStringLiteral("是否删除当前行？"))) return Deleted::Refused;
  // Unlike a voucher line on the company side, a bank line is removed outright, and again only
  // while it is unmarked.
  conn.Execute(QStringLiteral("DELETE FROM rp_bankrecp WHERE i_id = ? AND (iflag IS NULL OR iflag = 0)"), {id});
  return Deleted::Removed;
}

}  // namespace OpeningItems
