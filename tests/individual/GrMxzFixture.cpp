// Fixture of the individual detail-ledger tests; see GrMxzFixture.h.
#include "GrMxzFixture.h"

#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "outside/Money.h"

// Writes a flat balance for all twelve periods: opening and closing are the same amount on the
// same side, and no movement is given. The amount is in fen, so 50000 means 500.00.
void GrMxzFixture::PersonOpening(const QString& code, const QString& dept, const QString& person,
                                 const QString& dir, qint64 fen) {
  for (int p = 1; p <= 12; ++p)
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cdept_id, cperson_id, cbegind_c, mb, "
                       "cendd_c, me) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, p, dept, person, dir, Money::FromFen(fen), dir, Money::FromFen(fen)});
}

// Persons 001 张三 and 003 王五 of 01 行政部, 002 李四 of 02 财务部. Person
// accounts 122101 备用金 (张三 opens 借 500.00, 李四 贷 100.00) and 122102
// 差旅借款 under 1221.
void GrMxzFixture::PersonQuarter() {
  // Only 003 and account 122102 are added here; the other persons and accounts used below must
  // already be in the set.
  set_->writer().AddPerson({QStringLiteral("003"), QStringLiteral("王五"), QStringLiteral("01")});
  conn().Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty, bperson) "
                     "VALUES ('122102', '差旅借款', '资产', 2, 1, 1, 1)"));
  PersonOpening(QStringLiteral("122101"), QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("借"),
                50000);
  PersonOpening(QStringLiteral("122101"), QStringLiteral("02"), QStringLiteral("002"), QStringLiteral("贷"),
                10000);
  const QString cash = QStringLiteral("1001");
  // With the next voucher this brings 张三 to zero on 122101 in January: 500.00 + 300.00 - 800.00.
  Voucher(1, 5, QStringLiteral("付"),
          {{.code = "122101", .debitFen = 30000, .dept = "01", .person = "001", .digest = "借差旅费"},
           {.code = cash, .creditFen = 30000}});
  Voucher(1, 15, QStringLiteral("收"),
          {{.code = cash, .debitFen = 80000},
           {.code = "122101", .creditFen = 80000, .dept = "01", .person = "001", .digest = "还款"}});
  // One voucher debits two persons on two accounts, 200.00 and 150.00, against a single cash
  // credit of 350.00.
  Voucher(2, 10, QStringLiteral("付"),
          {{.code = "122101", .debitFen = 20000, .dept = "01", .person = "003", .digest = "借款"},
           {.code = "122102", .debitFen = 15000, .dept = "01", .person = "001", .digest = "出差借款"},
           {.code = cash, .creditFen = 35000}});
  // Offsets the credit opening of 李四: 100.00 on each side leaves zero after February.
  Voucher(2, 20, QStringLiteral("转"),
          {{.code = "122101", .debitFen = 10000, .dept = "02", .person = "002", .digest = "冲账"},
           {.code = "6602", .creditFen = 10000}});
  // With the next voucher 王五 ends March at 200.00 - 50.00 + 20.00 = 170.00 debit.
  Voucher(3, 1, QStringLiteral("收"),
          {{.code = cash, .debitFen = 5000},
           {.code = "122101", .creditFen = 5000, .dept = "01", .person = "003", .digest = "还部分"}});
  Voucher(3, 2, QStringLiteral("付"),
          {{.code = "122101", .debitFen = 2000, .dept = "01", .person = "003", .digest = "再借"},
           {.code = cash, .creditFen = 2000}});
  // Posting comes before the last voucher, which is also unaudited, so that one stays unposted. It
  // gives tests a line of 6.00 that appears only when unposted lines are asked for.
  PostThrough(3);
  Voucher(3, 28, QStringLiteral("付"),
          {{.code = "122101", .debitFen = 600, .dept = "02", .person = "002", .digest = "未记账"},
           {.code = cash, .creditFen = 600}},
          /*audited=*/false);
}

// Needs the server engine, as the SQL relies on lpad and generate_series. It adds 400 person
// accounts, 900001 to 900400, and 12 x 2000 = 24,000 balance rows on 122101. The person codes
// start with Z and so do not collide with 001 to 003.
void GrMxzFixture::ManyPersonRows() {
  conn().Execute(
      QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bperson) "
                     "SELECT '9' || lpad(CAST(g AS TEXT), 5, '0'), '其他个人往来', '资产', 1, 1, 1 FROM "
                     "generate_series(1, 400) g"));
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cdept_id, cperson_id, cbegind_c, mb, md, mc) "
                     "SELECT '122101', p, '01', 'Z' || lpad(CAST(g AS TEXT), 5, '0'), '借', 0, 100, 0 "
                     "FROM generate_series(1, 12) p, generate_series(1, 2000) g"));
  // Refreshes the statistics after the inserts, so that the planner chooses by the new table
  // sizes.
  conn().Execute(QStringLiteral("ANALYZE code"));
  conn().Execute(QStringLiteral("ANALYZE GL_accass"));
}

// A caller that passes result receives the outcome and judges it, which suits runs meant to stop
// early. Without it, an incomplete run fails the test. The rows collected are returned in both
// cases.
QString GrMxzFixture::Book(const individual::GrMxzQuery& q, books::BookResult* result) {
  DeptCollect sink;
  const books::BookResult r = individual::RunGrMxz(conn(), q, sink);
  if (result)
    *result = r;
  else
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
  return Cells(q, sink.rows);
}

QString GrMxzFixture::Cells(const individual::GrMxzQuery& q, const std::vector<books::BookRow>& rows) {
  const individual::GrCellStyle style = individual::GrStyleOf(conn(), q.book, 2, 2, set_->year());
  QStringList out;
  for (const books::BookRow& row : rows) {
    // Empty cells at the end are cut while inner ones stay, so a, empty, b, empty becomes a||b.
    // Expected texts therefore carry no trailing bars.
    QStringList cells = individual::GrMxzCells(row, style);
    while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}
