// The auxiliary detail view: opening balance with earlier unposted lines,
// only the entry's objects, running balance, period and grand totals, and
// the window showing them.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "VoucherFixture.h"
#include "voucher/AuxDetail.h"
#include "voucher/ui/frmFZMX.h"

namespace {

class AuxDetailTest : public VoucherTest {
 protected:
  void SetUp() override {
    VoucherTest::SetUp();
    // Two stored openings, so a balance tells which one was read: 100 for period 3 plus the
    // unposted February 10 makes 110, while a start in period 2 opens on the bare 90.
    conn_.Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, ccus_id, cbegind_c, mb) VALUES "
                                 "('1122', 3, 'C01', '借', ?), ('1122', 2, 'C01', '借', ?)"),
                  {Yuan(100), Yuan(90)});
    struct L {
      int period, no, book;
      const char* date;
      const char* cus;
      double md, mc;
      QVariant iflag;
    };
    // Posted or not makes no difference to being listed: number 2 has ibook 1 and number 3 has 0,
    // and both count. An iflag of 1 takes a line out, an iflag of 2 does not.
    const L lines[] = {
        {2, 1, 0, "2026-02-20", "C01", 10, 0, {}},  // unposted, before period 3
        {3, 2, 1, "2026-03-05", "C01", 50, 0, {}}, {3, 3, 0, "2026-03-08", "C01", 0, 30, 2},
        {3, 4, 0, "2026-03-08", "C02", 70, 0, {}},  // another customer
        {3, 5, 0, "2026-03-09", "C01", 5, 0, 1},    // void
        {3, 6, 0, "2026-03-12", "C01", 8, 0, {}},   // after the voucher's date
    };
    for (const L& l : lines)
      conn_.Execute(
          QStringLiteral("INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ibook, "
                         "dbill_date, ccode, ccus_id, cdigest, md, mc, iflag, md_f, mc_f, nd_s, nc_s) "
                         "VALUES (?, '记', 1, ?, 1, ?, ?, '1122', ?, '销售', ?, ?, ?, 0, 0, 0, 0)"),
          {l.period, l.no, l.book, QString::fromUtf8(l.date), QString::fromUtf8(l.cus), Yuan(l.md),
           Yuan(l.mc), l.iflag});
    keys.KmCode = QStringLiteral("1122");
    keys.KhCode = QStringLiteral("C01");
  }
  // One text line per row, so a mismatch prints the whole table. Opening and total rows have no
  // date, and an invalid QDate formats to an empty string, hence their leading space.
  static QString Text(const QList<AuxDetailRow>& rows) {
    QStringList out;
    for (const AuxDetailRow& r : rows)
      out << QStringLiteral("%1 %2 %3 %4 %5 %6")
                 .arg(r.date.toString(QStringLiteral("MM-dd")), r.digest, r.figures.md.Format(2),
                      r.figures.mc.Format(2), r.balance.Direction(), r.balance.amount.Format(2));
    return out.join(QLatin1Char('\n'));
  }
  AuxDetailKeys keys;
};

TEST_F(AuxDetailTest, RowsFromTheStartPeriodToTheVoucherDate) {
  AuxDetail engine(conn_);
  // 110 + 50 = 160, then 160 - 30 = 130. The total rows sum the movements only and repeat the last
  // balance; the opening 110 is not in their debit.
  EXPECT_EQ(Text(engine.Rows(keys, 3, QDate(2026, 3, 1), QDate(2026, 3, 10))),
            QStringLiteral(" 期初余额 0.00 0.00 借 110.00\n"
                           "03-05 销售 50.00 0.00 借 160.00\n"
                           "03-08 销售 0.00 30.00 借 130.00\n"
                           " 本月合计 50.00 30.00 借 130.00\n"
                           " 合计 50.00 30.00 借 130.00"));
  // From period 2 the February line is listed instead of being folded into the opening. Month
  // totals start again in each period, the balance runs on (100, 150, 120), and the grand total
  // adds both months: 60 and 30.
  EXPECT_EQ(Text(engine.Rows(keys, 2, QDate(2026, 2, 1), QDate(2026, 3, 10))),
            QStringLiteral(" 期初余额 0.00 0.00 借 90.00\n"
                           "02-20 销售 10.00 0.00 借 100.00\n"
                           " 本月合计 10.00 0.00 借 100.00\n"
                           "03-05 销售 50.00 0.00 借 150.00\n"
                           "03-08 销售 0.00 30.00 借 120.00\n"
                           " 本月合计 50.00 30.00 借 120.00\n"
                           " 合计 60.00 30.00 借 120.00"));
}

TEST_F(AuxDetailTest, NothingKeptShowsAFlatOpeningRowOnly) {
  keys.KhCode = QStringLiteral("C09");
  AuxDetail engine(conn_);
  const QList<AuxDetailRow> rows = engine.Rows(keys, 3, QDate(2026, 3, 1), QDate(2026, 3, 10));
  // No total rows follow when the keys match neither a balance nor a line. The size is asserted
  // because row 0 is indexed next.
  ASSERT_EQ(rows.size(), 1);
  EXPECT_TRUE(rows[0].empty);
  EXPECT_EQ(rows[0].balance.Direction(), QStringLiteral("平"));
}

TEST_F(AuxDetailTest, WindowShowsTheEntrysLinesAndClosesOnlyAfterTheFill) {
  frmFZMX view(*env_);
  view.Keys = keys;
  view.dBillDate = QDate(2026, 3, 10);
  view.iPeriod = 3;
  view.show();
  EXPECT_EQ(view.cmdExit->text(), QStringLiteral("停止"));
  EXPECT_EQ(view.cboPeriod->count(), 3);  // periods 1 to 3
  EXPECT_EQ(view.lblRQ->text(), QStringLiteral("日期：2026.03.01-2026.03.10"));
  EXPECT_FALSE(view.bUnLoad);
  // The first fill has not finished when show() returns. QTRY_VERIFY runs the event loop until it
  // has, and only then does the button change from stop to exit.
  QTRY_VERIFY(view.bUnLoad);
  EXPECT_TRUE(view.cboPeriod->isEnabled());
  EXPECT_EQ(view.cmdExit->text(), QStringLiteral("退出"));
  QTableWidget* g = view.ReVivo1;
  // Two heading rows, then opening, two entries, month total and grand total.
  ASSERT_EQ(g->rowCount(), 2 + 5);
  // A cell without an item reads as an empty string, so a wrong layout fails the comparison
  // instead of dereferencing null.
  auto at = [g](int r, int c) { return g->item(r, c) ? g->item(r, c)->text() : QString(); };
  EXPECT_EQ(at(0, 4), QStringLiteral("借方"));
  EXPECT_EQ(at(2, 2), QStringLiteral("期初余额"));
  EXPECT_EQ(at(2, 13), QStringLiteral("110.00"));
  EXPECT_EQ(at(3, 0), QStringLiteral("2026-03-05"));
  EXPECT_EQ(at(3, 1), QStringLiteral("记-0002"));
  EXPECT_EQ(at(3, 6), QStringLiteral("50.00"));
  EXPECT_EQ(at(4, 9), QStringLiteral("30.00"));
  EXPECT_EQ(at(4, 10), QStringLiteral("借"));
  EXPECT_EQ(at(5, 2), QStringLiteral("本月合计"));
  EXPECT_EQ(at(6, 2), QStringLiteral("合计"));
  EXPECT_TRUE(g->isColumnHidden(4));  // no unit
  EXPECT_FALSE(g->isColumnHidden(6));

  // Choosing period 2 refills from its first day.
  view.cboPeriod->setCurrentIndex(view.cboPeriod->findData(2));
  // No wait here: the refill is done by the time setCurrentIndex() returns. Row 3 is now the
  // February line.
  EXPECT_EQ(view.lblRQ->text(), QStringLiteral("日期：2026.02.01-2026.03.10"));
  EXPECT_EQ(at(3, 0), QStringLiteral("2026-02-20"));
  QTest::mouseClick(view.cmdExit, Qt::LeftButton);
  EXPECT_FALSE(view.isVisible());
}

}  // namespace
