// The digest summary; see Zyhz.h.
#include "posting/Zyhz.h"

#include <algorithm>
#include <cmath>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace Zyhz {

namespace {

// Turns typed conditions into a digest-grouped summary of one account's voucher lines. CheckInput
// resolves the boxes into a Cond, DigestSummary lets SQL group and sum the lines, and Total adds
// up the groups that were kept. SetClosing serves both groups and total: it nets opening and
// period as debit minus credit and puts the result on the account's own side, leaving the other
// side zero. With a credit nature, opening credit 100, period debit 30 and period credit 50, the
// net is -120 and qmD becomes 120. WithinBounds then filters on that side, so SetClosing has to
// run before it.
void SetClosing(const Cond& c, Row& r) {
  const Money net = r.qcJ - r.qcD + r.fsJ - r.fsD;
  r.qmJ = c.debitNature ? net : Money();
  r.qmD = c.debitNature ? Money() : -net;
}

}  // namespace

// Stops at the first box that fails. `refusal` may be null, and is left untouched when all boxes
// pass.
std::optional<Cond> CheckInput(LedgerEnv& env, const Input& in, Refusal* refusal) {
  const auto refuse = [&](const QString& message, const char* field, const QString& caption = {}) {
    if (refusal) *refusal = {message, QString::fromLatin1(field), caption};
    return std::nullopt;
  };
  Cond c;
  const QString account = in.account.trimmed();
  if (account.isEmpty()) return refuse(QStringLiteral("没有输入科目！"), "txtKm");
  c.code = env.FindKm(account, 2, false);
  if (c.code.isEmpty()) return refuse(QStringLiteral("科目输入非法！"), "txtKm");
  KmInfo km;
  env.GetKmInfo(c.code, km);
  c.debitNature = km.IsDebit;
  c.itemClass = km.ItemClass;
  // An item typed for an account without an item class is ignored, not refused; the department box
  // below is treated the same way when the account keeps no departments.
  if (!in.item.trimmed().isEmpty() && !c.itemClass.isEmpty()) {
    c.item = env.FindXm(c.itemClass, in.item.trimmed(), 0);
    if (c.item.isEmpty()) return refuse(QStringLiteral("项目非法！"), "txtXm");
  }
  if (km.IsDept && !in.dept.trimmed().isEmpty()) {
    c.dept = env.FindBm(in.dept.trimmed(), 0);
    if (c.dept.isEmpty()) return refuse(QStringLiteral("输入有误,请重输!"), "txtBm", QStringLiteral("提示信息"));
  }
  // The number at the start of the length box, rounded half to even.
  const QString lenText = in.zyLen.trimmed();
  int end = 0;
  while (end < lenText.size() && (lenText.at(end).isDigit() || lenText.at(end) == QLatin1Char('.'))) ++end;
  // Text after the number is ignored, so "8x" gives 8. No leading number, or one with two points,
  // converts to 0 and is refused below.
  const double len = lenText.left(end).toDouble();
  const int rounded = static_cast<int>(std::nearbyint(len));
  // Both values are tested: 30.4 would round to 30 but exceeds the limit as typed, while 0.5 is
  // positive but rounds to 0. 2.5 becomes 2 and 3.5 becomes 4.
  if (len <= 0 || len > 30 || rounded < 1) return refuse(QStringLiteral("摘要前位数应在(1-30)之间!"), "txtZyLen");
  c.zyLen = rounded;
  bool ok = true;
  if (!in.ye1.trimmed().isEmpty()) {
    c.ye1 = Money::Parse(in.ye1.trimmed(), &ok);
    if (!ok) return refuse(QStringLiteral("余额必须是数字！"), "txtYe1");
  }
  if (!in.ye2.trimmed().isEmpty()) {
    c.ye2 = Money::Parse(in.ye2.trimmed(), &ok);
    if (!ok) return refuse(QStringLiteral("余额必须是数字！"), "txtYe2");
    // Compared only when an upper bound was typed, since an empty box leaves ye2 at zero, meaning
    // no bound. A typed 0 under a lower bound of 100 is refused here.
    if (c.ye2 < c.ye1) return refuse(QStringLiteral("余额输入有误！"), "txtYe2");
  }
  c.m1 = in.m1;
  c.m2 = in.m2;
  return c;
}

// Bounds are inclusive. With only an upper bound, negative closings, which lie on the side
// opposite the account's nature, pass as well.
bool WithinBounds(const Cond& c, Money closing) {
  const int lo = c.ye1.Sign(), hi = c.ye2.Sign();
  if (lo < 0 || hi < 0) return false;
  if (lo > 0 && hi > 0) return c.ye1 <= closing && closing <= c.ye2;
  if (lo > 0) return closing >= c.ye1;
  if (hi > 0) return closing <= c.ye2;
  return true;
}

QList<Row> DigestSummary(DbConnection& conn, const Cond& c, Sort sort, const std::function<bool()>& stop) {
  const CodeRules::SqlPredicate account = CodeRules::CodeAndSubs(QStringLiteral("ccode"), c.code);
  QString where = account.text + QStringLiteral(" AND iperiod BETWEEN 0 AND ? AND (iflag IS NULL OR iflag = 2)");
  // Collects the department and item values in the order their conditions join `where`; the
  // placeholders are positional, so the two must grow together.
  QVariantList extra;
  if (!c.dept.isEmpty()) {
    const CodeRules::SqlPredicate dept = CodeRules::CodeAndSubs(QStringLiteral("cdept_id"), c.dept);
    where += QStringLiteral(" AND ") + dept.text;
    extra << dept.params;
  }
  if (!c.item.isEmpty()) {
    const CodeRules::SqlPredicate item = CodeRules::CodeAndSubs(QStringLiteral("citem_id"), c.item);
    where += QStringLiteral(" AND ") + item.text + QStringLiteral(" AND citem_class = ?");
    extra << item.params << c.itemClass;
  }
  // The digest group of every line, with its opening and period parts. Blanks
  // (half and full width) at the end of the cut are dropped: they cannot be
  // seen, and "付款 " beside "付款" would read as the same digest twice.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT dg, SUM(CASE WHEN iperiod < ? THEN md ELSE 0 END) AS qcj, "
                     "SUM(CASE WHEN iperiod < ? THEN mc ELSE 0 END) AS qcd, "
                     "SUM(CASE WHEN iperiod BETWEEN ? AND ? THEN md ELSE 0 END) AS fsj, "
                     "SUM(CASE WHEN iperiod BETWEEN ? AND ? THEN mc ELSE 0 END) AS fsd FROM "
                     "(SELECT rtrim(substr(COALESCE(cdigest, ''), 1, ?), ' \u3000') AS dg, iperiod, COALESCE(md, 0) AS md, "
                     "COALESCE(mc, 0) AS mc FROM GL_accvouch WHERE ") +
          where + QStringLiteral(") x GROUP BY dg ORDER BY dg"),
      dbOpenForwardOnly,
      QVariantList{c.m1, c.m1, c.m1, c.m2, c.m1, c.m2, c.zyLen} + account.params + QVariantList{c.m2} + extra);
  QList<Row> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    Row r;
    r.digest = rs->Text(QStringLiteral("dg"));
    r.qcJ = Money::FromDb(rs->Fields(QStringLiteral("qcj")));
    r.qcD = Money::FromDb(rs->Fields(QStringLiteral("qcd")));
    r.fsJ = Money::FromDb(rs->Fields(QStringLiteral("fsj")));
    r.fsD = Money::FromDb(rs->Fields(QStringLiteral("fsd")));
    SetClosing(c, r);
    if (WithinBounds(c, c.debitNature ? r.qmJ : r.qmD)) out << r;
    // Asked even after a group the bounds left out. The groups gathered so far are still sorted
    // and returned.
    if (stop && stop()) break;
  }
  // The query already orders by digest, so ByDigest needs no sort, and the stable sort keeps
  // digest order among equal closings.
  if (sort == Sort::ByClosingDebit)
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.qmJ < b.qmJ; });
  else if (sort == Sort::ByClosingCredit)
    std::stable_sort(out.begin(), out.end(), [](const Row& a, const Row& b) { return a.qmD < b.qmD; });
  return out;
}

// Sums only the rows passed in, so groups hidden by the bounds do not count. No rows give a zero
// total.
Row Total(const Cond& c, const QList<Row>& rows) {
  Row t;
  t.digest = QStringLiteral("合计");
  for (const Row& r : rows) {
    t.qcJ += r.qcJ;
    t.qcD += r.qcD;
    t.fsJ += r.fsJ;
    t.fsD += r.fsD;
  }
  SetClosing(c, t);
  return t;
}

}  // namespace Zyhz
