// 项目统计表's fixture; see XmTjFixture.h.
#include "XmTjFixture.h"

#include "outside/DbConnection.h"

// Extends the base fixture's data, then supplies the tests with ready conditions and a flat text
// form of the computed table to compare. The updates need their rows in place already, since an
// UPDATE matching nothing passes silently.
void XmTjFixture::SetUp() {
  XmZzFixture::SetUp();
  FixtureYear();
  conn().Execute(QStringLiteral("UPDATE fitem SET ccoderule = '2-2' WHERE citem_class = '01'"));
  conn().Execute(
      QStringLiteral("INSERT INTO fitemss01class (cItemCcode, cItemCname, iItemCgrade, bItemCend) VALUES "
                     "('0101', '住宅', 2, 1)"));
  conn().Execute(QStringLiteral("UPDATE fitemss01 SET citemccode = '0101' WHERE citemcode = '002'"));
  conn().Execute(QStringLiteral("UPDATE code SET bdept = 1 WHERE ccode = '160402'"));
}

project::XmTjCond XmTjFixture::Cond(QStringList accounts, int m1, int m2, bool bmXm) const {
  project::XmTjCond c;
  c.itemClass = QStringLiteral("01");
  c.accounts = std::move(accounts);
  c.monthStart = m1;
  c.monthEnd = m2;
  c.bmXm = bmXm;
  // Grades 1 to 2 span both levels of the 2-2 rule; a test narrows them afterwards.
  c.gradeStart = 1;
  c.gradeEnd = 2;
  return c;
}

QStringList XmTjFixture::Text(const project::XmTjTable& t, int filtMode) {
  const auto yuan = [](Money m) { return QString::number(m.ToDouble(), 'f', 2); };
  QStringList out;
  for (const project::XmTjRow* r : project::XmTjShown(t, filtMode)) {
    QStringList cols;
    // Quantity stays unrounded, giving "4,0.00,80.00"; qty and fc must be at least as long as amt.
    for (size_t j = 0; j < r->amt.size(); ++j)
      cols << QStringLiteral("%1,%2,%3").arg(r->qty[j]).arg(yuan(r->fc[j]), yuan(r->amt[j]));
    // The strings go in through one arg call, so a percent sign in a name is not taken as a
    // placeholder.
    out << QStringLiteral("%1|%2|%3|%4|%5")
               .arg(r->Rec())
               .arg(r->dispName, r->bmName, yuan(r->hj), cols.join(QLatin1Char(';')));
  }
  return out;
}
