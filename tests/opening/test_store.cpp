// Storage of typed openings and their roll-up into the ancestors, in each
// row kind and in both layouts (start month 1 and later).
#include "OpeningFixture.h"
#include "opening/QcMod.h"
#include "outside/DbRecordset.h"

using Qc::RowKind;

namespace {

// Stores typed openings with Qc::SaveOpenings and compares the rows of the account and its
// ancestors with expected texts. A table of cases drives the roll-up: each case builds a set,
// saves its entries in order, checks its rows and tears the set down again. Further tests cover
// what the grid reads back through LoadRows, refusals that must write nothing, and a batch against
// the same entries saved singly. The last fixture adds a parent with ten sub-accounts and checks
// the limits on their totals. Tests that build more than one set call TearDown between them.
struct Typed {
  const char* code;
  RowKind kind;
  double opening, debit = 0, credit = 0;
};

// One row to look up after all entries of the case are saved. A case names only the periods that
// matter, usually one early and one late.
struct Expected {
  const char* code;
  int period;
  const char* row;  // see OpeningTest::Row
};

// The entries are applied in order, so a later one for the same account and kind replaces the
// earlier: 300, then 250, leaves 250.
struct RollUpCase {
  const char* name;
  int startMonth;
  std::vector<Typed> typed;
  std::vector<Expected> rows;
};

// Amounts are signed towards the account's normal side: -160 on a debit account is stored as 160
// credit, and with 100 beside it the parent shows 60 credit. After a start in month 4, period 1
// opens with closing - debit + credit: 500 - 300 + 100 = 300 and 50 + 20 = 70, so the parent has
// 370. Later periods open and close on the start figure, 550. Foreign and quantity figures stay on
// the leaf, and change sign when the amount changes side, so 1000 beside a debit is -1000 beside a
// credit.
const RollUpCase kRollUps[] = {
    {"AmountsAddUpThroughThreeGrades",
     1,
     {{"50010101", RowKind::Amount, 300}, {"50010102", RowKind::Amount, 200}, {"50010101", RowKind::Amount, 250}},
     {{"50010101", 1, "借 250.00 | 0.00 0.00 | 借 250.00 | 0.00 0.00 | 0.00 0.00"},
      {"50010101", 12, "借 250.00 | 0.00 0.00 | 借 250.00 | 0.00 0.00 | 0.00 0.00"},
      {"500101", 7, "借 450.00 | 0.00 0.00 | 借 450.00 | 0.00 0.00 | 0.00 0.00"},
      {"5001", 12, "借 450.00 | 0.00 0.00 | 借 450.00 | 0.00 0.00 | 0.00 0.00"}}},
    {"ACreditBalanceOfADebitAccountIsStoredAsCredit",
     1,
     {{"50010101", RowKind::Amount, 100}, {"50010102", RowKind::Amount, -160}},
     {{"50010102", 1, "贷 160.00 | 0.00 0.00 | 贷 160.00 | 0.00 0.00 | 0.00 0.00"},
      {"5001", 1, "贷 60.00 | 0.00 0.00 | 贷 60.00 | 0.00 0.00 | 0.00 0.00"}}},
    {"ACreditNormalAccountKeepsItsSide",
     1,
     {{"400101", RowKind::Amount, 1000}, {"400102", RowKind::Amount, -100}},
     {{"400101", 1, "贷 1000.00 | 0.00 0.00 | 贷 1000.00 | 0.00 0.00 | 0.00 0.00"},
      {"400102", 1, "借 100.00 | 0.00 0.00 | 借 100.00 | 0.00 0.00 | 0.00 0.00"},
      {"4001", 1, "贷 900.00 | 0.00 0.00 | 贷 900.00 | 0.00 0.00 | 0.00 0.00"}}},
    {"ZeroIsStoredBalanced",
     1,
     {{"50010101", RowKind::Amount, 80}, {"50010101", RowKind::Amount, 0}},
     {{"50010101", 3, "平 0.00 | 0.00 0.00 | 平 0.00 | 0.00 0.00 | 0.00 0.00"},
      {"5001", 3, "平 0.00 | 0.00 0.00 | 平 0.00 | 0.00 0.00 | 0.00 0.00"}}},
    {"ForeignAndQuantityStayOnTheLeaf",
     1,
     {{"140501", RowKind::Amount, 7100}, {"140501", RowKind::Foreign, 1000}, {"140501", RowKind::Quantity, 50},
      {"140502", RowKind::Amount, 900}, {"140502", RowKind::Quantity, 30}},
     {{"140501", 5, "借 7100.00 | 0.00 0.00 | 借 7100.00 | 1000.00 1000.00 | 50.00 50.00"},
      {"140502", 5, "借 900.00 | 0.00 0.00 | 借 900.00 | 0.00 0.00 | 30.00 30.00"},
      {"1405", 5, "借 8000.00 | 0.00 0.00 | 借 8000.00 | 0.00 0.00 | 0.00 0.00"}}},
    {"AnAmountTurningToCreditTakesItsForeignAndQuantityAlong",
     1,
     {{"140501", RowKind::Amount, 7100}, {"140501", RowKind::Foreign, 1000}, {"140501", RowKind::Quantity, 50},
      {"140501", RowKind::Amount, -7100}},
     {{"140501", 1, "贷 7100.00 | 0.00 0.00 | 贷 7100.00 | -1000.00 -1000.00 | -50.00 -50.00"}}},
    {"AStartAfterMonthOneKeepsYearStartAndAccumulatedInPeriodOne",
     4,
     {{"50010101", RowKind::Amount, 500, 300, 100}, {"50010102", RowKind::Amount, 50, 0, 20}},
     {{"50010101", 1, "借 300.00 | 300.00 100.00 | 借 500.00 | 0.00 0.00 | 0.00 0.00"},
      {"50010101", 2, "借 500.00 | 0.00 0.00 | 借 500.00 | 0.00 0.00 | 0.00 0.00"},
      {"50010101", 4, "借 500.00 | 0.00 0.00 | 借 500.00 | 0.00 0.00 | 0.00 0.00"},
      {"500101", 1, "借 370.00 | 300.00 120.00 | 借 550.00 | 0.00 0.00 | 0.00 0.00"},
      {"5001", 1, "借 370.00 | 300.00 120.00 | 借 550.00 | 0.00 0.00 | 0.00 0.00"},
      {"5001", 12, "借 550.00 | 0.00 0.00 | 借 550.00 | 0.00 0.00 | 0.00 0.00"}}},
    {"AStartAfterMonthOneStoresForeignYearStartAndMoves",
     4,
     {{"140501", RowKind::Amount, 7100, 710, 0}, {"140501", RowKind::Foreign, 1000, 100, 0}},
     {{"140501", 1, "借 6390.00 | 710.00 0.00 | 借 7100.00 | 900.00 1000.00 | 0.00 0.00"},
      {"140501", 6, "借 7100.00 | 0.00 0.00 | 借 7100.00 | 1000.00 1000.00 | 0.00 0.00"},
      {"1405", 1, "借 6390.00 | 710.00 0.00 | 借 7100.00 | 0.00 0.00 | 0.00 0.00"}}},
};

class RollUp : public OpeningTest {};

}  // namespace

TEST_P(RollUp, EveryCaseGivesItsExpectedRows) {
  for (const RollUpCase& c : kRollUps) {
    SCOPED_TRACE(c.name);
    Build(c.startMonth);
    // Each entry is a save of its own, so the ancestors are brought up to date after each one and
    // not only at the end.
    for (const Typed& t : c.typed) Save(QString::fromUtf8(t.code), t.kind, t.opening, t.debit, t.credit);
    for (const Expected& e : c.rows)
      EXPECT_EQ(Row(QString::fromUtf8(e.code), e.period), QString::fromUtf8(e.row))
          << e.code << " period " << e.period;
    // Every account has its twelve rows, none twice.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT ccode FROM GL_accsum GROUP BY ccode HAVING "
                                   "COUNT(*) <> 12) t")),
              0);
    // Each case needs an empty set, or the figures of the one before would add to its parents. The
    // framework's own TearDown follows after the last case.
    TearDown();
  }
}

TEST_P(RollUp, TheGridShowsStoredFiguresAndLeafSumsOnSubRows) {
  // A start after month 1 makes opening and year start differ, so a mix-up of the two would show.
  Build(4);
  Save(QStringLiteral("50010101"), RowKind::Amount, 500, 300, 100);
  Save(QStringLiteral("140501"), RowKind::Amount, 7100);
  Save(QStringLiteral("140501"), RowKind::Quantity, 50);
  Save(QStringLiteral("140502"), RowKind::Amount, 900);
  Save(QStringLiteral("140502"), RowKind::Quantity, 30);
  const QList<Qc::GridRow> rows = Qc::LoadRows(env(), layout());
  // Code and kind together find a row, as an account with foreign or quantity figures has several
  // rows of the same code. A missing row is reported and answered with an empty one.
  const auto find = [&](const char* code, RowKind kind) {
    for (const Qc::GridRow& r : rows)
      if (r.code == QLatin1String(code) && r.rowKind == kind) return r;
    ADD_FAILURE() << code;
    return Qc::GridRow{};
  };
  const Qc::GridRow cost = find("5001", RowKind::Amount);
  EXPECT_EQ(cost.values.opening, Yuan(500));
  // 500 - 300 + 100 = 300, worked out from the leaf's figures and shown on its first-grade parent.
  EXPECT_EQ(cost.values.yearStart, Yuan(300));
  EXPECT_EQ(cost.values.cumDebit, Yuan(300));
  // The parent has no unit of its own here; the leaves' quantity rows carry theirs.
  EXPECT_EQ(find("140501", RowKind::Quantity).values.opening, Yuan(50));
  // The amount row leads to its companions: link1 is the list position of the foreign row, link2
  // that of the quantity row.
  const Qc::GridRow imported = find("140501", RowKind::Amount);
  EXPECT_GE(imported.link1, 0);
  EXPECT_EQ(rows[imported.link1].rowKind, RowKind::Foreign);
  EXPECT_EQ(rows[imported.link2].rowKind, RowKind::Quantity);
}

TEST_P(RollUp, AfterJanuaryIsPostedTheGridStillShowsTheOpeningsNotJanuarysClosing) {
  // Started in month 1: once January is posted, period 1 closes on other
  // figures than it opened with; the (read-only) grid and its prints must
  // keep showing the openings.
  Build(1);
  Save(QStringLiteral("50010101"), RowKind::Amount, 500);
  Save(QStringLiteral("140501"), RowKind::Amount, 7100);
  Save(QStringLiteral("140501"), RowKind::Foreign, 1000);
  Save(QStringLiteral("140501"), RowKind::Quantity, 50);
  // January's movements as posting leaves them: debit 200 on the cost
  // branch, credit 710 / 100 / 5 on the imported goods.
  for (const char* code : {"50010101", "500101", "5001"})
    conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = ?, me = me + ? WHERE ccode = ? AND iperiod = 1"),
                   {Yuan(200), Yuan(200), QString::fromLatin1(code)});
  // Takes the imported goods to closings of 6390, 900 foreign and 45 in quantity. If the grid
  // showed one of these, it would have read the closing of period 1.
  conn().Execute(QStringLiteral("UPDATE GL_accsum SET mc = ?, me = me - ?, mc_f = ?, me_f = me_f - ?, nc_s = 5, "
                                "ne_s = ne_s - 5 WHERE ccode = '140501' AND iperiod = 1"),
                 {Yuan(710), Yuan(710), Yuan(100), Yuan(100)});
  const QList<Qc::GridRow> rows = Qc::LoadRows(env(), layout());
  const auto find = [&](const char* code, RowKind kind) {
    for (const Qc::GridRow& r : rows)
      if (r.code == QLatin1String(code) && r.rowKind == kind) return r.values;
    ADD_FAILURE() << code;
    return Qc::Figures{};
  };
  struct Shown {
    const char* code;
    RowKind kind;
    double opening;
  };
  for (const Shown& s : {Shown{"50010101", RowKind::Amount, 500}, Shown{"5001", RowKind::Amount, 500},
                         Shown{"140501", RowKind::Amount, 7100}, Shown{"140501", RowKind::Foreign, 1000},
                         Shown{"140501", RowKind::Quantity, 50}}) {
    const Qc::Figures f = find(s.code, s.kind);
    EXPECT_EQ(f.opening, Yuan(s.opening)) << s.code << " kind " << static_cast<int>(s.kind);
    // With a start in month 1 nothing comes before the opening, so the year start is the same
    // figure.
    EXPECT_EQ(f.yearStart, Yuan(s.opening)) << s.code << " kind " << static_cast<int>(s.kind);
  }
}

TEST_P(RollUp, AKeyWithSomePeriodsIsCompletedNotDuplicated) {
  Build();
  // Only period 1 of the middle account exists beforehand. The save has to fill that row and add
  // the other eleven.
  conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, cbegind_c_engl, mb, cendd_c, "
                                "cendd_c_engl, me) VALUES ('500101', 1, '借', 'Dr', 0, '借', 'Dr', 0)"));
  Save(QStringLiteral("50010101"), RowKind::Amount, 40);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum WHERE ccode = '500101'")), 12);
  EXPECT_EQ(Row(QStringLiteral("500101"), 9), QStringLiteral("借 40.00 | 0.00 0.00 | 借 40.00 | 0.00 0.00 | 0.00 0.00"));
}

TEST_P(RollUp, NonLeafAndUnknownAccountsAreRefusedWithNothingWritten) {
  Build();
  // 5001 has sub-accounts, so its opening is their sum and cannot be typed; 9999 is not in the
  // chart.
  for (const char* code : {"5001", "9999"}) {
    Qc::Entry e{QString::fromLatin1(code), RowKind::Amount, {}};
    e.typed.opening = Yuan(10);
    EXPECT_THROW(Qc::SaveOpenings(env(), layout(), {e}, false), Qc::Refusal) << code;
  }
  // No rows at all, not even zero ones for the account or its ancestors.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum")), 0);
}

TEST_P(RollUp, ARefusalInABatchLeavesTheEarlierEntriesUnwritten) {
  Build();
  Save(QStringLiteral("50010101"), RowKind::Amount, 100);
  // Parent and leaf together, so a write to either would show.
  const QString before = Row(QStringLiteral("5001"), 1) + Row(QStringLiteral("50010101"), 1);
  Qc::Entry good{QStringLiteral("50010101"), RowKind::Amount, {}};
  good.typed.opening = Yuan(999);
  // Placed after the good entry on purpose: the refusal comes when the 999 has already been taken
  // up, and it must still not be stored.
  Qc::Entry bad{QStringLiteral("50019999"), RowKind::Amount, {}};
  EXPECT_THROW(Qc::SaveOpenings(env(), layout(), {good, bad}, false), Qc::Refusal);
  EXPECT_EQ(Row(QStringLiteral("5001"), 1) + Row(QStringLiteral("50010101"), 1), before);
}

TEST_P(RollUp, ABatchStoresWhatRowByRowStoresGives) {
  const auto entry = [](const char* code, RowKind kind, double opening, double debit = 0, double credit = 0) {
    Qc::Entry e{QString::fromLatin1(code), kind, {}};
    e.typed.opening = Yuan(opening);
    e.typed.cumDebit = Yuan(debit);
    e.typed.cumCredit = Yuan(credit);
    return e;
  };
  // Account 50010101 comes twice, so the batch must let the later 310 win without counting the
  // first 300 in the parents. The rest mixes debit and credit accounts, the three row kinds and a
  // first-grade leaf.
  const QList<Qc::Entry> entries = {
      entry("50010101", RowKind::Amount, 300, 50, 20), entry("50010102", RowKind::Amount, -40, 0, 10),
      entry("50010101", RowKind::Amount, 310, 60, 20), entry("140501", RowKind::Amount, 7100),
      entry("140501", RowKind::Foreign, 1000, 10, 0),  entry("140501", RowKind::Quantity, 50),
      entry("140502", RowKind::Amount, 900),           entry("400101", RowKind::Amount, 800, 0, 100),
      entry("400102", RowKind::Amount, 200),           entry("1001", RowKind::Amount, 66)};
  // Reads periods 1, 2 and 12 of each account that has rows: period 1 holds the accumulated
  // figures, and the other two show that the start figure is carried through the year.
  const auto snapshot = [&] {
    QString all;
    auto rs = conn().OpenRecordset(QStringLiteral("SELECT DISTINCT ccode FROM GL_accsum ORDER BY ccode"));
    QStringList codes;
    for (; !rs->Eof(); rs->MoveNext()) codes << rs->Fields(0).toString();
    for (const QString& c : codes)
      for (int p : {1, 2, 12}) all += c + QLatin1Char(' ') + Row(c, p) + QLatin1Char('\n');
    return all;
  };
  Build(3);
  Qc::SaveOpenings(env(), layout(), entries, false);
  const QString batch = snapshot();
  // The second run needs an empty set with the same start month; only then do equal texts mean
  // equal stores.
  TearDown();
  Build(3);
  for (const Qc::Entry& e : entries) Qc::SaveOpenings(env(), layout(), {e}, false);
  EXPECT_EQ(batch, snapshot());
  // A fixed figure as well, since both ways could be wrong alike: 310 - 40 = 270 closing, 60
  // debit, 20 + 10 = 30 credit, and 270 - 60 + 30 = 240 at the year's start.
  EXPECT_EQ(Row(QStringLiteral("5001"), 1), QStringLiteral("借 240.00 | 60.00 30.00 | 借 270.00 | 0.00 0.00 | 0.00 0.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RollUp, kTestEngines, TestEngineName);

// An opening may take no more than a year of months leaves room for
// (AmountLimits::kOpeningMaxUnits), the parent's total of its sub-accounts
// as well as each cell. The parent's figures used to be added up in plain
// int64, so ten sub-accounts at the largest a cell takes wrapped the
// parent's stored opening into 844,674,407,370,955.26 without a word.
class OpeningRoom : public OpeningTest {
 protected:
  // Adds first-grade account 1599 and its leaves 159901 to 159910. No openings are stored yet.
  void BuildWideParent(int startMonth = 1) {
    Build(startMonth);
    set_->withAccount(QStringLiteral("1599"), QStringLiteral("待处理财产"));
    for (int i = 1; i <= 10; ++i)
      set_->withAccount(QStringLiteral("1599%1").arg(i, 2, 10, QLatin1Char('0')),
                        QStringLiteral("明细%1").arg(i));
  }
  // Takes Money and not a double, since figures of this size have to be exact to the fen.
  static Qc::Entry Opening(const QString& code, Money opening, Money debit = {}, Money credit = {}) {
    Qc::Entry e{code, RowKind::Amount, {}};
    e.typed.opening = opening;
    e.typed.cumDebit = debit;
    e.typed.cumCredit = credit;
    return e;
  }
  // Really saves: on success the entries stay stored and count in later calls of the same test.
  // The answer is then "(stored)", otherwise the text of the refusal. Other exceptions are let
  // through and fail the test.
  QString Refusal(const QList<Qc::Entry>& entries) {
    try {
      Qc::SaveOpenings(env(), layout(), entries, false);
    } catch (const Qc::Refusal& r) {
      return r.Text();
    }
    return QStringLiteral("(stored)");
  }
  // Pads the number to two digits, so 3 gives 159903 and 10 gives 159910.
  static QString Child(int i) { return QStringLiteral("1599%1").arg(i, 2, 10, QLatin1Char('0')); }
};

const Money kCellMax = Money::FromUnits(999'999'999'999'999'900LL);  // 99999999999999.99
// The message names the parent, because each leaf is within its own limit and only the sum goes
// past it.
const QString kParentRefused = QStringLiteral(
    "科目[1599]的期初余额超出范围：一个科目的期初余额（含下级科目的合计）不能超过200000000000000."
    "00，期初余额没有保存！");

TEST_P(OpeningRoom, TenSubAccountsAtTheCellsLargestAreRefusedNamingTheParentAndNothingIsStored) {
  // The limit holds for both sides, so the same steps are run with credit balances.
  for (int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    BuildWideParent();
    // As one batch (the import's path) and cell by cell (the grid's).
    QList<Qc::Entry> all;
    for (int i = 1; i <= 10; ++i) all << Opening(Child(i), kCellMax * sign);
    EXPECT_EQ(Refusal(all), kParentRefused);
    // The batch is refused as a whole: the first two sub-accounts would have fitted, but they are
    // not stored either.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accsum")), 0);
    // Two sub-accounts come to 199999999999999.98, just under the limit, so both are taken.
    EXPECT_EQ(Refusal({all[0]}), QStringLiteral("(stored)"));
    EXPECT_EQ(Refusal({all[1]}), QStringLiteral("(stored)"));
    const QString two = Row(QStringLiteral("1599"), 12);
    EXPECT_EQ(two,
              sign > 0
                  ? QStringLiteral(
                        "借 199999999999999.98 | 0.00 0.00 | 借 199999999999999.98 | 0.00 0.00 | 0.00 0.00")
                  : QStringLiteral(
                        "贷 199999999999999.98 | 0.00 0.00 | 贷 199999999999999.98 | 0.00 0.00 | 0.00 0.00"));
    // Each of these would be the third, at 299999999999999.97. As none is stored, all eight meet
    // the same total and the same text.
    for (int i = 3; i <= 10; ++i) EXPECT_EQ(Refusal({all[i - 1]}), kParentRefused) << i;
    EXPECT_EQ(Row(QStringLiteral("1599"), 12), two);
    // The refused leaf has no row at all, not a row of zeros.
    EXPECT_EQ(Row(Child(3), 1), QStringLiteral("-"));
    // A sub-account going the other way makes room again.
    EXPECT_EQ(Refusal({Opening(Child(3), kCellMax * -sign), all[3]}), QStringLiteral("(stored)"));
    TearDown();
  }
}

// Start month 4 leaves three months for accumulated figures, 90000000000000.00 a side, checked on
// the leaf and on the parent's sum. In the last refusal the opening of 199999999999999.98 is
// itself within the limit, but with the accumulated credit added the year start comes to
// 289999999999999.98. The parent would be over as well, yet the message names the leaf.
TEST_P(OpeningRoom, AStartAfterMonthOneTakesWhatThoseMonthsCarryAndAYearStartWithinTheLimit) {
  BuildWideParent(4);
  // Three months before the start carry at most 3 x 30000000000000.00 a side.
  const Money months = Money::FromUnits(3 * 300'000'000'000'000'000LL);
  // Equal accumulated debit and credit cancel out, so the year start equals the opening and stays
  // within the limit. The parent now has both sides full, and one fen more on another leaf is too
  // much.
  EXPECT_EQ(Refusal({Opening(Child(1), kCellMax, months, months)}), QStringLiteral("(stored)"));
  EXPECT_EQ(
      Refusal({Opening(Child(2), kCellMax, months + Money::FromFen(1))}),
      QStringLiteral(
          "科目[159902]的累计借方超出范围：一个科目的累计借方（含下级科目的合计）不能超过90000000000000.00，"
          "期初余额没有保存！"));
  // Each leaf within its months, the parent's accumulated credit beyond.
  EXPECT_EQ(
      Refusal({Opening(Child(2), Money{}, Money{}, Money::FromFen(1))}),
      QStringLiteral(
          "科目[1599]的累计贷方超出范围：一个科目的累计贷方（含下级科目的合计）不能超过90000000000000.00，"
          "期初余额没有保存！"));
  // A year-start of opening + credit - debit past the opening's limit.
  EXPECT_EQ(
      Refusal({Opening(Child(3), kCellMax * 2, Money{}, months)}),
      QStringLiteral(
          "科目[159903]的年初余额超出范围：一个科目的年初余额（含下级科目的合计）不能超过200000000000000.00，"
          "期初余额没有保存！"));
  // The parent still equals its first sub-account, so none of the refused entries left anything in
  // it.
  EXPECT_EQ(Row(QStringLiteral("1599"), 1), Row(Child(1), 1));
}

// The limits are checked on each engine, as the largest figures also have to survive being stored
// and read back there.
INSTANTIATE_TEST_SUITE_P(Engines, OpeningRoom, kTestEngines, TestEngineName);
