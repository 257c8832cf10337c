// The four partner views over the posted quarter: their columns (the
// table's own and the partner's class and district), their rows (the side's
// partners only), cbook set exactly on posted lines (the unposted sale's
// bookkeeper cleared beforehand to show it), and a grouped read
// over a view giving the class balances the balance table gives.
#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "partner/PartnerBalance.h"
#include "partner/PartnerViews.h"

namespace {

using partner::Side;

class PartnerViewsTest : public PartnerFixture {
 protected:
  QStringList Columns(const QString& select) {
    auto rs =
        conn().OpenRecordset(QStringLiteral("SELECT * FROM (") + select + QStringLiteral(") a WHERE 1 = 0"));
    QStringList out;
    for (int i = 0; i < rs->FieldCount(); ++i) out << rs->FieldName(i).toLower();
    return out;
  }
  QStringList TableColumns(const QString& table) {
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1 = 0"));
    QStringList out;
    for (int i = 0; i < rs->FieldCount(); ++i) out << rs->FieldName(i).toLower();
    return out;
  }
};

TEST_P(PartnerViewsTest, TheViewsAddTheClassDistrictAndPostedMark) {
  const QStringList extra = {"cdwccode", "cdwdcode"};
  EXPECT_EQ(partner::ApGlExtraColumns(), QStringList({"cDwCCode", "cDwDCode"}));
  for (Side side : {Side::Customer, Side::Supplier}) {
    EXPECT_EQ(Columns(partner::ApGlSum(side)), TableColumns(QStringLiteral("GL_accass")) + extra);
    EXPECT_EQ(Columns(partner::ApGlDetail(side)), TableColumns(QStringLiteral("GL_accvouch")) + extra);
  }
  // Customers' lines: three posted, one not; cbook marks the posted ones,
  // also where a line kept a bookkeeper it no longer has.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET cbook = '主管' WHERE ibook = 0"));
  auto rs = conn().OpenRecordset(QStringLiteral("SELECT ibook, cbook, cDwCCode, cDwDCode, ccus_id FROM (") +
                                 partner::ApGlDetail(Side::Customer) +
                                 QStringLiteral(") a ORDER BY ccus_id, iperiod, ino_id"));
  QStringList rows;
  for (; !rs->Eof(); rs->MoveNext())
    rows << QStringList{rs->Fields(0).toString(),
                        rs->Fields(1).isNull() ? QStringLiteral("null") : rs->Fields(1).toString(),
                        rs->Fields(2).toString(), rs->Fields(3).toString(), rs->Fields(4).toString()}
                .join(QLatin1Char(' '));
  EXPECT_EQ(rows,
            QStringList({"1 主管 01 01 001", "1 主管 01 01 001", "1 主管 02 02 002", "0 null 02 02 002"}));
}

TEST_P(PartnerViewsTest, AGroupedReadOverTheViewAgreesWithTheBalanceTable) {
  auto rs = conn().OpenRecordset(
      QStringLiteral("SELECT cDwCCode, SUM(CASE WHEN cendd_c = '贷' THEN -me ELSE me END) FROM (") +
      partner::ApGlSum(Side::Customer) +
      QStringLiteral(") a WHERE iperiod = 3 GROUP BY cDwCCode ORDER BY cDwCCode"));
  QStringList view;
  for (; !rs->Eof(); rs->MoveNext())
    view << rs->Fields(0).toString() + QLatin1Char(' ') + Money::FromDb(rs->Fields(1)).Format(2);
  partner::PartnerQuery q = Query(7, partner::Item::PartnerClass, partner::Item::Account);
  QStringList table;
  for (const auto& row : partner::LoadBalance(Env(), q, {.detailRows = false}))
    if (row.kind == basGrwl::AuxRowKind::Subtotal)
      table << row.keys[0] + QLatin1Char(' ') + row.amount.closing.Format(2);
  EXPECT_EQ(view, table);
  EXPECT_EQ(view, QStringList({"01 700.00", "02 500.00"}));
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerViewsTest, kTestEngines, TestEngineName);

}  // namespace
