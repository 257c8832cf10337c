// Corresponding transfer generation; see TransferGenCorresponding.h.
#include "periodend/TransferGenCorresponding.h"

#include <QHash>
#include <stdexcept>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefCorresponding.h"
#include "periodend/TransferGen.h"
#include "periodend/TransferGenLine.h"
#include "periodend/TransferGenRates.h"
#include "periodend/TransferGenSubtree.h"
#include "voucher/BillCells.h"

namespace TransferGen {

namespace {

using Leaf = SubtreeRow;

// Whether the leaf is carried from its account balance: it keeps no
// auxiliary items, or only customers (suppliers) while those are kept
// outside the ledger.
bool AtAccountLevel(const Leaf& l, const AccOptions& o) {
  const bool item = !l.itemClass.isEmpty();
  if (!l.person && !l.cus && !l.sup && !l.dept && !item) return true;
  // With a department or an item beside the customer the leaf still goes to AuxBalances, which
  // sums the customers away there; only the customer-only leaf can take its whole balance from
  // GL_accsum.
  if (l.cus && !l.dept && !item && !o.CtlStlCust()) return true;
  return l.sup && !l.dept && !item && !o.CtlStlProvid();
}

// One balance to carry: signed positive on the debit side, with its items.
struct Balance {
  Money amount, foreign;
  double quantity = 0;
  // These come from the balance rows of GL_accass. A balance read from GL_accsum leaves them
  // empty, and InItem then gives the in line no items either.
  QString dept, person, cus, sup, item, itemClass;
};

// The auxiliary balances of a leaf at month `month`, narrowed by the out
// side's items (a given item must match, an empty one only be present).
// Customers (suppliers) kept outside the ledger are summed over.
std::vector<Balance> AuxBalances(DbConnection& conn, const Leaf& l, const AccOptions& o,
                                 const TransferDef::CorrLine& side, int month) {
  // What a column does in the query: Absent demands NULL, Filter matches or demands a value and
  // groups by it, Summed sets no condition and lets the rows with different values fall together.
  enum Use { Absent, Filter, Summed };
  struct Shape {
    Use dept, person, cus, sup, item;
    const char* order;
  };
  const bool item = !l.itemClass.isEmpty();
  Shape s{};
  // The tests run from the narrowest combination to the single items, so their order matters: a
  // leaf with item and customer would lose its item if the plain customer test came first. Each
  // shape holds at least one Filter, and its order columns are among its Filter columns, as the
  // GROUP BY needs.
  if (l.person) {
    s = {Filter, Filter, Absent, Absent, Absent, "cdept_id, cperson_id"};
  } else if (item && l.cus) {
    s = o.CtlStlCust() ? Shape{Absent, Absent, Filter, Absent, Filter, "ccus_id, citem_id"}
                       : Shape{Absent, Absent, Summed, Absent, Filter, "citem_id"};
  } else if (item && l.sup) {
    s = o.CtlStlProvid() ? Shape{Absent, Absent, Absent, Filter, Filter, "csup_id, citem_id"}
                         : Shape{Absent, Absent, Absent, Summed, Filter, "citem_id"};
  } else if (item && l.dept) {
    s = {Filter, Absent, Absent, Absent, Filter, "cdept_id, citem_id"};
  } else if (l.cus && l.dept) {
    // With customers kept outside, department 01 with 100.00 for one customer and 200.00 for
    // another comes back as one balance of 300.00 for department 01, without a customer.
    s = o.CtlStlCust() ? Shape{Filter, Absent, Filter, Absent, Absent, "ccus_id, cdept_id"}
                       : Shape{Filter, Absent, Summed, Absent, Absent, "cdept_id"};
  } else if (l.sup && l.dept) {
    s = o.CtlStlProvid() ? Shape{Filter, Absent, Absent, Filter, Absent, "csup_id, cdept_id"}
                         : Shape{Filter, Absent, Absent, Summed, Absent, "cdept_id"};
  } else if (l.cus) {
    // No Summed variant is needed here or for the plain supplier below: AtAccountLevel has already
    // taken those leaves when the customers or suppliers are kept outside the ledger.
    s = {Absent, Absent, Filter, Absent, Absent, "ccus_id"};
  } else if (l.sup) {
    s = {Absent, Absent, Absent, Filter, Absent, "csup_id"};
  } else if (item) {
    s = {Absent, Absent, Absent, Absent, Filter, "citem_id"};
  } else {
    // Department alone is what remains, since a leaf without any auxiliary item never reaches this
    // function.
    s = {Filter, Absent, Absent, Absent, Absent, "cdept_id"};
  }

  QString where = QStringLiteral("iperiod = ? AND ccode = ?");
  QVariantList params{month, l.code};
  QStringList keys;  // the key columns selected and grouped by
  QStringList select;
  // Adds one column to the condition, the select list and, for Filter, the grouping keys.
  const auto use = [&](Use u, const char* column, const QString& value) {
    const QString col = QLatin1String(column);
    switch (u) {
      case Absent:
        where += QStringLiteral(" AND ") + col + QStringLiteral(" IS NULL");
        // The column is still selected under its own name, so the reading loop below can ask for
        // all five whatever the shape.
        select << QStringLiteral("NULL AS ") + col;
        return;
      case Summed:
        select << QStringLiteral("NULL AS ") + col;
        return;
      case Filter:
        if (value.isEmpty()) {
          where += QStringLiteral(" AND ") + col + QStringLiteral(" IS NOT NULL");
        } else {
          where += QStringLiteral(" AND ") + col + QStringLiteral(" = ?");
          // Values are bound by position, so each must be appended in the same step as its
          // question mark; the calls below may be reordered only as a whole.
          params << value;
        }
        select << col;
        keys << col;
        return;
    }
  };
  use(s.dept, "cdept_id", side.dept);
  use(s.person, "cperson_id", side.person);
  use(s.cus, "ccus_id", side.cus);
  use(s.sup, "csup_id", side.sup);
  use(s.item, "citem_id", side.item);
  if (s.item == Filter) {
    // The project class is always the leaf's own.
    where += QStringLiteral(" AND citem_class = ?");
    params << l.itemClass;
  } else {
    where += QStringLiteral(" AND citem_class IS NULL");
  }
  // Amounts sum as integers on either engine (past the range: DbIsOverflow).
  const QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) +
                      QStringLiteral(", %1 AS assme, %2 AS assme_f, SUM(%3) AS assne_s FROM GL_accass WHERE ")
                          .arg(conn.MoneySum(CodeRules::SignedSql(QStringLiteral("cendd_c"), QStringLiteral("me"))),
                               conn.MoneySum(CodeRules::SignedSql(QStringLiteral("cendd_c"), QStringLiteral("me_f"))),
                               CodeRules::SignedSql(QStringLiteral("cendd_c"), QStringLiteral("ne_s"))) +
                      where + QStringLiteral(" GROUP BY ") + keys.join(QStringLiteral(", ")) +
                      QStringLiteral(" ORDER BY ") + QLatin1String(s.order);
  std::vector<Balance> out;
  auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    Balance b;
    b.amount = Money::FromDb(rs->Fields(QStringLiteral("assme")));
    b.foreign = Money::FromDb(rs->Fields(QStringLiteral("assme_f")));
    b.quantity = rs->Dbl(QStringLiteral("assne_s"));
    b.dept = rs->Text(QStringLiteral("cdept_id"));
    b.person = rs->Text(QStringLiteral("cperson_id"));
    b.cus = rs->Text(QStringLiteral("ccus_id"));
    b.sup = rs->Text(QStringLiteral("csup_id"));
    b.item = rs->Text(QStringLiteral("citem_id"));
    if (!b.item.isEmpty()) b.itemClass = l.itemClass;
    out.push_back(b);
  }
  return out;
}

// State of one transfer's voucher while its rows are written.
struct TransferState {
  // Compared with exactly 1 in integer units. A row adds its coefficient once, at its first
  // balance, and a row without a balance adds nothing.
  qint64 total = 0;       // coefficients counted so far
  bool lastShare = false;  // the running total has reached exactly 1
  std::vector<qint64> above;  // coefficients of the transfer's rows before this one
};

// The in line's item: none when the balance has none, else the in
// definition's own when it names one, else the balance's.
QString InItem(const QString& balance, const QString& own) {
  // A balance of department 01 goes to 02 when the in definition names 02, and stays with 01 when
  // it names none. A department named in the definition is ignored when the balance has none.
  if (balance.isEmpty()) return {};
  return own.isEmpty() ? balance : own;
}

// An amount scaled by a coefficient, to the cent.
Money Share(Money full, qint64 k) {
  // The product of two 64-bit values can exceed 64 bits, hence the wider type until the range
  // check below.
  const __int128 num = static_cast<__int128>(full.Units()) * k;
  const __int128 den = static_cast<__int128>(kCoefficientOne) * 100;  // to whole cents
  // Rounds half away from zero on both signs. Integer division cuts toward zero, so a negative
  // value is turned positive first: 0.05 at 0.5 gives 0.03 and -0.05 gives -0.03.
  __int128 cents = (num < 0 ? -((-num + den / 2) / den) : (num + den / 2) / den);
  const __int128 units = cents * 100;
  if (units > INT64_MAX || units < INT64_MIN) throw std::range_error("金额超出范围");
  return Money::FromUnits(static_cast<qint64>(units));
}

double ShareQty(double full, qint64 k, int decimals) {
  return BillCells::RoundTo(full * (static_cast<double>(k) / kCoefficientOne), decimals);
}

}  // namespace

// Reads the text digit by digit into billionths, without passing through a double, so that
// coefficients such as 0.1, 0.2 and 0.7 add up to exactly 1. Reading stops at the first character
// that does not belong to the number, and an empty text gives 0.
qint64 CoefficientUnits(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) negative = t[i++] == QLatin1Char('-');
  __int128 whole = 0;
  qint64 frac = 0;
  int places = 0;
  for (; i < t.size() && t[i].isDigit(); ++i) {
    whole = whole * 10 + t[i].digitValue();
    if (whole > INT64_MAX / kCoefficientOne) throw std::range_error("系数超出范围");
  }
  if (i < t.size() && t[i] == QLatin1Char('.')) {
    for (++i; i < t.size() && t[i].isDigit(); ++i) {
      // Digits after the ninth decimal are read past and dropped, not rounded.
      if (places < 9) {
        frac = frac * 10 + t[i].digitValue();
        ++places;
      }
    }
  }
  // Fills up to nine decimals: "0.25" arrives as 25 with two places and becomes 250000000.
  for (; places < 9; ++places) frac *= 10;
  const qint64 units = static_cast<qint64>(whole) * kCoefficientOne + frac;
  return negative ? -units : units;
}

// The name serves twice: as the digest of a definition that has none, and as the business name
// handed to NewLine for each generated line.
QString CorrespondingKindName(LedgerEnv& env) {
  return env.Options().IndustryType() == 19 ? QStringLiteral("自动分摊管理费用") : QStringLiteral("对应结转");
}

std::vector<CorrListRow> CorrespondingList(LedgerEnv& env) {
  DbConnection& conn = env.Conn();
  QHash<QString, int> docs;
  // The attachment count is taken from the row with inid 1 alone and applied to each row of the
  // transfer; a transfer missing here gets 0.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ctran_id, idoc FROM GL_bautotran WHERE iType = ? AND inid = 1"), dbOpenSnapshot,
      {int(TransferDef::kCorresponding)});
  for (; !rs->Eof(); rs->MoveNext()) docs.insert(rs->Text(QStringLiteral("ctran_id")), int(rs->Int(QStringLiteral("idoc"))));

  const QString kind = CorrespondingKindName(env);
  std::vector<CorrListRow> out;
  for (const TransferDef::CorrDef& def : TransferDef::ReadCorresponding(conn)) {
    qint64 sum = 0;
    for (const TransferDef::CorrLine& in : def.ins) sum += CoefficientUnits(in.coefficient);
    // Judged over the whole definition before its rows are made, so they all carry the same
    // answer. A single in line is left out because it has no earlier share to subtract.
    const bool addsUp = def.ins.size() > 1 && sum == kCoefficientOne;
    for (const TransferDef::CorrLine& in : def.ins) {
      CorrListRow r;
      r.tranId = def.tranId;
      r.sign = def.sign;
      r.digest = def.digest.isEmpty() ? kind : def.digest;
      r.outCode = def.out.code;
      r.outName = env.GetKmName(def.out.code);
      r.outAux = TransferDef::CorrAuxText(env, def.out.code, def.out);
      r.inCode = in.code;
      r.inName = env.GetKmName(in.code);
      r.inAux = TransferDef::CorrAuxText(env, in.code, in);
      r.idoc = docs.value(def.tranId);
      r.coefficient = in.coefficient.isEmpty() ? QStringLiteral("1.00") : in.coefficient;
      // The complete out and in lines travel with the row, so generation can narrow balances and
      // redirect items without reading the definitions again.
      r.outItems = def.out;
      r.inItems = in;
      r.sharesAddUp = addsUp;
      out.push_back(r);
    }
  }
  return out;
}

// Each row carries the balances of its out account, scaled by its coefficient, to its in account.
// Rows of one transfer must stand together and in their order: a change of number resets the
// running shares, and the remainder of the last share depends on the rows above it.
QList<QList<GeneratedLine>> GenerateCorresponding(LedgerEnv& env, EngineReporter& reporter, int month,
                                                  const std::vector<CorrListRow>& rows, const QSet<QString>& marked) {
  DbConnection& conn = env.Conn();
  const AccOptions& opts = env.Options();
  const int qtyDecimals = std::clamp(opts.QuanDecDgt(), 0, 10);
  const QString business = CorrespondingKindName(env);
  QList<QList<GeneratedLine>> out;
  TransferState st;
  QString previous;
  for (const CorrListRow& r : rows) {
    const bool first = r.tranId != previous;
    previous = r.tranId;
    if (first) st = TransferState{};
    if (!marked.contains(r.tranId)) continue;
    // A transfer's lines make one voucher, whichever of its rows wrote them.
    if (out.isEmpty() || (!out.last().isEmpty() && out.last().first().coutno_id != r.tranId)) out.append(QList<GeneratedLine>{});
    const qint64 k = CoefficientUnits(r.coefficient);
    // Copied before this row's own coefficient is added, because the remainder must subtract the
    // earlier shares only.
    const std::vector<qint64> above = st.above;
    st.above.push_back(k);

    const QString structure = TransferDef::CheckDyKm(env, r.outCode, r.inCode);
    if (!structure.isEmpty() || r.outCode.isEmpty() || r.inCode.isEmpty()) {
      if (!structure.isEmpty()) reporter.Error(kCaption, structure);
      reporter.Error(kCaption, QStringLiteral("第") + r.tranId + QStringLiteral("号凭证定义不合法,不能执行结转"));
      // Leaves before the check for zero balances at the end of the loop, so a refused definition
      // is not also reported as having no balance.
      continue;
    }
    const std::vector<Leaf> outs = LeafRows(conn, r.outCode);
    const std::vector<Leaf> ins = LeafRows(conn, r.inCode);
    bool found = false;
    // The lambda below runs once for each balance, but the row's coefficient may enter the running
    // total only once.
    bool rowCounted = false;

    // Writes the out line and the in line of one balance, or neither.
    const auto pair = [&](const Leaf& o, const Leaf& n, const Balance& b) {
      // With 0.3, 0.3 and 0.4 the total stands at 0.3, then 0.6, and the third row finds 0.6 + 0.4
      // equal to 1, so it takes the remainder. All further balances of that row do the same,
      // because the flag stays set until the next transfer.
      if (r.sharesAddUp && !rowCounted && !st.lastShare) {
        if (st.total + k == kCoefficientOne) {
          st.lastShare = true;
        } else {
          st.total += k;
        }
      }
      rowCounted = true;
      const bool remainder = r.sharesAddUp && st.lastShare;
      // Signed on the out leaf's own side.
      const Money s = o.debit ? b.amount : -b.amount;
      const Money sf = o.debit ? b.foreign : -b.foreign;
      const double sq = o.debit ? b.quantity : -b.quantity;
      const auto scaled = [&](Money full) {
        if (!remainder) return Share(full, k);
        // Takes what the earlier rows left, so rounding loses no cent: 100.00 at 0.33333, 0.33333
        // and 0.33334 gives 33.33, 33.33 and then 100.00 - 66.66 = 33.34, where rounding the third
        // share by itself would give 33.33.
        Money v = full.Round(2);
        for (qint64 kj : above) v -= Share(full, kj);
        return v;
      };
      const auto scaledQty = [&](double full) {
        if (!remainder) return ShareQty(full, k, qtyDecimals);
        double v = BillCells::RoundTo(full, qtyDecimals);
        for (qint64 kj : above) v -= ShareQty(full, kj, qtyDecimals);
        // Rounded once more because subtracting doubles can leave a tiny binary residue.
        return BillCells::RoundTo(v, qtyDecimals);
      };
      // Computed once for both lines, which is what keeps the pair in balance.
      const Money amount = scaled(s);
      const auto line = [&](const Leaf& leaf, bool outLine) {
        GeneratedLine l = NewLine(business, r.tranId, r.sign, r.digest);
        l.idoc = r.idoc;
        l.ccode = leaf.code;
        l.cexch_name = leaf.currency;
        const TransferDef::CorrLine& own = r.inItems;
        l.cdept_id = outLine ? b.dept : InItem(b.dept, own.dept);
        l.cperson_id = outLine ? b.person : InItem(b.person, own.person);
        l.ccus_id = outLine ? b.cus : InItem(b.cus, own.cus);
        l.csup_id = outLine ? b.sup : InItem(b.sup, own.sup);
        l.citem_id = outLine ? b.item : InItem(b.item, own.item);
        l.citem_class = outLine ? b.itemClass : InItem(b.itemClass, own.itemClass);
        // The side follows the out leaf's direction on both lines.
        const bool onDebit = outLine != o.debit;
        // Currency and measure are judged on the line's own leaf, so the out line can carry a
        // foreign amount or quantity while the in line of the same pair has none. The side chosen
        // above follows the out leaf: a debit leaf is credited and its counterpart debited, a
        // credit leaf the reverse.
        const Money f = leaf.currency.isEmpty() ? Money() : scaled(sf);
        const double q = leaf.measure.isEmpty() ? 0.0 : scaledQty(sq);
        (onDebit ? l.md : l.mc) = amount;
        (onDebit ? l.md_f : l.mc_f) = f;
        (onDebit ? l.nd_s : l.nc_s) = q;
        if (!leaf.currency.isEmpty()) l.nfrat = LineRate(conn, opts, leaf.currency, month, amount, f);
        return l;
      };
      try {
        // Both lines are built and checked before either is appended; one line without the other
        // would leave the voucher out of balance.
        const GeneratedLine outLine = line(o, true);
        const GeneratedLine inLine = line(n, false);
        if (!Fits(outLine) || !Fits(inLine)) throw std::range_error("数据溢出");
        out.last() << outLine << inLine;
      } catch (const std::range_error&) {
        reporter.Error(kCaption, QStringLiteral("数据溢出"));
      }
    };

    // Leaves are matched by position, the first out leaf with the first in leaf and so on, so the
    // result depends on the order LeafRows returns. Leaves beyond the shorter list are not
    // carried.
    for (size_t i = 0; i < outs.size() && i < ins.size(); ++i) {
      const Leaf& o = outs[i];
      if (AtAccountLevel(o, opts)) {
        auto rs = conn.OpenRecordset(
            QStringLiteral("SELECT me, me_f, ne_s, cendd_c FROM GL_accsum WHERE ccode = ? AND iperiod = ?"),
            dbOpenSnapshot, {o.code, month});
        if (rs->Eof()) continue;
        const Money me = Money::FromDb(rs->Fields(QStringLiteral("me")));
        // The amount alone decides: a leaf at zero is passed over even when a foreign amount or a
        // quantity remains, and the auxiliary balances below are treated likewise.
        if (me.IsZero()) continue;
        // The account balance is unsigned with its direction; signed here
        // debit-positive like the auxiliary ones.
        const bool credit = rs->Text(QStringLiteral("cendd_c")) == QStringLiteral("贷");
        Balance b;
        b.amount = credit ? -me : me;
        const Money mf = Money::FromDb(rs->Fields(QStringLiteral("me_f")));
        b.foreign = credit ? -mf : mf;
        b.quantity = credit ? -rs->Dbl(QStringLiteral("ne_s")) : rs->Dbl(QStringLiteral("ne_s"));
        found = true;
        pair(o, ins[i], b);
      } else {
        std::vector<Balance> balances;
        try {
          balances = AuxBalances(conn, o, opts, r.outItems, month);
        } catch (const DbError& e) {
          // Balances summing past the range: the leaf's pairs are refused
          // as a pair that does not fit is.
          if (!DbIsOverflow(e)) throw;
          reporter.Error(kCaption, QStringLiteral("数据溢出"));
          // Keeps the message about zero balances from following the overflow message. The list of
          // balances is still empty here, so the loop below writes nothing.
          found = true;
        }
        for (const Balance& b : balances) {
          if (b.amount.IsZero()) continue;
          found = true;
          pair(o, ins[i], b);
        }
      }
    }
    // Only the first row reports, since the rows of a transfer share one out account and the
    // message would otherwise repeat for each in line.
    if (first && !found) {
      reporter.Info(QStringLiteral("提示信息"),
                    QStringLiteral("第") + r.tranId + QStringLiteral("号凭证余额均为零,不能生成凭证"));
    }
  }
  // A transfer without lines leaves its empty list for the next one to reuse, so at most the last
  // list can be empty.
  if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

bool WriteCorresponding(LedgerEnv& env, EngineReporter& reporter, int month, const std::vector<CorrListRow>& rows,
                        const QSet<QString>& marked, VouchTemp& table) {
  // Asked before the table is touched, so answering no leaves its earlier contents in place.
  if (!ConfirmUnposted(env.Conn(), reporter, month)) return false;
  table.Rebuild();
  // Tested after the rebuild, so the previous run's rows are not kept even when nothing is marked.
  if (marked.isEmpty()) {
    reporter.Info(kCaption, QStringLiteral("请选择要结转的凭证"));
    return false;
  }
  for (const QList<GeneratedLine>& voucher : GenerateCorresponding(env, reporter, month, rows, marked))
    AddVoucherChecked(table, reporter, voucher);
  // The answer rests on the rows that reached the table, not on the number of vouchers generated.
  if (table.RowCount() > 0) return true;
  reporter.Info(kCaption, QStringLiteral("没有生成转账凭证"));
  return false;
}

}  // namespace TransferGen
