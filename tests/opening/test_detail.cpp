// Opening detail lines and department / project openings: the auxiliary
// and account rows they move, deletes and ids.
#include "OpeningFixture.h"
#include "opening/QcDetail.h"
#include "outside/DbRecordset.h"

#include <functional>

namespace {

// Checks what storing, changing and deleting opening details leaves in three tables: GL_accvouch
// holds the lines, GL_accass the balances by account, key and period, and GL_accsum the balances
// by account and period. A test calls Build, reads a DetailAccount, then saves through
// Qc::SaveLine or Qc::SaveAuxRow and reads the rows back with SQL. The fixture's Save works on the
// account held in account_, so that must be read first. Department rows go to SaveAuxRow directly.
// Refusals are checked both by the exception and by the tables staying as they were.
class OpeningDetail : public OpeningTest {
 protected:
  // Builds a line that has not been stored. The amount goes in unsigned and the side is carried by
  // IsDebit alone, so a credit of 30 is (false, 30). The date is the last day before the test
  // year, as an opening belongs to the year before.
  Qc::WLRow Line(const char* customer, bool debit, double amount) {
    Qc::WLRow l;
    l.DocDate = QDate(TestAccountSet::kYear - 1, 12, 31);
    l.Code2 = QString::fromLatin1(customer);
    l.Digest = QStringLiteral("期初");
    l.IsDebit = debit;
    l.Amount = Yuan(amount);
    return l;
  }
  // An empty stored line means a new one; otherwise stored is the line as last answered and
  // pending is what it should become. Deletes pass remove as true. This name hides
  // OpeningTest::Save, so grid openings in this class need the qualified call.
  Qc::WLRow Save(const Qc::WLRow& stored, const Qc::WLRow& pending, bool remove = false) {
    return Qc::SaveLine(env(), layout(), account_, stored, pending, remove, false);
  }
  // Gives side, opening and closing of one customer and period of account 1122, such as "借
  // 70.00/70.00", or "-" when the row does not exist. A missing row and a zero row, "平 0.00/0.00",
  // can thus be told apart.
  QString AssRow(const char* customer, int period) {
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT cbegind_c, mb, me FROM GL_accass WHERE ccode = '1122' AND "
                                                  "ccus_id = ? AND iperiod = ?"),
                                   dbOpenForwardOnly, {QString::fromLatin1(customer), period});
    if (rs->Eof()) return QStringLiteral("-");
    return rs->Text(QStringLiteral("cbegind_c")) + QLatin1Char(' ') +
           Money::FromDb(rs->Fields(QStringLiteral("mb"))).Format(2) + QLatin1Char('/') +
           Money::FromDb(rs->Fields(QStringLiteral("me"))).Format(2);
  }
  // Read anew in each test after Build, because ReadDetailAccount needs the environment of the set
  // just built. Save uses it without a check of its own.
  Qc::DetailAccount account_;
};

}  // namespace

TEST_P(OpeningDetail, LinesSumToTheAuxiliaryAndAccountBalances) {
  Build();
  account_ = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  // Customer 002 already has rows of some periods only: they are completed.
  for (int p = 1; p <= 3; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, ccus_id, iperiod, cbegind_c, cbegind_c_engl, mb, "
                                  "cendd_c, cendd_c_engl, me) VALUES ('1122', '002', ?, '平', '-', 0, '平', '-', 0)"),
                   {p});
  const Qc::WLRow a = Save({}, Line("001", true, 100));
  Save({}, Line("001", false, 30));
  const Qc::WLRow c = Save({}, Line("002", true, 50));
  // The answered line carries the id it was stored under. Later changes and deletes must pass this
  // answer back as the stored line.
  EXPECT_GT(a.id, 0);
  EXPECT_EQ(a.State, QStringLiteral("Y"));
  // 100 debit less 30 credit leaves 70 debit. There are no movements, so opening equals closing,
  // and period 7 shows the same as any other.
  EXPECT_EQ(AssRow("001", 7), QStringLiteral("借 70.00/70.00"));
  EXPECT_EQ(AssRow("002", 2), QStringLiteral("借 50.00/50.00"));
  EXPECT_EQ(AssRow("002", 12), QStringLiteral("借 50.00/50.00"));
  // The three rows put in by hand are kept and nine are added; fifteen here would mean that the
  // key was duplicated.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE ccus_id = '002'")), 12);
  // The account's own row is the sum over both customers: 70 + 50 = 120.
  EXPECT_EQ(Row(QStringLiteral("1122"), 12), QStringLiteral("借 120.00 | 0.00 0.00 | 借 120.00 | 0.00 0.00 | 0.00 0.00"));
  const Qc::Totals totals = Qc::LineTotals(conn(), account_);
  EXPECT_EQ(totals.amount, Yuan(120));
  // The auxiliary rows of every key add up to the account's rows.
  EXPECT_EQ(Count(QStringLiteral("SELECT SUM(CASE WHEN cbegind_c = '贷' THEN -mb ELSE mb END) FROM GL_accass WHERE "
                                 "ccode = '1122' AND iperiod = 5")),
            Yuan(120).Units());
  // The line of 002 moves to 001 and turns credit: 002 keeps its rows at zero.
  Qc::WLRow moved = Line("001", false, 200);
  // Passing c as the stored line tells the save which key the old 50 has to leave. Without it the
  // line would count as new and customer 002 would keep its balance.
  const Qc::WLRow m = Save(c, moved);
  EXPECT_EQ(m.id, c.id);
  EXPECT_EQ(AssRow("002", 1), QStringLiteral("平 0.00/0.00"));
  // 100 - 30 - 200 = -130, which is stored as 130 on the credit side and not as a negative debit.
  EXPECT_EQ(AssRow("001", 1), QStringLiteral("贷 130.00/130.00"));
  EXPECT_EQ(Row(QStringLiteral("1122"), 1), QStringLiteral("贷 130.00 | 0.00 0.00 | 贷 130.00 | 0.00 0.00 | 0.00 0.00"));
}

TEST_P(OpeningDetail, DeletingTheLastLineOfAKeyRemovesItsRowsAndAGoneLineIsWrittenAnew) {
  Build();
  account_ = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  const Qc::WLRow a = Save({}, Line("001", true, 100));
  // A line removed behind the window's back: the change writes it anew and
  // answers its new id.
  conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE i_id = ?"), {a.id});
  // The stored line still names the id just deleted, so an update by that id alone would touch no
  // row and lose the change.
  const Qc::WLRow again = Save(a, Line("001", true, 80));
  EXPECT_NE(again.id, a.id);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE i_id = ? AND md = ?"),
                  {again.id, qlonglong(Yuan(80).Units())}),
            1);
  // Only the new 80 counts; the vanished 100 must not linger in the balance, which would show 180.
  EXPECT_EQ(AssRow("001", 4), QStringLiteral("借 80.00/80.00"));
  // A row never stored deletes nothing.
  Save({}, Line("002", true, 5), true);
  // Both arguments are the current stored line. It is the last one of customer 001, so the key's
  // rows go with it, unlike a line moved to another customer, which left zero rows behind.
  Save(again, again, true);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
  // Nothing holds the account rows any more: they go up to the first grade.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum")), 0);
}

TEST_P(OpeningDetail, LineChecksRefuseBeforeAnythingIsWritten) {
  Build();
  account_ = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  // Three separate grounds for refusal: no customer on a customer account, a zero amount, and a
  // voucher text whose number is 0.
  Qc::WLRow noCustomer = Line("", true, 10);
  Qc::WLRow zero = Line("001", true, 0);
  Qc::WLRow badNumber = Line("001", true, 10);
  badNumber.PzNo = QStringLiteral("记-0");
  for (const Qc::WLRow& l : {noCustomer, zero, badNumber}) EXPECT_THROW(Save({}, l), Qc::Refusal);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 0);
  // The doubled quote stores the code q'c. Looking it up shows that a quote inside a code does not
  // break the query.
  conn().Execute(QStringLiteral("INSERT INTO GL_bdigest (cid, ctext) VALUES ('q''c', '期初余额结转')"));
  EXPECT_EQ(Qc::DigestText(conn(), QStringLiteral("q'c")), QStringLiteral("期初余额结转"));
  // A text that matches no digest code comes back unchanged, so typed free text is kept.
  EXPECT_EQ(Qc::DigestText(conn(), QStringLiteral("其他")), QStringLiteral("其他"));
}

TEST_P(OpeningDetail, DepartmentOpeningsRollUpAndOneKeyTakesOneRow) {
  // The set starts in month 4, so period 1 has a layout of its own, with the accumulated figures
  // beside the opening.
  Build(4);
  account_ = Qc::ReadDetailAccount(env(), QStringLiteral("660201"), QStringLiteral("C"));
  Qc::BmxmRow r;
  r.DeptCode = QStringLiteral("01");
  r.Amount = Yuan(200);
  const Qc::BmxmRow stored = Qc::SaveAuxRow(env(), layout(), account_, {}, r, false, false);
  // The empty stored row makes this a second new row for department 01. One key takes one row, so
  // it is refused instead of being added to the first 200.
  EXPECT_THROW(Qc::SaveAuxRow(env(), layout(), account_, {}, r, false, false), Qc::Refusal);
  Qc::BmxmRow other = r;
  other.DeptCode = QStringLiteral("02");
  // Department rows carry a signed amount, where customer lines have an unsigned one with a side.
  other.Amount = Yuan(-50);
  Qc::SaveAuxRow(env(), layout(), account_, {}, other, false, false);
  const QList<Qc::BmxmRow> rows = Qc::LoadAuxRows(env(), account_);
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[1].Amount, Yuan(-50));
  EXPECT_EQ(Qc::AuxTotals(conn(), account_, layout()).amount, Yuan(150));
  // From month 4 on, period 1 of the account rows keeps opening = closing
  // minus the accumulated figures (none here).
  EXPECT_EQ(Row(QStringLiteral("6602"), 1), QStringLiteral("借 150.00 | 0.00 0.00 | 借 150.00 | 0.00 0.00 | 0.00 0.00"));
  // Deleting a department's row takes its twelve rows away.
  Qc::SaveAuxRow(env(), layout(), account_, stored, stored, true, false);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE cdept_id = '01'")), 0);
  // With the 200 of department 01 gone only -50 is left, shown as 50 credit.
  EXPECT_EQ(Row(QStringLiteral("660201"), 9), QStringLiteral("贷 50.00 | 0.00 0.00 | 贷 50.00 | 0.00 0.00 | 0.00 0.00"));
}

// The detail rows of one account add up under the same limit as the grid's
// openings: their account total used to be added up in plain int64 too.
TEST_P(OpeningDetail, DepartmentRowsPastWhatTheAccountCarriesAreRefusedWithNothingWritten) {
  Build();
  // A third department is needed because two rows at the cell's largest still fit under the
  // account's limit.
  set_->withDepartment(QStringLiteral("03"), QStringLiteral("销售部"));
  account_ = Qc::ReadDetailAccount(env(), QStringLiteral("660201"), QStringLiteral("C"));
  // A yuan is 10000 units, so this is one fen below 100000000000000.00.
  const Money cellMax = Money::FromUnits(999'999'999'999'999'900LL);  // 99999999999999.99
  const auto row = [&](const char* dept) {
    Qc::BmxmRow r;
    r.DeptCode = QString::fromLatin1(dept);
    r.Amount = cellMax;
    return r;
  };
  Qc::SaveAuxRow(env(), layout(), account_, {}, row("01"), false, false);
  Qc::SaveAuxRow(env(), layout(), account_, {}, row("02"), false, false);
  // Two rows give 199999999999999.98, two fen below the limit of 200000000000000.00. The text is
  // kept to compare with after the refused third row, which would bring 299999999999999.97.
  const QString two = Row(QStringLiteral("6602"), 12);
  EXPECT_EQ(two, QStringLiteral(
                     "借 199999999999999.98 | 0.00 0.00 | 借 199999999999999.98 | 0.00 0.00 | 0.00 0.00"));
  try {
    Qc::SaveAuxRow(env(), layout(), account_, {}, row("03"), false, false);
    // Reached only when the save did not throw; without it a save that wrongly succeeds would pass
    // unnoticed.
    ADD_FAILURE() << "stored";
  } catch (const Qc::Refusal& r) {
    // The message names the first-grade account 6602, although the row was entered on 660201.
    EXPECT_EQ(r.Text(),
              QStringLiteral("科目[6602]的期初余额超出范围：一个科目的期初余额（含下级科目的合计）不能超过"
                             "200000000000000.00，期初余额没有保存！"));
  }
  EXPECT_EQ(Row(QStringLiteral("6602"), 12), two);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accass WHERE cdept_id = '03'")), 0);
}

TEST_P(OpeningDetail, NoOpeningChangesOnceAnotherStationHasPostedAVoucher) {
  // A window opened before the first posting is still in edit mode: its
  // writers must refuse, or the twelve months would be rewritten over the
  // posted movements.
  Build();
  // Qualified because the Save of this class, which stores detail lines, hides the one for grid
  // openings.
  OpeningTest::Save(QStringLiteral("50010101"), Qc::RowKind::Amount, 500);
  account_ = Qc::ReadDetailAccount(env(), QStringLiteral("1122"), QStringLiteral("U"));
  // The line and the department row are stored while openings may still change, so that the
  // refused changes and deletes below have real rows to aim at.
  const Qc::WLRow line = Save({}, Line("001", true, 100));
  const Qc::DetailAccount office = Qc::ReadDetailAccount(env(), QStringLiteral("660201"), QStringLiteral("C"));
  Qc::BmxmRow dept;
  dept.DeptCode = QStringLiteral("01");
  dept.Amount = Yuan(40);
  const Qc::BmxmRow deptRow = Qc::SaveAuxRow(env(), layout(), office, {}, dept, false, false);
  // January posted elsewhere: 60 from the customer into the cost branch.
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (iperiod, ibook, csign, ino_id, inid, ccode, md, mc) VALUES "
                                "(1, 1, '转', 1, 1, '50010101', ?, 0), (1, 1, '转', 1, 2, '1122', 0, ?)"),
                 {Yuan(60), Yuan(60)});
  // Adds the posted 60 to the debit and the closing of the leaf and both its ancestors, in period
  // 1 only. A rewrite of the twelve months would wipe it out.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = ?, me = me + ? WHERE iperiod = 1 AND ccode IN ('50010101', "
                                "'500101', '5001')"),
                 {Yuan(60), Yuan(60)});
  // Every row of the three tables, figures and all.
  const auto snapshot = [&] {
    QString all;
    for (const char* table : {"GL_accsum", "GL_accass", "GL_accvouch"}) {
      // Voucher lines are compared by md and mc, the two balance tables by their sides, openings,
      // movements and closings as well.
      const bool lines = QLatin1String(table) == QLatin1String("GL_accvouch");
      auto rs = conn().OpenRecordset(
          QStringLiteral("SELECT ccode, iperiod, %1 FROM %2 ORDER BY ccode, iperiod, i_id")
              .arg(lines ? QStringLiteral("md, mc") : QStringLiteral("cbegind_c, mb, md, mc, cendd_c, me"),
                   QLatin1String(table)));
      for (; !rs->Eof(); rs->MoveNext()) {
        for (int c = 0; c < rs->FieldCount(); ++c) all += rs->Fields(c).toString() + QLatin1Char(' ');
        all += QLatin1Char('\n');
      }
    }
    return all;
  };
  const QString before = snapshot();
  Qc::Entry grid{QStringLiteral("50010101"), Qc::RowKind::Amount, {}};
  grid.typed.opening = Yuan(700);
  // Copied from the stored answer so that it stays the same row, with only the amount changed from
  // 40 to 90.
  Qc::BmxmRow moreDept = deptRow;
  moreDept.Amount = Yuan(90);
  // The ways in that must refuse: a grid opening, a line added, changed and deleted, and a
  // department row changed and deleted.
  const std::function<void()> writers[] = {
      [&] { Qc::SaveOpenings(env(), layout(), {grid}, false); },
      [&] { Save({}, Line("002", true, 10)); },
      [&] { Save(line, Line("001", true, 150)); },
      [&] { Save(line, line, true); },
      [&] { Qc::SaveAuxRow(env(), layout(), office, deptRow, moreDept, false, false); },
      [&] { Qc::SaveAuxRow(env(), layout(), office, deptRow, deptRow, true, false); },
  };
  int i = 0;
  for (const auto& write : writers) {
    // Puts the writer's position in the list, from 0, into any failure message.
    SCOPED_TRACE(i++);
    try {
      write();
      ADD_FAILURE() << "stored after posting";
    } catch (const Qc::Refusal& r) {
      EXPECT_EQ(r.Text(), QStringLiteral("当前账套已有已记账凭证，期初余额不能修改！"));
    }
    // Compared after each writer, so a partial write is pinned on the one that made it.
    EXPECT_EQ(snapshot(), before);
  }
  // 500 opening + 60 debit = 560 closing: the posting is still there after all the refused
  // writers.
  EXPECT_EQ(Row(QStringLiteral("5001"), 1), QStringLiteral("借 500.00 | 60.00 0.00 | 借 560.00 | 0.00 0.00 | 0.00 0.00"));
}

// Runs the whole suite once for each engine in kTestEngines.
INSTANTIATE_TEST_SUITE_P(Engines, OpeningDetail, kTestEngines, TestEngineName);
