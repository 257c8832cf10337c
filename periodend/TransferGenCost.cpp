// Cost-of-sales generation; see TransferGenCost.h.
#include "periodend/TransferGenCost.h"

#include <cmath>

#include <stdexcept>

#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "periodend/TransferDefChecks.h"
#include "periodend/TransferDefStore.h"
#include "periodend/TransferGen.h"
#include "periodend/TransferGenLine.h"
#include "periodend/TransferGenSubtree.h"
#include "voucher/BillCells.h"
#include "voucher/ExchRates.h"

namespace TransferGen {

namespace {

// A quantity summed from stored figures, with the binary noise of the sum
// cleared: 0.1 and 0.2 sold are 0.3, not a hair more than a stock of 0.3.
double Quantity(double summed) { return std::round(summed * 1e9) / 1e9; }

// The closing stock of a balance row: quantity, amount and foreign amount,
// signed debit-positive.
struct Stock {
  double qty = 0;
  Money amount, foreign;
};

// The direction word decides the sign: a 贷 row of 5 pieces and 100.00 answers -5 and -100.00,
// while a row with any other word keeps its figures as stored. Quantity, amount and foreign amount
// must flip together, since the run later divides one by the other and compares the quantity with
// what was sold.
Stock StockOf(const DbRecordset& rs) {
  const bool credit = rs.Text(QStringLiteral("cendd_c")) == QStringLiteral("贷");
  Stock s;
  s.qty = Quantity(rs.Dbl(QStringLiteral("ne_s")));
  s.amount = Money::FromDb(rs.Fields(QStringLiteral("me")));
  s.foreign = Money::FromDb(rs.Fields(QStringLiteral("me_f")));
  if (credit) {
    s.qty = -s.qty;
    s.amount = -s.amount;
    s.foreign = -s.foreign;
  }
  return s;
}

// A number as the over-sale question writes it.
QString Plain(double v) { return QString::number(v, 'g', 15); }

// "= ?" for a key, "IS NULL" for none.
void KeyCondition(QString& where, QVariantList& params, const char* column, const QString& value) {
  where += QStringLiteral(" AND ") + QLatin1String(column);
  // An SQL comparison with NULL is never true, so a missing key bound to "= ?" would find no row.
  // The value is appended only along with its placeholder, which keeps the parameters in the order
  // of the conditions.
  if (value.isEmpty()) {
    where += QStringLiteral(" IS NULL");
  } else {
    where += QStringLiteral(" = ?");
    params << value;
  }
}

}  // namespace

CostList CostOfSalesList(LedgerEnv& env) {
  CostList list;
  DbConnection& conn = env.Conn();
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, itrans FROM code WHERE itrans BETWEEN 2 AND 4 ORDER BY itrans, ccode"));
  QString* roles[3] = {&list.stock, &list.revenue, &list.cost};
  // Each role must turn up exactly on its pass. Rows with roles 2, 3, 4 fill stock, revenue and
  // cost; with 2, 2, 3 the second pass expects 3, finds 2 and answers an empty list, as a missing
  // role does.
  for (int role = 2; role <= 4; ++role, rs->MoveNext()) {
    if (rs->Eof() || rs->Int(QStringLiteral("itrans")) != role) return CostList{};
    *roles[role - 2] = rs->Text(QStringLiteral("ccode"));
  }
  const std::vector<SubtreeRow> cost = LeafRows(conn, list.cost);
  const std::vector<SubtreeRow> stock = LeafRows(conn, list.stock);
  // Cost and stock leaves are paired by position, not by code, so the result rests on the order in
  // which LeafRows answers them. With three cost leaves and two stock leaves the third row still
  // appears, its unit and currency blank.
  for (size_t i = 0; i < cost.size(); ++i) {
    CostListRow r;
    r.code = cost[i].code;
    r.name = cost[i].name;
    r.dept = cost[i].dept;
    // An item flag without a project class counts as no item, since the balances are looked up by
    // class and project together.
    r.item = cost[i].item && !cost[i].itemClass.isEmpty();
    if (i < stock.size()) {
      r.unit = stock[i].measure;
      r.currency = stock[i].currency;
    }
    list.rows.push_back(r);
  }
  return list;
}

namespace {

// Works out the overview and lets overflow errors pass up to CostOfSalesRun, which turns them into
// a message. An empty answer means that a message was already shown or a question was answered No,
// so the caller need not report anything more.
std::optional<CostOverview> CostOfSalesRunFigures(LedgerEnv& env, EngineReporter& reporter, int start, int end,
                                           const CostList& list) {
  if (end < start) {
    reporter.Warning(kCaption, QStringLiteral("结束月份不能早于开始月份"));
    return std::nullopt;
  }
  DbConnection& conn = env.Conn();
  if (!ConfirmUnposted(conn, reporter, end)) return std::nullopt;
  const QString& S = list.stock;
  const QString& R = list.revenue;
  const QString& C = list.cost;
  QString refusal;
  // Equal accounts get their own wording first; XsCheck sees only three different accounts.
  if (S == R) {
    refusal = QStringLiteral("定义不正确,库存商品科目、商品销售收入科目不能相同");
  } else if (S == C) {
    refusal = QStringLiteral("定义不正确,库存商品科目、商品销售成本科目不能相同");
  } else if (R == C) {
    refusal = QStringLiteral("定义不正确,商品销售收入科目、商品销售成本科目不能相同");
  } else {
    refusal = TransferDef::XsCheck(env, S, R, C);
  }
  if (!refusal.isEmpty()) {
    reporter.Error(kCaption, refusal);
    return std::nullopt;
  }
  const TransferDef::SingleDef def = TransferDef::ReadSingle(conn, TransferDef::kCostOfSales);
  if (!def.exists) {
    reporter.Warning(kCaption, QStringLiteral("没定义销售成本结转"));
    return std::nullopt;
  }
  // A blank rule carries what was sold; a blank flag carries stock below zero.
  const bool byStock = def.text == QStringLiteral("库存");
  // The digest field of this definition serves as a yes/no flag, not as voucher text: only 否 stops
  // the carrying of stock at or below zero, and any other content allows it.
  const bool carryNegative = def.digest != QStringLiteral("否");

  CostOverview ov;
  ov.sign = def.sign;
  LedgerEnv::PzlbInfo pz;
  if (env.GetPzlbInfo(def.sign, pz)) ov.signName = pz.TypeName;
  ov.stockCode = S;
  ov.stockName = env.GetKmName(S);
  ov.revenueCode = R;
  ov.revenueName = env.GetKmName(R);

  // Stock and revenue leaves are read afresh here, while the cost leaves come from the caller's
  // list. The pairing by index below therefore holds only as long as the accounts have not changed
  // since CostOfSalesList built that list.
  const std::vector<SubtreeRow> stocks = LeafRows(conn, S);
  const std::vector<SubtreeRow> revenues = LeafRows(conn, R);
  if (stocks.empty() || revenues.empty() || list.rows.empty()) {
    reporter.Info(kCaption, QStringLiteral("没有可生成的记录"));
    return std::nullopt;
  }
  const int priceDecimals = std::clamp(env.Options().PriceDecDgt(), 0, 10);
  const bool fixedRates = env.Options().XchgRateStl();

  // Row i of each of the three lists forms one triple. The loop ends with the shortest list, so
  // with 5 cost, 5 stock and 4 revenue leaves the fifth cost leaf gets no overview row.
  for (size_t i = 0; i < list.rows.size() && i < stocks.size() && i < revenues.size(); ++i) {
    const CostListRow& cost = list.rows[i];
    const SubtreeRow& K = stocks[i];
    const SubtreeRow& Rv = revenues[i];

    // What was sold, and the closing stock, per group (one group on the
    // plain path).
    struct Group {
      QString dept, item, itemClass;
      double sold = 0;
      Money soldAmount;
    };
    std::vector<Group> groups;
    // The cost leaf alone decides whether the triple is worked out by department and project; the
    // flags of the revenue leaf only shape the query for what was sold.
    const bool aux = cost.dept || cost.item;
    if (!aux) {
      // COALESCE turns the sums over no rows into 0, so the plain path yields exactly one group
      // even when nothing was sold in the range.
      Group g;
      // The amount sums as an integer on either engine (past the range:
      // DbIsOverflow, told as 数据溢出).
      auto rs = conn.OpenRecordset(QStringLiteral("SELECT COALESCE(SUM(nc_s), 0) AS sl, COALESCE(") +
                                       conn.MoneySum(QStringLiteral("mc")) +
                                       QStringLiteral(", 0) AS je FROM GL_accsum WHERE ccode = ? AND iperiod "
                                                      "BETWEEN ? AND ?"),
                                   dbOpenSnapshot, {Rv.code, start, end});
      g.sold = Quantity(rs->Dbl(QStringLiteral("sl")));
      g.soldAmount = Money::FromDb(rs->Fields(QStringLiteral("je")));
      groups.push_back(g);
    } else {
      ov.anyDept = ov.anyDept || cost.dept;
      ov.anyItem = ov.anyItem || cost.item;
      const bool revItem = Rv.item && !Rv.itemClass.isEmpty();
      // Only balances without customer, supplier and person are taken, and department and project
      // must be filled or NULL just as the revenue leaf keeps them. The placeholders stand in the
      // order code, start, end, then the class if there is one.
      QString where = QStringLiteral("ccode = ? AND iperiod BETWEEN ? AND ? AND ccus_id IS NULL AND csup_id IS NULL "
                                     "AND cperson_id IS NULL");
      QVariantList params{Rv.code, start, end};
      where += Rv.dept ? QStringLiteral(" AND cdept_id IS NOT NULL") : QStringLiteral(" AND cdept_id IS NULL");
      if (revItem) {
        where += QStringLiteral(" AND citem_id IS NOT NULL AND citem_class = ?");
        params << Rv.itemClass;
      } else {
        where += QStringLiteral(" AND citem_id IS NULL AND citem_class IS NULL");
      }
      auto rs = conn.OpenRecordset(
          QStringLiteral("SELECT cdept_id, citem_id, citem_class, SUM(nc_s) AS sl, ") +
              conn.MoneySum(QStringLiteral("mc")) + QStringLiteral(" AS je FROM GL_accass WHERE ") +
              where +
              QStringLiteral(" GROUP BY cdept_id, citem_id, citem_class ORDER BY COALESCE(cdept_id, ''), "
                             "COALESCE(citem_id, ''), COALESCE(citem_class, '')"),
          dbOpenSnapshot, params);
      // The keys of a revenue group are also the keys used to find its stock below. A stock
      // balance for which nothing was recorded on the revenue side in the range forms no group and
      // so gets no row.
      for (; !rs->Eof(); rs->MoveNext()) {
        Group g;
        g.dept = rs->Text(QStringLiteral("cdept_id"));
        g.item = rs->Text(QStringLiteral("citem_id"));
        g.itemClass = rs->Text(QStringLiteral("citem_class"));
        g.sold = Quantity(rs->Dbl(QStringLiteral("sl")));
        g.soldAmount = Money::FromDb(rs->Fields(QStringLiteral("je")));
        groups.push_back(g);
      }
    }

    for (const Group& g : groups) {
      // The stock of the end month, of the group's own keys.
      std::unique_ptr<DbRecordset> rs;
      if (!aux) {
        rs = conn.OpenRecordset(
            QStringLiteral("SELECT cendd_c, me, me_f, ne_s FROM GL_accsum WHERE ccode = ? AND iperiod = ?"),
            dbOpenSnapshot, {K.code, end});
      } else {
        QString where = QStringLiteral("ccode = ? AND iperiod = ?");
        QVariantList params{K.code, end};
        // All three keys are always constrained, a blank one by IS NULL. Left out, a blank
        // department would match the stock rows of every department.
        KeyCondition(where, params, "citem_class", g.itemClass);
        KeyCondition(where, params, "citem_id", g.item);
        KeyCondition(where, params, "cdept_id", g.dept);
        rs = conn.OpenRecordset(QStringLiteral("SELECT cendd_c, me, me_f, ne_s FROM GL_accass WHERE ") + where +
                                    QStringLiteral(" ORDER BY i_id"),
                                dbOpenSnapshot, params);
      }
      // Without a balance row in the end month there is neither a quantity nor a price to carry
      // at, so the group is dropped before the over-sale question. Only the first row found is
      // read.
      if (rs->Eof()) continue;
      const Stock st = StockOf(*rs);

      const bool overSold = g.sold > st.qty;
      // This must stay in step with notCarried below: a row that will not be carried anyway raises
      // no question. With the 库存 rule, the flag 否, a stock of -2 and 5 sold, the user is not asked
      // and the row is marked as not carried.
      const bool skipQuestion = byStock && !carryNegative && st.qty <= 0;
      if (overSold && !skipQuestion) {
        QString q;
        if (cost.dept) {
          BmInfo bm;
          env.GetBmInfo(g.dept, bm);
          q += QStringLiteral("部门：") + bm.DeptName + QLatin1Char('(') + g.dept + QStringLiteral(")\r");
        }
        if (cost.item) {
          XmInfo xm;
          if (!g.item.isEmpty()) env.GetXmInfo(g.itemClass, g.item, xm);
          q += QStringLiteral("项目：") + xm.ItemName + QLatin1Char('(') + g.item + QStringLiteral(")\r");
        }
        q += QStringLiteral("收入科目(") + Rv.code + QStringLiteral(")贷方数量(") + Plain(g.sold) +
             QStringLiteral(") > 库存科目(") + K.code + QStringLiteral(")期末数量余额(") + Plain(st.qty) +
             QStringLiteral(")\n是否继续结转?");
        // One No discards the rows already gathered for earlier leaves too, so a partly computed
        // overview never reaches the caller.
        if (!reporter.Ask(kCaption, q)) return std::nullopt;
      }

      CostOverviewRow row;
      row.costCode = cost.code;
      row.costName = cost.name;
      row.unit = cost.unit;
      row.stockCode = K.code;
      row.stockName = K.name;
      row.stockCurrency = cost.currency;
      row.sold = g.sold;
      row.soldAmount = g.soldAmount;
      row.stockQty = st.qty;
      row.stockAmount = st.amount;
      if (aux) {
        row.dept = g.dept;
        BmInfo bm;
        if (!g.dept.isEmpty() && env.GetBmInfo(g.dept, bm)) row.deptName = bm.DeptName;
        if (!g.item.isEmpty() && !g.itemClass.isEmpty()) {
          row.item = g.item;
          row.itemClass = g.itemClass;
          XmInfo xm;
          if (env.GetXmInfo(g.itemClass, g.item, xm)) row.itemName = xm.ItemName;
        }
      }
      // With 10 sold and a stock of 8, the 库存 rule carries 8 and any other rule carries 10. If the
      // stock is -2 the 库存 rule carries -2, which makes the amount negative as well.
      row.carryQty = byStock && overSold ? st.qty : g.sold;

      // The unit price is rounded before it is multiplied; a foreign
      // amount is rounded to the cent before it is converted.
      const Money priced = K.currency.isEmpty() ? st.amount : st.foreign;
      // Because of fabs the price is never negative, so the sign of the amount comes from the
      // carried quantity alone. A stock of 3 worth 100.00 with two price decimals gives 33.33, and
      // carrying all 3 gives 99.99, leaving 0.01 in stock. A stock quantity of 0 leaves the price
      // unset and the carried amount 0.
      if (st.qty != 0) row.price = BillCells::RoundTo(std::fabs(priced.ToDouble() / st.qty), priceDecimals);
      const Money carried = Money::FromDouble(row.carryQty * row.price.value_or(0), 2);
      if (K.currency.isEmpty()) {
        row.amount = carried;
      } else {
        // For stock kept in a currency the price came from the foreign balance, so the carried
        // figure is foreign too and needs a rate to become a home amount.
        ov.anyForeign = true;
        row.stockCurrency = K.currency;
        BillCells::ExchRule rule;
        ExchRates::Info(conn, K.currency, rule);
        row.rateDecimals = rule.RateDecDgt;
        const double rate =
            fixedRates ? ExchRates::Rate(conn, K.currency, ExchRates::ByPeriod, {}, start)
                       : ExchRates::Rate(conn, K.currency, ExchRates::ByDate, env.Periods().PeriodDate(start - 1, 1), 0);
        row.rate = BillCells::RoundTo(rate, rule.RateDecDgt);
        row.foreign = carried;
        // The currency's rule picks the direction: 100.00 at a rate of 8 becomes 800.00 when
        // multiplying and 12.50 when dividing. A rate of 0 leaves the amount unset, so the row is
        // shown but CostOfSalesLines writes nothing for it.
        if (row.rate != 0) row.amount = rule.CalcByMul ? carried.Mul(row.rate, 2) : carried.Div(row.rate, 2);
      }
      // The row still enters the overview, with its computed amount, so that it can be shown;
      // CostOfSalesLines is what leaves it out of the voucher.
      row.notCarried = !carryNegative && st.qty <= 0 && byStock && overSold;
      ov.rows.push_back(row);
    }
  }
  return ov;
}

}  // namespace

std::optional<CostOverview> CostOfSalesRun(LedgerEnv& env, EngineReporter& reporter, int start, int end,
                                           const CostList& list) {
  try {
    // The figures are built completely before anything is answered, so an overflow in a late leaf
    // loses the whole overview. Database errors other than an overflow go on to the caller.
    return CostOfSalesRunFigures(env, reporter, start, end, list);
  } catch (const std::range_error&) {
    // A figure beyond what an amount can hold: reported, never wrapped.
    reporter.Error(kCaption, QStringLiteral("数据溢出"));
    return std::nullopt;
  } catch (const DbError& e) {
    // So is a sum of the balances past the range, on either engine.
    if (!DbIsOverflow(e)) throw;
    reporter.Error(kCaption, QStringLiteral("数据溢出"));
    return std::nullopt;
  }
}

// The method word goes between the months and the fixed ending: "1月", "3月" and "售价法" give
// "1月至3月售价法销售成本结转". For one month the end text is ignored.
QString CostDigest(const QString& startText, const QString& endText, bool oneMonth, const QString& words) {
  const QString tail = words + QStringLiteral("销售成本结转");
  return oneMonth ? startText + tail : startText + QStringLiteral("至") + endText + tail;
}

QList<GeneratedLine> CostOfSalesLines(const CostOverview& ov, const QString& digest) {
  QList<GeneratedLine> out;
  for (const CostOverviewRow& r : ov.rows) {
    // An unset amount counts as zero and is skipped with the other zero rows. A negative amount
    // passes and is posted with its sign on the same sides.
    const Money amount = r.amount.value_or(Money()).Round(2);
    if (amount.IsZero() || r.notCarried) continue;
    GeneratedLine l = NewLine(QStringLiteral("销售成本"), QStringLiteral("0001"), ov.sign, digest);
    l.cdept_id = r.dept;
    l.citem_id = r.item;
    l.citem_class = r.itemClass;
    l.cexch_name = r.stockCurrency;
    // Both halves are copied from one line, so they share department, project, currency and
    // digest. Keys set after this copy would reach only one of them.
    GeneratedLine stock = l;
    stock.ccode = r.stockCode;
    stock.mc = amount;
    stock.mc_f = r.foreign.value_or(Money()).Round(2);
    stock.nfrat = r.rate;
    stock.nc_s = r.carryQty;
    GeneratedLine cost = l;
    cost.ccode = r.costCode;
    cost.md = amount;
    // The cost line repeats the stock line's foreign amount and rate only for stock kept in a
    // currency.
    if (!r.stockCurrency.isEmpty()) {
      cost.md_f = stock.mc_f;
      cost.nfrat = r.rate;
    }
    cost.nd_s = r.carryQty;
    // Both lines carry the same amount, which keeps the voucher balanced row by row; stock comes
    // before cost.
    out << stock << cost;
  }
  return out;
}

}  // namespace TransferGen
