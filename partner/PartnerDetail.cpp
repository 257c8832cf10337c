// The partner detail ledgers; see PartnerDetail.h.
#include "partner/PartnerDetail.h"

#include <cmath>

#include "bookframe/YujMod.h"
#include "books/BookEngine.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace partner {

using books::AuxItem;
using books::BookRow;
using books::Figures;
using books::RowKind;

namespace {

// Builds the detail ledgers by two routes that end in the same row stream. RunDetail gives a query
// with the salesman first to RunSalesman, which reads the voucher lines itself and works out
// openings and running balances; other queries become a condition for the book engine. Both routes
// write through DetailSink, which drops pairs outside the ranges, adds subtotals and the total,
// and forwards the rest to the caller's sink. A sink sees Begin, then Start and Row calls per
// pair, then Finish, and a false from Row ends the run. DetailCells later turns a row into grid
// cells.
AuxItem AuxOf(Item item, Side side) {
  switch (item) {
    case Item::Partner:
      return side == Side::Customer ? AuxItem::Customer : AuxItem::Supplier;
    case Item::Dept:
      return AuxItem::Dept;
    case Item::Project:
      return AuxItem::Item;
    case Item::Salesman:
      return AuxItem::Salesman;
    case Item::PartnerClass:
      return AuxItem::PartnerClass;
    case Item::District:
      return AuxItem::District;
    // DetailCondition leaves the account out before it calls here, because the engine already
    // groups by account.
    case Item::Account:
      break;
  }
  return AuxItem::Customer;
}

bool StartsWith(const QString& code, const QString& prefix) {
  return prefix.isEmpty() || code.startsWith(prefix);
}

// Keeps the pairs inside the ranges the engine's line conditions cannot
// say, and adds the pairs' subtotals and the book's total.
class DetailSink : public books::BookSink {
 public:
  // The next sink and the query are kept as references, so both must outlive this stage.
  DetailSink(books::BookSink& next, const PartnerQuery& q, bool totals)
      : next_(next), q_(q), totals_(totals) {}

  void Begin() override { next_.Begin(); }
  void Start(const books::LedgerStart& start) override {
    // The previous pair is closed before its key, sums and closing are overwritten below. Start
    // returns nothing, so a refused subtotal is remembered in stopped_ and the next Row call
    // reports it.
    if (!CloseLedger()) stopped_ = true;
    inside_ = Inside(start.ledger);
    ledger_ = start.ledger;
    open_ = inside_;
    lines_ = false;
    debit_ = credit_ = Figures{};
    // Until a row brings a balance, the closing is the opening, so a pair without lines still
    // carries its opening into the total.
    closingDir_ = start.net.amount.Sign() > 0
                      ? QStringLiteral("借")
                      : (start.net.amount.Sign() < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
    closing_ = start.net;
    if (inside_) next_.Start(start);
  }
  bool Row(const BookRow& row) override {
    if (stopped_) return false;
    // Returning true skips the pair's rows but keeps the run going to the next pair.
    if (!inside_) return true;
    // Only voucher lines are summed; opening, month and year rows would count the same money
    // twice.
    if (row.kind == RowKind::Line) {
      lines_ = true;
      debit_ += row.debit;
      credit_ += row.credit;
    }
    // The last row with a direction sets the closing. It is kept as a signed net, debit positive,
    // so a balance of 300 on 贷 is held as -300 and pairs of both sides can be added.
    if (!row.dir.isEmpty()) {
      closingDir_ = row.dir;
      closing_ = Signed(row.dir, row.balance);
    }
    any_ = true;
    if (!next_.Row(row)) return Stop();
    return true;
  }
  void Finish(const books::BookResult& result) override {
    // CloseLedger runs here because no further Start will close the last pair. A failed or stopped
    // run gets no total, since its sums would be partial.
    if (result.IsComplete() && !stopped_ && CloseLedger() && totals_ && any_) {
      BookRow t;
      t.kind = RowKind::Total;
      t.label = kDetailTotal;
      t.debit = grandDebit_;
      t.credit = grandCredit_;
      SetBalance(t, grandClosing_);
      next_.Row(t);
    }
    next_.Finish(result);
  }

 private:
  // Turns a balance on its side into a signed net, and a net back into a balance on its side, as
  // negating twice restores the figure.
  static Figures Signed(const QString& dir, const Figures& f) {
    Figures out = f;
    if (dir == QStringLiteral("贷")) {
      out.amount = -out.amount;
      out.foreign = -out.foreign;
      out.quantity = -out.quantity;
    }
    return out;
  }
  static void SetBalance(BookRow& r, const Figures& net) {
    // The direction follows the amount at two places: a net of -0.004 rounds to zero and gives 平,
    // while -12.50 gives 贷 with a balance of 12.50.
    const int s = net.amount.Round(2).Sign();
    r.dir = s > 0 ? QStringLiteral("借") : (s < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
    r.balance = s < 0 ? Signed(QStringLiteral("贷"), net) : net;
  }
  bool Stop() {
    stopped_ = true;
    return false;
  }
  bool Inside(const BookRow& ledger) const {
    const QStringList levels = DetailLevels(ledger, q_);
    for (int level = 0; level < 2; ++level) {
      const Item item = level == 0 ? q_.first : q_.second;
      // DetailLevels returns code and name for each level, so the codes stand at positions 0 and
      // 2.
      const QString code = levels.value(level * 2);
      if (item == Item::Partner) {
        if (!q_.partnerFrom.isEmpty() && code < q_.partnerFrom) return false;
        // The upper bound takes in the codes below it: with "02" as the end, "0203" stays although
        // it sorts after "02".
        if (!q_.partnerTo.isEmpty() && code > q_.partnerTo && !code.startsWith(q_.partnerTo)) return false;
      }
      if (item == Item::PartnerClass && !StartsWith(code, q_.partnerClass)) return false;
      // When projects are restricted, an empty list keeps no pair at all.
      if (item == Item::Project && q_.projectsRestricted && !q_.projects.contains(code)) return false;
      if (item == Item::District && !StartsWith(code, q_.district)) return false;
    }
    return true;
  }
  // The pair that ends: its subtotal when it had lines, its figures into the total.
  bool CloseLedger() {
    // open_ lets each pair be added once, and it stays false for pairs outside the ranges, so
    // these never reach the total.
    if (!open_) return true;
    open_ = false;
    grandDebit_ += debit_;
    grandCredit_ += credit_;
    // The closing is added before the test for lines: a pair with an opening of 500 and no
    // movement gets no subtotal but still counts in the total.
    grandClosing_ += closing_;
    if (!totals_ || !lines_) return true;
    BookRow s = ledger_;
    s.kind = RowKind::Subtotal;
    s.label = kDetailSubtotal;
    s.debit = debit_;
    s.credit = credit_;
    s.dir = closingDir_;
    s.balance = Signed(closingDir_, closing_);
    if (closingDir_ == QStringLiteral("平")) s.balance = closing_;
    return next_.Row(s);
  }

  books::BookSink& next_;
  const PartnerQuery& q_;
  bool totals_;
  bool stopped_ = false, inside_ = false, open_ = false, lines_ = false, any_ = false;
  BookRow ledger_;
  Figures debit_, credit_, closing_;
  QString closingDir_;
  Figures grandDebit_, grandCredit_, grandClosing_;
};

// The salesman books: the balances keep no salesman, so a pair's opening is
// the net of its valid lines before the first month (the opening detail
// lines of period 0 among them), read with its lines in one ordered pass.
books::BookResult RunSalesman(DbConnection& conn, const PartnerQuery& q, books::BookSink& sink) {
  const SalesmanStatement s = SalesmanLinesSelect(q);
  const QString& sql = s.text;
  const QVariantList& params = s.params;
  books::BookResult result;
  sink.Begin();
  // A sink that asked to stop ends the run, said as stopped.
  const auto stop = [&result, &sink] {
    result.status = books::RunStatus::Stopped;
    sink.Finish(result);
    return result;
  };
  BookRow ledger;
  Figures net;
  bool open = false, shown = false;
  // The pair's opening row, once its first line of the months (or its end) comes.
  const auto show = [&]() {
    // Called from several places, but the pair is started and opened only once.
    if (shown) return true;
    shown = true;
    books::LedgerStart start{ledger, net, {}, {}};
    sink.Start(start);
    // The sink has been started by now even if no opening row follows. A balance of quantity alone
    // brings no row.
    if (net.amount.IsZero() && net.foreign.IsZero()) return true;
    BookRow o = ledger;
    o.kind = RowKind::Opening;
    o.period = q.m1;
    o.label = books::OpeningText(q.m1);
    books::SignedBalance b{net};
    o.dir = b.Dir();
    o.balance = b.OnSide();
    ++result.rows;
    return sink.Row(o);
  };
  try {
    for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext()) {
      const QStringList key{rs->Fields(0).toString(), rs->Fields(2).toString()};
      // The statement sorts by salesman and partner, so a pair's lines are adjacent and a changed
      // key means the pair is complete.
      if (!open || key != ledger.key) {
        // A pair with lines only before the first month has not been shown yet; its opening goes
        // out here, before the key and net are reset.
        if (open && !show()) return stop();
        ledger = BookRow{};
        ledger.key = key;
        ledger.keyNames = {rs->Fields(1).toString(), rs->Fields(3).toString()};
        net = Figures{};
        open = true;
        shown = false;
      }
      const Figures debit{Money::FromDb(rs->Fields(13)), Money::FromDb(rs->Fields(15)),
                          rs->Fields(17).toDouble()};
      const Figures credit{Money::FromDb(rs->Fields(14)), Money::FromDb(rs->Fields(16)),
                           rs->Fields(18).toDouble()};
      const int period = rs->Fields(6).toInt();
      const auto move = [&net, &debit, &credit] {
        net += debit;
        net.amount -= credit.amount;
        net.foreign -= credit.foreign;
        net.quantity -= credit.quantity;
      };
      // Counts every line read, also those that only feed the opening, while rows counts just the
      // opening and line rows written here.
      ++result.lines;
      // With a first month of 3, lines of periods 0, 1 and 2 go into the net and write no row.
      if (period < q.m1) {
        move();
        continue;
      }
      // The opening must go out before this line moves the net. With 100 brought forward and a
      // debit of 50, the opening row shows 100 and the line shows 150; the other order would open
      // with 150.
      if (!show()) return stop();
      move();
      BookRow line = ledger;
      line.kind = RowKind::Line;
      line.account = rs->Fields(4).toString();
      line.accountName = rs->Fields(5).toString();
      line.period = period;
      line.date = rs->Fields(7).toDate();
      line.csign = rs->Fields(8).toString();
      line.inoId = rs->Fields(9).toInt();
      line.inid = rs->Fields(10).toInt();
      line.posted = rs->Fields(11).toInt() == 1;
      line.digest = rs->Fields(12).toString();
      line.salesman = key[0];
      line.debit = debit;
      line.credit = credit;
      books::SignedBalance b{net};
      line.dir = b.Dir();
      line.balance = b.OnSide();
      ++result.rows;
      if (!sink.Row(line)) return stop();
    }
    // The last pair has no key change after it, so its opening is shown here if none of its lines
    // did so.
    if (open && !show()) return stop();
  } catch (const DbError& e) {
    result = {books::RunStatus::Failed, e.Text()};
  }
  // Finish is also called after a database error, so the sink learns of the failure through the
  // result.
  sink.Finish(result);
  return result;
}

}  // namespace

SalesmanStatement SalesmanLinesSelect(const PartnerQuery& q) {
  const Side side = q.side();
  const QString col = SideColumn(side);
  const bool cus = side == Side::Customer;
  // RunSalesman reads these columns by position, 0 to 18, so a column added or moved here must be
  // followed there. The left joins keep lines whose salesman or partner is not in its archive.
  // Foreign amounts and quantities read as zero on accounts without a currency or a unit.
  QString sql =
      QStringLiteral(
          "SELECT v.cname, sm.cPersonName, v.%1, dw.%2, v.ccode, code.ccode_name, v.iperiod, v.dbill_date, "
          "v.csign, v.ino_id, v.inid, v.ibook, v.cdigest, COALESCE(v.md, 0), COALESCE(v.mc, 0), "
          "CASE WHEN TRIM(COALESCE(code.cexch_name, '')) = '' THEN 0 ELSE COALESCE(v.md_f, 0) END, "
          "CASE WHEN TRIM(COALESCE(code.cexch_name, '')) = '' THEN 0 ELSE COALESCE(v.mc_f, 0) END, "
          "CASE WHEN TRIM(COALESCE(code.cmeasure, '')) = '' THEN 0 ELSE COALESCE(v.nd_s, 0) END, "
          "CASE WHEN TRIM(COALESCE(code.cmeasure, '')) = '' THEN 0 ELSE COALESCE(v.nc_s, 0) END, v.nfrat "
          "FROM GL_accvouch v JOIN code ON code.ccode = v.ccode "
          "LEFT JOIN Person sm ON sm.cPersonCode = v.cname LEFT JOIN %3 dw ON dw.%4 = v.%1 "
          "WHERE v.cname IS NOT NULL AND v.%1 IS NOT NULL AND code.%5 = 1 AND v.iperiod <= ? "
          "AND (v.iflag IS NULL OR v.iflag = 2)")
          .arg(col, cus ? QStringLiteral("cCusAbbName") : QStringLiteral("cVenAbbName"),
               cus ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
               cus ? QStringLiteral("cCusCode") : QStringLiteral("cVenCode"),
               cus ? QStringLiteral("bcus") : QStringLiteral("bsup"));
  // The values must be added in the order of the question marks in the text, the last month first.
  QVariantList params{q.m2};
  // Period 0 is let through whatever its posting flag, because its lines make up the opening.
  if (!q.includeUnposted) sql += QStringLiteral(" AND (v.ibook = 1 OR v.iperiod = 0)");
  if (!q.salesman.isEmpty()) {
    sql += QStringLiteral(" AND v.cname = ?");
    params << q.salesman;
  }
  if (!q.partner.isEmpty()) {
    sql += QStringLiteral(" AND v.") + col + QStringLiteral(" = ?");
    params << q.partner;
  }
  if (!q.account.isEmpty()) {
    const CodeRules::SqlPredicate p = CodeRules::CodeAndSubs(QStringLiteral("v.ccode"), q.account);
    sql += QStringLiteral(" AND ") + p.text;
    params += p.params;
    // One partner of an account: the account's codes of the chart make the
    // account an equality, so that the (account, partner) index seeks both
    // instead of the partner's one-column index reading its lines of every
    // account (the chart's join keeps only those codes anyway).
    if (!q.partner.isEmpty()) {
      const CodeRules::SqlPredicate c = CodeRules::ChartCodesOf(QStringLiteral("v.ccode"), q.account);
      sql += QStringLiteral(" AND ") + c.text;
      params += c.params;
    }
  }
  // Grouping into pairs and the running balance both rely on this order: the pair first, then
  // period, date, voucher and line number.
  sql += QStringLiteral(" ORDER BY v.cname, v.") + col +
         QStringLiteral(", v.iperiod, v.dbill_date, v.ino_id, v.inid");
  return {sql, params};
}

books::BookCondition DetailCondition(const PartnerQuery& q) {
  const Side side = q.side();
  const bool three = q.kind() == BookKind::ThreeColumn;
  // The salesman books read the lines alone (RunDetail); the keyed engine
  // has no balances of a salesman to open them with.
  if (q.first == Item::Salesman || q.second == Item::Salesman)
    throw DbError(-1, QStringLiteral("业务员明细账由凭证行单独读取"));
  if (three && q.partner.isEmpty()) throw DbError(-1, PartnerRequiredText(side));
  books::BookCondition c;
  c.grouping = books::BookGrouping::EachAccount;
  c.codeFrom = c.codeTo = q.account;
  c.accountPrefixes = q.accounts;
  c.leafOnly = true;
  // The key keeps the query's order, first item before second; DetailLevels relies on it when it
  // reads the key back.
  for (Item item : {q.first, q.second})
    if (item != Item::Account) c.key.push_back(AuxOf(item, side));
  // Every book of the side keeps to the side's partners.
  if (c.key.empty() ||
      (c.key.front() != AuxOf(Item::Partner, side) && c.key.back() != AuxOf(Item::Partner, side)))
    c.lines.presence.push_back({AuxOf(Item::Partner, side), true});
  c.partner = side == Side::Customer ? books::PartnerKind::Customer : books::PartnerKind::Supplier;
  c.monthFrom = q.m1;
  c.monthTo = q.m2;
  c.includeUnposted = q.includeUnposted;
  if (side == Side::Customer)
    c.lines.customer = q.partner;
  else
    c.lines.supplier = q.partner;
  c.lines.deptFrom = q.deptFrom;
  c.lines.deptTo = q.deptTo;
  c.lines.salesman = q.salesman;
  if (!q.projectClass.isEmpty()) c.lines.itemClass = q.projectClass;
  c.openingRow = true;
  // The engine writes these rows for the three-column book, which is why RunDetail turns the
  // subtotals and total off for it.
  c.monthTotals = c.yearTotals = three;
  return c;
}

books::BookResult RunDetail(DbConnection& conn, const PartnerQuery& q, books::BookSink& sink,
                            const std::function<bool(qint64 rows)>& progress) {
  if (q.first == Item::Salesman) {
    DetailSink stage(sink, q, true);
    return RunSalesman(conn, q, stage);
  }
  books::BookCondition c;
  try {
    c = DetailCondition(q);
  } catch (const DbError& e) {
    // A refused query still reaches the sink as Begin and Finish, with the message in the result,
    // so callers handle it like any failed run.
    books::BookResult r{books::RunStatus::Failed, e.Text()};
    sink.Begin();
    sink.Finish(r);
    return r;
  }
  DetailSink stage(sink, q, q.kind() != BookKind::ThreeColumn);
  return books::RunBook(conn, c, stage, progress);
}

QStringList DetailLevels(const BookRow& row, const PartnerQuery& q) {
  // Four empty strings keep the later cells in their columns.
  if (row.kind == RowKind::YearTotal || row.kind == RowKind::Total) return {{}, {}, {}, {}};
  QStringList out;
  int key = 0;
  for (Item item : {q.first, q.second}) {
    if (item == Item::Account) {
      out << row.account << row.accountName;
    } else {
      out << row.key.value(key) << row.keyNames.value(key);
      ++key;
    }
  }
  return out;
}

MxzFigures FiguresOf(const BookRow& row) {
  MxzFigures f;
  f.debit = row.debit;
  f.credit = row.credit;
  f.dir = row.dir;
  f.balance = row.balance;
  if (row.kind == RowKind::Line) {
    if (row.hasForeign) f.rate = row.rate;
    // The price is net amount over net quantity: a debit of 250 for 10 units gives 25, and a
    // credit of the same gives -250 / -10, also 25. A zero net quantity leaves the price at 0,
    // which avoids the division and shows as empty.
    const double dq = row.debit.quantity - row.credit.quantity;
    if (dq != 0) {
      const Money diff =
          row.hasForeign ? row.debit.foreign - row.credit.foreign : row.debit.amount - row.credit.amount;
      f.price = std::fabs(diff.ToDouble() / dq);
    }
  }
  return f;
}

QStringList FormatMxzFigures(const MxzFigures& f, const FigureFormat& fmt, int style) {
  // A figure that rounds to nothing at two places shows nothing.
  const auto money = [](Money m) { return m.Round(2).IsZero() ? QString() : YujMod::FormatMoney(m); };
  const auto qty = [&](double v) {
    // A quantity outside the range Money can take is formatted directly; the others are held to at
    // most four decimals, so a setting of 6 shows 4.
    if (!Money::FitsDouble(v)) return YujMod::FormatQuan(v, fmt.quanDecimals);
    const Money m = Money::FromDouble(v, std::min(fmt.quanDecimals, 4));
    return m.Round(std::min(fmt.quanDecimals, 4)).IsZero() ? QString()
                                                           : m.Format(std::min(fmt.quanDecimals, 4), true);
  };
  const QString P = f.price == 0 ? QString() : YujMod::FormatQuan(f.price, fmt.priceDecimals);
  const QString R = f.rate == 0 ? QString() : YujMod::FormatQuan(f.rate, fmt.rateDecimals);
  const QString DQ = qty(f.debit.quantity), DF = money(f.debit.foreign), DA = money(f.debit.amount);
  const QString CQ = qty(f.credit.quantity), CF = money(f.credit.foreign), CA = money(f.credit.amount);
  // The direction cell already tells the side, so the balance amount is shown without a sign;
  // quantity and foreign balance keep theirs.
  const QString BQ = qty(f.balance.quantity), BF = money(f.balance.foreign),
                BA = money(f.balance.amount.Abs());
  const QString& D = f.dir;
  const QString E;
  // Each known style returns exactly twelve cells, with E holding the blank places, so that the
  // columns stay aligned.
  switch (style) {
    case -1:
      return {P, R, DQ, DF, DA, CQ, CF, CA, D, BQ, BF, BA};
    case 0:
      return {P, R, DQ, P, DA, CQ, P, CA, BQ, E, D, BA};
    case 1:
      return {E, R, DQ, E, DA, CQ, E, CA, BQ, P, D, BA};
    case 21:
      return {E, R, E, DF, DA, E, CF, CA, D, BF, E, BA};
    case 22:
      return {E, E, E, DF, DA, E, CF, CA, D, BF, R, BA};
    case 31:
      return {P, E, DQ, E, DA, CQ, E, CA, D, BQ, E, BA};
    case 32:
      return {E, E, DQ, E, DA, CQ, E, CA, D, BQ, P, BA};
    default:
      return {};
  }
}

int GetExchDec(DbConnection& conn, const QString& currency) {
  if (currency.isEmpty()) return 2;
  const QVariant v =
      conn.Scalar(QStringLiteral("SELECT idec FROM foreigncurrency WHERE cexch_name = ?"), {currency});
  return v.isNull() ? 2 : v.toInt();
}

QStringList DetailCells(const BookRow& row, const PartnerQuery& q, const FigureFormat& format) {
  QStringList out;
  const bool line = row.kind == RowKind::Line;
  // Day and month are padded to two digits, so 5 March gives "03" and "05". Other rows and lines
  // without a valid date get two empty cells.
  out << (line && row.date.isValid() ? QString::number(row.date.month()).rightJustified(2, QLatin1Char('0'))
                                     : QString())
      << (line && row.date.isValid() ? QString::number(row.date.day()).rightJustified(2, QLatin1Char('0'))
                                     : QString());
  out << DetailLevels(row, q);
  if (line) {
    // Sign 记 with number 7 becomes 记-0007; a line with neither sign nor number shows nothing.
    const QString no =
        row.csign.isEmpty() && row.inoId == 0
            ? QString()
            : row.csign + QLatin1Char('-') + QString::number(row.inoId).rightJustified(4, QLatin1Char('0'));
    out << no
        << QStringList{QString::number(row.posted ? 1 : 0), QString::number(row.period), row.csign,
                       QString::number(row.inoId)}
               .join(QLatin1Char(','));
    out << (row.posted ? QString() : QStringLiteral("*")) + row.digest;
  } else {
    // The two blanks stand for voucher number and clue, so the label falls in the digest column.
    out << QString() << QString() << row.label;
  }
  out << FormatMxzFigures(FiguresOf(row), format);
  return out;
}

}  // namespace partner
