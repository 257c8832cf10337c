// The partner views as statements; see PartnerViews.h.
#include "partner/PartnerViews.h"

#include "outside/AccSchema.h"

namespace partner {

namespace {

// The partner's archive joined on the row's partner column.
QString PartnerJoin(Side side) {
  return side == Side::Customer ? QStringLiteral(" LEFT JOIN Customer dw ON dw.cCusCode = t.ccus_id")
                                : QStringLiteral(" LEFT JOIN Vendor dw ON dw.cVenCode = t.csup_id");
}

QString ClassColumns(Side side) {
  return side == Side::Customer ? QStringLiteral("dw.cCCCode AS cDwCCode, dw.cDCCode AS cDwDCode")
                                : QStringLiteral("dw.cVCCode AS cDwCCode, dw.cDCCode AS cDwDCode");
}

}  // namespace

QString ApGlSum(Side side) {
  return QStringLiteral("SELECT t.*, ") + ClassColumns(side) + QStringLiteral(" FROM GL_accass t") +
         PartnerJoin(side) + QStringLiteral(" WHERE t.") + SideColumn(side) + QStringLiteral(" IS NOT NULL");
}

QString ApGlDetail(Side side) {
  // The line's own columns from the schema, its bookkeeper (cbook) kept on
  // posted lines only and never null there.
  static const QString kColumns = [] {
    const std::vector<TableDef> tables = AccSchema::Tables();
    QStringList out;
    for (const ColumnDef& c : AccSchema::FindTable(tables, QStringLiteral("GL_accvouch"))->columns)
      out << (c.name == QLatin1String("cbook")
                  ? QStringLiteral("CASE WHEN t.ibook = 1 THEN COALESCE(t.cbook, '') END AS cbook")
                  : QStringLiteral("t.") + c.name);
    return out.join(QStringLiteral(", "));
  }();
  return QStringLiteral("SELECT ") + kColumns + QStringLiteral(", ") + ClassColumns(side) +
         QStringLiteral(" FROM GL_accvouch t") + PartnerJoin(side) + QStringLiteral(" WHERE t.") +
         SideColumn(side) + QStringLiteral(" IS NOT NULL");
}

QStringList ApGlExtraColumns() { return {QStringLiteral("cDwCCode"), QStringLiteral("cDwDCode")}; }

}  // namespace partner
