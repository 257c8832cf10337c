// Selling-price cost-of-sales generation; see TransferGenSellPrice.h.
#include "periodend/TransferGenSellPrice.h"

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

namespace TransferGen {

namespace {

// Keys of an auxiliary balance; all empty at account level.
struct Keys {
  bool account = true;  // read GL_accsum, else GL_accass with the keys
  QString itemClass, item, dept;
};

// The value of one formula item of `code` over the run's months.
Money ItemValue(LedgerEnv& env, const QString& itemText, const QString& code, const Keys& k, int start, int end) {
  if (itemText.isEmpty()) return {};
  // Only the last four characters choose the figure, so 差异科目期初余额 is read as 期初余额; whose account it
  // is comes from the caller through `code`.
  const QString word = itemText.right(4);
  const bool debit = env.GetKmAttr(code, 7).toBool();
  QString where = QStringLiteral("ccode = ?");
  QVariantList params{code};
  if (!k.account) {
    // The balance of exactly these keys: a key not given is an empty column.
    const auto key = [&](const char* column, const QString& v) {
      where += QStringLiteral(" AND ") + QLatin1String(column) + (v.isEmpty() ? QStringLiteral(" IS NULL") : QStringLiteral(" = ?"));
      // Adds a value only where a placeholder was written, so that placeholders and parameters
      // stay in step.
      if (!v.isEmpty()) params << v;
    };
    key("citem_class", k.itemClass);
    key("citem_id", k.item);
    key("cdept_id", k.dept);
  }
  const QString table = k.account ? QStringLiteral("GL_accsum") : QStringLiteral("GL_accass");
  const QString own = debit ? QStringLiteral("'借'") : QStringLiteral("'贷'");
  QString value;
  bool net = false;  // 本期净额: the two sides' sums
  if (word == QStringLiteral("期初余额") || word == QStringLiteral("期末余额")) {
    const bool opening = word == QStringLiteral("期初余额");
    // A balance on the account's other side counts as negative: an opening credit of 30 on a debit
    // account gives -30.
    value = opening ? QStringLiteral("CASE WHEN cbegind_c = %1 THEN mb ELSE -mb END").arg(own)
                    : QStringLiteral("CASE WHEN cendd_c = %1 THEN me ELSE -me END").arg(own);
    where += QStringLiteral(" AND iperiod = ?");
    // For months 3 to 5 the opening balance is that of month 3 and the closing one that of month
    // 5, while the 本期 words below sum all three months.
    params << (opening ? start : end);
  } else {
    if (word == QStringLiteral("本期借方")) {
      value = QStringLiteral("md");
    } else if (word == QStringLiteral("本期贷方")) {
      value = QStringLiteral("mc");
    } else if (word == QStringLiteral("本期净额")) {
      net = true;
    } else {
      return {};
    }
    where += QStringLiteral(" AND iperiod BETWEEN ? AND ?");
    params << start << end;
  }
  // Sums of exact integers on either engine, past the range an overflow
  // (told as the run's 数据溢出). The net amount is the difference of the
  // two sides' sums, taken in Money: a row's own difference could pass the
  // range, which SQLite makes an approximate REAL without a word.
  DbConnection& conn = env.Conn();
  // A sum over no rows is NULL in SQL; COALESCE makes it 0, so an account without balances counts
  // as zero.
  const auto total = [&](const QString& v) {
    return QStringLiteral("COALESCE(") + conn.MoneySum(v) + QStringLiteral(", 0)");
  };
  const QString from = QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + where;
  if (!net)
    return Money::FromDb(conn.Scalar(QStringLiteral("SELECT ") + total(value) + from, params));
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ") + total(QStringLiteral("md")) + QStringLiteral(" AS d, ") +
                                   total(QStringLiteral("mc")) + QStringLiteral(" AS c") + from,
                               dbOpenSnapshot, params);
  const Money d = Money::FromDb(rs->Fields(QStringLiteral("d")));
  const Money c = Money::FromDb(rs->Fields(QStringLiteral("c")));
  // Signed by the account's own direction: debits of 500 and credits of 120 give 380 on a debit
  // account and -380 on a credit one.
  return debit ? d - c : c - d;
}

// The difference rate of a difference account over a stock account.
struct RateResult {
  QString diffCode, stockCode;  // the pair it was worked out for (account level)
  double rate = 0;
  Money values[4];
};

// The first two items are read from the difference account, the last two from the stock account,
// all with the same keys and months. The codes stay in the result so that the caller can tell
// whether it may be used again.
RateResult DifferenceRate(LedgerEnv& env, const SellPriceRun& run, const QString& diffCode, const QString& stockCode,
                          const Keys& k, int start, int end) {
  RateResult r;
  r.diffCode = diffCode;
  r.stockCode = stockCode;
  for (int i = 0; i < 4; ++i) r.values[i] = ItemValue(env, run.items[i], i < 2 ? diffCode : stockCode, k, start, end);
  const Money num = run.opUp == QStringLiteral("+") ? r.values[0] + r.values[1] : r.values[0] - r.values[1];
  // With -12 above and 80 below the rate is 0.15; with zero below it stays 0, and the base then
  // gets no difference.
  const Money den = run.opDown == QStringLiteral("+") ? r.values[2] + r.values[3] : r.values[2] - r.values[3];
  // The rate carries no sign: the difference takes the base balance's.
  if (!den.IsZero()) r.rate = BillCells::RoundTo(std::fabs(num.ToDouble() / den.ToDouble()), 6);
  return r;
}

// The parent of a code of grade g: its code of grade g - 1; a first-grade
// code stands for itself.
QString ParentOf(LedgerEnv& env, const SubtreeRow& row) {
  // Grade 1 has no parent. GradeLen counts from zero: a code of grade 3 is cut to GradeLen(1), the
  // length of a grade 2 code.
  if (row.grade <= 1) return row.code;
  return row.code.left(env.GradeLen(row.grade - 2));
}

QString Labelled(LedgerEnv& env, const QString& code) {
  return code.isEmpty() ? QString() : env.GetKmName(code) + QLatin1Char('(') + code + QLatin1Char(')');
}

}  // namespace

// Lists the cost leaves, each with the unit of the stock leaf at the same index. The roles must
// come as one stock account and then a cost account: a second stock account would stand where the
// cost is expected and leave the list empty.
std::vector<SellPriceListRow> SellPriceList(LedgerEnv& env) {
  DbConnection& conn = env.Conn();
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode, itrans FROM code WHERE itrans IN (2, 4) ORDER BY itrans, ccode"));
  QString stock, cost;
  if (rs->Eof() || rs->Int(QStringLiteral("itrans")) != TransferDef::kStock) return {};
  stock = rs->Text(QStringLiteral("ccode"));
  rs->MoveNext();
  if (rs->Eof() || rs->Int(QStringLiteral("itrans")) != TransferDef::kCost) return {};
  cost = rs->Text(QStringLiteral("ccode"));
  std::vector<SellPriceListRow> out;
  const std::vector<SubtreeRow> costs = LeafRows(conn, cost);
  const std::vector<SubtreeRow> stocks = LeafRows(conn, stock);
  for (size_t i = 0; i < costs.size(); ++i)
    out.push_back({costs[i].code, costs[i].name, i < stocks.size() ? stocks[i].measure : QString()});
  return out;
}

namespace {

// Does the work of SellPriceRunFor without catching overflows. It first settles the months and the
// definition, then finds the account of each role and checks that their subtrees match, then fills
// the heading texts, and last walks the leaves side by side to add the trial rows. Any step that
// fails leaves with nullopt, so a half-filled run is never returned.
std::optional<SellPriceRun> SellPriceRunForFigures(LedgerEnv& env, EngineReporter& reporter, int start, int end) {
  if (end < start) {
    reporter.Warning(kCaption, QStringLiteral("结束月份不能早于开始月份"));
    return std::nullopt;
  }
  DbConnection& conn = env.Conn();
  if (!ConfirmUnposted(conn, reporter, end)) return std::nullopt;
  const auto refuse = [&reporter](EngineReporter::Icon icon, const QString& text) {
    reporter.Show(icon, kCaption, text);
    return std::nullopt;
  };
  const auto info = EngineReporter::Icon::Information;
  const auto error = EngineReporter::Icon::Error;
  const TransferDef::SingleDef def = TransferDef::ReadSingle(conn, TransferDef::kSellingPrice);
  const QString what = QStringLiteral("没有定义售价(计划价)销售成本结转");
  if (!def.exists) return refuse(info, what);
  if (def.sign.isEmpty()) return refuse(info, what + QStringLiteral("的凭证类别"));
  if (def.formulaF.isEmpty()) return refuse(info, what + QStringLiteral("的差额计算方法"));
  if (def.text.isEmpty()) return refuse(info, what + QStringLiteral("差额率计算方法"));
  if (def.digest.isEmpty()) return refuse(info, what + QStringLiteral("的月末结转方法"));
  if (def.formula.isEmpty() || def.formulaS.isEmpty()) return refuse(info, what + QStringLiteral("的差额率计算公式"));

  SellPriceRun run;
  run.sign = def.sign;
  run.method = def.formulaF;
  run.rateMethod = def.text;
  run.monthEnd = def.digest;
  TransferDef::SplitSide(def.formula, run.items[0], run.opUp, run.items[1]);
  TransferDef::SplitSide(def.formulaS, run.items[2], run.opDown, run.items[3]);
  const bool sale = run.SalePrice();

  // The roles in turn: stock, revenue (售价法 only), cost, difference.
  QString stock, revenue, cost, diff;
  {
    // Ordered by role, so that the rows can be matched one by one against `wants` below. Role 3 is
    // left out unless the method is 售价法, since its row would otherwise stand where the cost is
    // expected.
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT ccode, itrans FROM code WHERE itrans BETWEEN 2 AND 6 AND itrans <> 5") +
        (sale ? QString() : QStringLiteral(" AND itrans <> 3")) + QStringLiteral(" ORDER BY itrans, ccode"));
    if (rs->Eof()) return refuse(info, QStringLiteral("售价(计划价)销售成本结转没定义,请执行定义"));
    struct Want {
      int role;
      QString* code;
      const char* missing;
    };
    std::vector<Want> wants{{TransferDef::kStock, &stock, "库存商品科目没定义,请执行定义"}};
    if (sale) wants.push_back({TransferDef::kRevenue, &revenue, "商品销售收入科目没定义,请执行定义"});
    wants.push_back({TransferDef::kCost, &cost, "商品销售成本科目没定义,请执行定义"});
    wants.push_back({TransferDef::kDifference, &diff, "差异科目没定义,请执行定义"});
    for (const Want& w : wants) {
      // The row must carry the wanted role: a missing account, but also a second one in the role
      // before, stops here with the message of the role now wanted.
      if (rs->Eof() || rs->Int(QStringLiteral("itrans")) != w.role) return refuse(info, QString::fromUtf8(w.missing));
      *w.code = rs->Text(QStringLiteral("ccode"));
      rs->MoveNext();
    }
  }
  // Each check gives its message or an empty string; the first message found is the one shown.
  // Revenue is compared only under 售价法, because it is empty otherwise.
  const auto differ = [&](bool same, const char* text) { return same ? QString::fromUtf8(text) : QString(); };
  for (const QString& m : {differ(sale && stock == revenue, "定义不正确,库存商品科目、商品销售收入科目不能相同"),
                           differ(stock == cost, "定义不正确,库存商品科目、商品销售成本科目不能相同"),
                           differ(stock == diff, "定义不正确,库存商品科目、差异科目不能相同"),
                           differ(sale && revenue == cost, "定义不正确,商品销售收入科目、商品销售成本科目不能相同"),
                           differ(sale && revenue == diff, "定义不正确,商品销售收入科目、差异科目不能相同"),
                           differ(cost == diff, "定义不正确,商品销售成本科目、差异科目不能相同")}) {
    if (!m.isEmpty()) return refuse(error, m);
  }
  {
    // Whole subtrees are counted, not leaves alone. The loop further down pairs leaves by index,
    // so subtrees of different size could put a cost leaf beside the stock leaf of another branch.
    std::vector<size_t> sizes{SubtreeRows(conn, stock, false).size(), SubtreeRows(conn, cost, false).size(),
                              SubtreeRows(conn, diff, false).size()};
    if (sale) sizes.push_back(SubtreeRows(conn, revenue, false).size());
    for (size_t n : sizes)
      if (n == 0) return refuse(error, QStringLiteral("科目为空"));
    for (size_t n : sizes) {
      if (n != sizes[0]) {
        return refuse(error, sale ? QStringLiteral("定义不正确,库存商品科目、商品销售收入科目、商品销售成本科目、差异科目的科目结构不同")
                                  : QStringLiteral("定义不正确,库存商品科目、商品销售成本科目、差异科目的科目结构不同"));
      }
    }
  }
  const QString position = TransferDef::SjXsCheck(env, sale, stock, revenue, cost, diff);
  if (!position.isEmpty()) return refuse(error, position);

  LedgerEnv::PzlbInfo pz;
  env.GetPzlbInfo(run.sign, pz);
  run.signText = QLatin1Char('(') + run.sign + QLatin1Char(')') + pz.TypeName;
  run.stockText = Labelled(env, stock);
  run.revenueText = sale ? Labelled(env, revenue) : QString();
  run.diffText = Labelled(env, diff);
  const auto side = [](const QString& a, const QString& op, const QString& b) {
    return b.isEmpty() ? a : a + op + b;
  };
  run.formulaText = QLatin1Char('(') + side(run.items[0], run.opUp, run.items[1]) + QStringLiteral(")/(") +
                    side(run.items[2], run.opDown, run.items[3]) + QLatin1Char(')');

  const std::vector<SubtreeRow> stocks = LeafRows(conn, stock);
  const std::vector<SubtreeRow> costs = LeafRows(conn, cost);
  const std::vector<SubtreeRow> diffs = LeafRows(conn, diff);
  const std::vector<SubtreeRow> revenues = sale ? LeafRows(conn, revenue) : std::vector<SubtreeRow>{};
  if (stocks.empty() || costs.empty() || diffs.empty() || (sale && revenues.empty())) {
    reporter.Info(kCaption, QStringLiteral("没有可生成的记录"));
    return std::nullopt;
  }

  // The pooled rate (综合差异率) comes from one account pair for several rows: the parents' pair for
  // plain leaves, the leaf pair's whole balance where departments or projects are kept. Otherwise
  // each row gets the rate of its own accounts and keys.
  const bool pooled = run.rateMethod == QStringLiteral("综合差异率");
  RateResult kept;
  for (size_t k = 0; k < costs.size() && k < stocks.size() && k < diffs.size() && (!sale || k < revenues.size());
       ++k) {
    const SubtreeRow& C = costs[k];
    const SubtreeRow& S = stocks[k];
    const SubtreeRow& D = diffs[k];
    // The base supplies the balance, its direction and the key columns to filter on; under 计划价法 it
    // is the cost leaf itself.
    const SubtreeRow& base = sale ? revenues[k] : C;
    SellTrialRow proto;
    proto.costCode = C.code;
    proto.costName = C.name;
    proto.costCurrency = C.currency;
    proto.unit = S.measure;
    proto.diffCode = D.code;
    proto.diffName = D.name;
    proto.diffCurrency = D.currency;
    proto.stockCode = S.code;
    proto.stockName = S.name;
    proto.stockCurrency = S.currency;
    // Applies the rate to the signed base. With a base of 1000.00 and a rate of 0.123456 the
    // difference is 123.46; 月末结转成本 then takes the cost as 876.54, by subtraction and not by a
    // rounding of its own, so that cost and difference add up to the base exactly.
    const auto finish = [&run](SellTrialRow& r, const RateResult& rr, Money signedBase) {
      r.rate = rr.rate;
      for (int i = 0; i < 4; ++i) r.values[i] = rr.values[i];
      r.base = signedBase;
      r.diff = signedBase.Mul(rr.rate, 2);
      r.cost = run.Carries() ? signedBase - r.diff : r.diff;
      run.rows.push_back(r);
    };
    // True when a balance lies on the base account's normal side; a balance on the other side
    // enters the run as negative.
    const auto onOwnSide = [&base](const QString& dir) {
      return (dir == QStringLiteral("借") && base.debit) || (dir == QStringLiteral("贷") && !base.debit);
    };

    if (!C.dept && !C.item) {
      auto rs = conn.OpenRecordset(
          QStringLiteral("SELECT cendd_c, me, nc_s FROM GL_accsum WHERE ccode = ? AND iperiod = ?"), dbOpenSnapshot,
          {base.code, end});
      if (rs->Eof()) continue;
      const Money me = Money::FromDb(rs->Fields(QStringLiteral("me")));
      if (me.IsZero()) continue;
      const QString d = pooled ? ParentOf(env, D) : D.code;
      const QString s = pooled ? ParentOf(env, S) : S.code;
      // Leaves come in code order, so siblings follow each other: with three of them under one
      // pair of parents the pooled rate is worked out once and used three times.
      if (d != kept.diffCode || s != kept.stockCode) kept = DifferenceRate(env, run, d, s, Keys{}, start, end);
      SellTrialRow r = proto;
      // The end month's credit quantity alone, as the account row holds it.
      if (sale) r.quantity = rs->Dbl(QStringLiteral("nc_s"));
      finish(r, kept, onOwnSide(rs->Text(QStringLiteral("cendd_c"))) ? me : -me);
      continue;
    }

    QString where = QStringLiteral("ccode = ? AND iperiod BETWEEN ? AND ?");
    // The first two values belong to the placeholders in the SELECT list, which stand ahead of the
    // WHERE ones. Only 售价法 reads from the start month, for its quantity; 计划价法 needs the end month
    // alone.
    QVariantList params{end, end, base.code, sale ? start : end, end};
    where += base.dept ? QStringLiteral(" AND cdept_id IS NOT NULL") : QStringLiteral(" AND cdept_id IS NULL");
    where += base.item && !base.itemClass.isEmpty()
                 ? QStringLiteral(" AND citem_id IS NOT NULL AND citem_class IS NOT NULL")
                 : QStringLiteral(" AND citem_id IS NULL AND citem_class IS NULL");
    where += QStringLiteral(" AND ccus_id IS NULL AND csup_id IS NULL AND cperson_id IS NULL AND me <> 0");
    // One row per department and project. The CASE columns take side and balance from the end
    // month only: rows of earlier months add '' and 0, and serve the quantity sum alone.
    auto rs = conn.OpenRecordset(
        QStringLiteral("SELECT cdept_id, citem_class, citem_id, "
                       "MAX(CASE WHEN iperiod = ? THEN cendd_c ELSE '' END) AS lcendd_c, ") +
            conn.MoneySum(QStringLiteral("CASE WHEN iperiod = ? THEN me ELSE 0 END")) +
            QStringLiteral(" AS lme, SUM(nc_s) AS sumnc FROM GL_accass WHERE ") +
            where +
            QStringLiteral(" GROUP BY ccode, cdept_id, citem_id, citem_class "
                           "ORDER BY COALESCE(cdept_id, ''), COALESCE(citem_id, '')"),
        dbOpenSnapshot, params);
    RateResult leafRate;
    if (pooled && !rs->Eof()) leafRate = DifferenceRate(env, run, D.code, S.code, Keys{}, start, end);
    for (; !rs->Eof(); rs->MoveNext()) {
      // The department and project columns are shown when a row needs them.
      run.anyDept = run.anyDept || C.dept;
      run.anyItem = run.anyItem || C.item;
      SellTrialRow r = proto;
      r.dept = rs->Text(QStringLiteral("cdept_id"));
      r.item = rs->Text(QStringLiteral("citem_id"));
      r.itemClass = rs->Text(QStringLiteral("citem_class"));
      BmInfo bm;
      if (!r.dept.isEmpty() && env.GetBmInfo(r.dept, bm)) r.deptName = bm.DeptName;
      XmInfo xm;
      if (!r.item.isEmpty() && env.GetXmInfo(r.itemClass, r.item, xm)) r.itemName = xm.ItemName;
      if (!pooled) leafRate = DifferenceRate(env, run, D.code, S.code, Keys{false, r.itemClass, r.item, r.dept}, start, end);
      if (sale) r.quantity = rs->Dbl(QStringLiteral("sumnc"));
      const Money lme = Money::FromDb(rs->Fields(QStringLiteral("lme")));
      // A group with rows in earlier months only has no side and a balance of 0; it stays in the
      // trial table, but SellPriceLines makes no lines of it.
      finish(r, leafRate, onOwnSide(rs->Text(QStringLiteral("lcendd_c"))) ? lme : -lme);
    }
  }
  return run;
}

}  // namespace

std::optional<SellPriceRun> SellPriceRunFor(LedgerEnv& env, EngineReporter& reporter, int start, int end) {
  try {
    return SellPriceRunForFigures(env, reporter, start, end);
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

// Makes one voucher of all rows. A row with base 1000.00 and difference 123.46 gives, under
// 月末结转成本, debits of 876.54 and 123.46 and a credit of 1000.00; under 月末调整成本 a debit and a credit
// of 123.46 each. Either way every row balances by itself.
QList<GeneratedLine> SellPriceLines(const SellPriceRun& run, const QString& digest, int quantityDecimals) {
  const int places = std::clamp(quantityDecimals, 0, 9);
  QList<GeneratedLine> out;
  for (const SellTrialRow& r : run.rows) {
    const double qty = BillCells::RoundTo(r.quantity.value_or(0), places);
    // The side comes from the caller and not from the sign, so a negative amount stays on its side
    // as a red entry. The quantity follows the amount to the same side.
    const auto add = [&](const QString& code, const QString& currency, Money amount, bool debit) {
      GeneratedLine l = NewLine(run.method + QStringLiteral("销售成本"), QStringLiteral("0001"), run.sign, digest);
      l.ccode = code;
      l.cexch_name = currency;
      l.cdept_id = r.dept;
      l.citem_id = r.item;
      l.citem_class = r.itemClass;
      (debit ? l.md : l.mc) = amount;
      (debit ? l.nd_s : l.nc_s) = qty;
      out << l;
    };
    if (!run.Carries()) {
      if (r.diff.IsZero()) continue;
      add(r.diffCode, r.diffCurrency, r.diff, true);
      add(r.costCode, r.costCurrency, r.diff, false);
      continue;
    }
    if (r.base.IsZero()) continue;
    // Zero parts are dropped; the remaining one then equals the base, so the voucher still
    // balances.
    if (!r.cost.IsZero()) add(r.costCode, r.costCurrency, r.cost, true);
    if (!r.diff.IsZero()) add(r.diffCode, r.diffCurrency, r.diff, true);
    add(r.stockCode, r.stockCurrency, r.base, false);
  }
  return out;
}

}  // namespace TransferGen
