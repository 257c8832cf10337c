// The department general ledgers' engine: their rows over a small year
// (the departments of an account, the accounts of a department, the months
// of a pair), the refusals of their condition windows, the columns a book
// format shows, and a property over a random year: every row is the sum of
// its pair's balance rows.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "DeptGeneralFixture.h"
#include "books/ZzLayout.h"
#include "dept/DeptGeneral.h"
#include "outside/DbConnection.h"

namespace {

using basGrwl::YebKind;

// Only the columns of 金额式 with the year's columns: keys, directions and amounts.
QString AmountText(const std::vector<basGrwl::AuxBalanceRow>& rows, YebKind kind) {
  // Key columns past the second are dropped, so both kinds give the same text shape: code, name,
  // direction, opening, debit, credit, year's debit, year's credit, direction, closing. The
  // expected strings below follow this order, with an empty field for a zero amount.
  const int f = basGrwl::KeyColumns(kind);
  QStringList out;
  for (const auto& r : rows) {
    const QStringList c = DeptGeneral::Cells(r, kind, 2);
    QStringList keep;
    // ColumnAllowed takes out the quantity and foreign currency columns for 金额式; its true keeps
    // the year's columns and its false selects the Chinese names.
    for (int i = 0; i < c.size(); ++i)
      if (DeptGeneral::ColumnAllowed(kind, QStringLiteral("金额式"), true, false, i) && (i >= f || i < 2))
        keep << c[i];
    out << keep.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

class DeptGeneralTest : public DeptGeneralFixture {
 protected:
  void SetUp() override {
    DeptGeneralFixture::SetUp();
    // Comes after the base SetUp, because the year is written into the account set made there.
    FixtureYear();
  }
  // Both department bounds stay empty, which LoadKmZZ takes as no limit; a test that wants a range
  // fills bm1 and bm2 itself.
  DeptGeneral::KmZZCond KmZZ(int m1, int m2, bool include = false) {
    DeptGeneral::KmZZCond c;
    c.account = QStringLiteral("660201");
    c.m1 = m1;
    c.m2 = m2;
    c.include = include;
    return c;
  }
};

// Department 01 opens the year with 500.00, and January's 300.00 makes the 800.00 brought into
// February. 800.00 + 200.00 - 1,100.00 is -100.00, shown as 贷 with a positive 100.00. Department
// 03 has no movement but keeps its row for the 80.00 it carries. The total nets the signed
// figures: 880.00 + 350.00 - 1,100.00 = 130.00 debit.
TEST_P(DeptGeneralTest, ByAccountListsEachDepartmentAcrossZeroWithTheTotalLast) {
  EXPECT_EQ(AmountText(DeptGeneral::LoadKmZZ(Env(), KmZZ(2, 3)), YebKind::DeptsOfAccount).toStdString(),
            "01|行政部|借|800.00|200.00|1,100.00|500.00|1,100.00|贷|100.00\n"
            "02|财务部|平||150.00||150.00||借|150.00\n"
            "03|销售部|借|80.00|||||借|80.00\n"
            "|合  计|借|880.00|350.00|1,100.00|650.00|1,100.00|借|130.00");
}

TEST_P(DeptGeneralTest, UnpostedLinesAndTheDepartmentRangeNarrowTheRows) {
  DeptGeneral::KmZZCond c = KmZZ(3, 3, true);
  c.bm1 = {QStringLiteral("02"), QStringLiteral("财务部")};
  c.bm2 = {QStringLiteral("02"), QStringLiteral("财务部")};
  EXPECT_EQ(AmountText(DeptGeneral::LoadKmZZ(Env(), c), YebKind::DeptsOfAccount).toStdString(),
            "02|财务部|借|150.00|50.00||200.00||借|200.00\n"
            "|合  计|借|150.00|50.00||200.00||借|200.00");
}

TEST_P(DeptGeneralTest, ByDepartmentListsItsAccountsInBothLanguages) {
  DeptGeneral::BmZZCond c;
  c.dept = {QStringLiteral("02"), QStringLiteral("财务部")};
  c.m1 = 1;
  c.m2 = 2;
  const auto rows = DeptGeneral::LoadBmZZ(Env(), c);
  EXPECT_EQ(AmountText(rows, YebKind::AccountsOfDept).toStdString(),
            "660201|办公费|平||150.00||150.00||借|150.00\n"
            "660202|差旅费|平||200.00||200.00||借|200.00\n"
            "|合  计|平||350.00||350.00||借|350.00");
  // Two accounts and the total; back() needs a non-empty vector, hence ASSERT. The total's English
  // name is read from the cells because AmountText leaves that column out.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(DeptGeneral::Cells(rows.back(), YebKind::AccountsOfDept, 2).value(2), QStringLiteral("Sum"));
}

// After the opening, each month with figures gives two rows, its own and the year's to date. In
// March 900.00 - 1,000.00 leaves 贷 100.00, while the year's figures run on: 500.00 debit and
// 100.00 + 1,000.00 credit.
TEST_P(DeptGeneralTest, ThreeColumnGivesTheMonthsOfThePairWithTheirMonthKeys) {
  DeptGeneral::SLZZCond c;
  c.account = QStringLiteral("660201");
  c.dept = {QStringLiteral("01"), QStringLiteral("行政部")};
  std::vector<books::BookRow> rows;
  ASSERT_TRUE(DeptGeneral::LoadSLZZ(Env(), c, rows).IsComplete());
  QStringList text;
  for (const auto& r : rows) {
    const QStringList cells = ZzLayout::Cells(r, 2);
    // Cells 6, 9 and 13 are the debit, credit and balance amounts, 10 the balance's direction and
    // 14 the month key, empty on the opening row.
    text << QStringList({cells[0], cells[3], cells[6], cells[9], cells[10], cells[13], cells[14]}).join('|');
  }
  EXPECT_EQ(text.join('\n').toStdString(),
            "|上年结转|||借|500.00|\n"
            "01|本月合计|300.00||借|800.00|1\n"
            "01|本年累计|300.00||借|800.00|1\n"
            "02|本月合计|200.00|100.00|借|900.00|2\n"
            "02|本年累计|500.00|100.00|借|900.00|2\n"
            "03|本月合计||1,000.00|贷|100.00|3\n"
            "03|本年累计|500.00|1,100.00|贷|100.00|3");
}

// What each condition window refuses, with its words and the box that takes
// the focus; a department typed by name is kept by its code.
TEST_P(DeptGeneralTest, TheConditionWindowsRefuseWithTheirOwnWords) {
  // One row type serves all three windows: bm1 holds the single department of BmZZ and SLZZ, and
  // fields a window has no use for stay empty. An empty message means the input is accepted.
  struct Case {
    const char* form;
    const char* account;
    const char* bm1;
    const char* bm2;
    const char* message;
    int focus;
  };
  // Texts are compared to the character, punctuation included: SLZZ's 输入有误 has a full-width comma
  // where BmZZ's has a half-width one. A range is compared by code once names are resolved, so 财务部
  // (02) to 01 is refused. A lone space counts as empty. 后勤部 holds no data, which BmZZ refuses and
  // SLZZ accepts.
  const Case cases[] = {
      {"KmZZ", "", "", "", "所选科目为空,请重输!", 0},
      {"KmZZ", "660201 办公费", "无此部门", "", "部门非法,请重输!", 1},
      {"KmZZ", "660201 办公费", "01", "无此部门", "部门非法,请重输!", 2},
      {"KmZZ", "660201 办公费", "财务部", "01", "部门2编码不应小于部门1编码,请重输!", 2},
      {"KmZZ", "1001 库存现金", "", "", "没有数据!请重选科目.", 0},
      {"KmZZ", "660201 办公费", "行政部", "02", "", 0},
      {"BmZZ", "", " ", "", "所选部门为空,请重输!", 1},
      {"BmZZ", "", "无此部门", "", "输入有误,请重输!", 1},
      {"BmZZ", "", "后勤部", "", "没有数据!请重选部门.", 0},
      {"BmZZ", "", "财务部", "", "", 0},
      {"SLZZ", "", "01", "", "所选科目为空,请重输!", 0},
      {"SLZZ", "660201 办公费", "", "", "所选部门为空,请重输!", 1},
      {"SLZZ", "660201 办公费", "无此部门", "", "输入有误，请重输!", 1},
      {"SLZZ", "660201 办公费", "后勤部", "", "", 0},
  };
  for (const Case& c : cases) {
    const QString form = QString::fromLatin1(c.form);
    const QString account = QString::fromUtf8(c.account), bm1 = QString::fromUtf8(c.bm1),
                  bm2 = QString::fromUtf8(c.bm2);
    DeptGeneral::CondCheck r;
    QString firstCode;
    if (form == QLatin1String("KmZZ")) {
      DeptGeneral::KmZZCond out;
      r = DeptGeneral::CheckKmZZ(Env(), account, bm1, bm2, false, out);
      firstCode = out.bm1.code;
    } else if (form == QLatin1String("BmZZ")) {
      DeptGeneral::BmZZCond out;
      r = DeptGeneral::CheckBmZZ(Env(), bm1, false, out);
      firstCode = out.dept.code;
    } else {
      DeptGeneral::SLZZCond out;
      r = DeptGeneral::CheckSLZZ(Env(), account, bm1, false, out);
      firstCode = out.dept.code;
    }
    SCOPED_TRACE(std::string(c.form) + " " + c.account + " " + c.bm1 + " " + c.bm2);
    // An empty C string starts with its terminator, so !*c.message is true just for the accepted
    // inputs.
    EXPECT_EQ(r.ok, !*c.message);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    EXPECT_EQ(r.focus, c.focus);
    // One expected code per window is enough because each window has a single accepted case: 行政部
    // is 01, 财务部 02, 后勤部 04. A new accepted case with another department needs a code of its own.
    if (r.ok) {
      EXPECT_EQ(
          firstCode,
          QString(form == QLatin1String("KmZZ") ? "01" : (form == QLatin1String("BmZZ") ? "02" : "04")));
    }
  }
}

// 部门总账 of a department that is no end one reads its sub-departments'
// rows, and its condition window takes it when only they hold data. (The
// window's data check compared the department code exactly and refused
// such a department though the ledger had rows for it.)
TEST_P(DeptGeneralTest, ByDepartmentTakesAParentWhoseSubDepartmentsHoldTheData) {
  // A sub-department's code extends its parent's: 0501 under 05, 0601 under 06. The parents get no
  // rows here, so whatever is found for them comes from the children.
  set_->withDepartment(QStringLiteral("05"), QStringLiteral("生产部"))
      .withDepartment(QStringLiteral("0501"), QStringLiteral("一车间"))
      .withDepartment(QStringLiteral("06"), QStringLiteral("仓储部"))
      .withDepartment(QStringLiteral("0601"), QStringLiteral("一号库"));
  // 7000 fen is 70.00 in the balance rows of February. The next line's 3000 fen is unposted, so
  // 0601 has data just for a check that includes unposted lines.
  Pair(QStringLiteral("660202"), QStringLiteral("0501"), 0, {{2, {7000, 0}}});
  Unposted(QStringLiteral("660201"), QStringLiteral("0601"), 3, 3000, 0);
  const struct {
    const char* dept;
    bool include;
    const char* message;
  } cases[] = {
      {"生产部", false, ""},
      {"0501", false, ""},
      {"仓储部", false, "没有数据!请重选部门."},
      {"仓储部", true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dept) + (c.include ? " with unposted" : ""));
    DeptGeneral::BmZZCond out;
    const DeptGeneral::CondCheck r = DeptGeneral::CheckBmZZ(Env(), QString::fromUtf8(c.dept), c.include, out);
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
  }
  DeptGeneral::BmZZCond c;
  // CheckBmZZ fills the department into c but takes no months, so these are set afterwards.
  ASSERT_TRUE(DeptGeneral::CheckBmZZ(Env(), QStringLiteral("05"), false, c).ok);
  c.m1 = 1;
  c.m2 = 2;
  EXPECT_EQ(AmountText(DeptGeneral::LoadBmZZ(Env(), c), YebKind::AccountsOfDept).toStdString(),
            "660202|差旅费|平||70.00||70.00||借|70.00\n"
            "|合  计|平||70.00||70.00||借|70.00");
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptGeneralTest, kTestEngines, TestEngineName);

// The columns a grid lets be shown, by book format and the 累计 button.
TEST(DeptGeneralColumns, AFormatShowsOnlyItsFiguresAndTheYearFollowsTheButton) {
  using DeptGeneral::ColumnAllowed;
  const QString je = QStringLiteral("金额式"), sl = QStringLiteral("数量金额式"),
                wb = QStringLiteral("外币金额式"), slwb = QStringLiteral("数量外币式");
  QList<int> shown;
  // The by-account grid has 22 columns: two keys, the opening's direction, three figures each for
  // opening, debit, credit, year's debit and year's credit, then the closing's direction and three
  // figures. Each three runs quantity, foreign currency, amount, so 金额式 keeps 5, 8, 11 and 21.
  for (int c = 0; c < 22; ++c)
    if (ColumnAllowed(YebKind::DeptsOfAccount, je, false, false, c)) shown << c;
  EXPECT_EQ(shown, QList<int>({0, 1, 2, 5, 8, 11, 18, 21}));
  shown.clear();
  for (int c = 0; c < 22; ++c)
    if (ColumnAllowed(YebKind::DeptsOfAccount, slwb, true, false, c)) shown << c;
  EXPECT_EQ(shown.size(), 22);
  // Quantities 3, 6, 9, 12, 15, 19; foreign 4, 7, 10, 13, 16, 20.
  EXPECT_TRUE(ColumnAllowed(YebKind::DeptsOfAccount, sl, true, false, 19));
  EXPECT_FALSE(ColumnAllowed(YebKind::DeptsOfAccount, sl, true, false, 20));
  EXPECT_FALSE(ColumnAllowed(YebKind::DeptsOfAccount, wb, true, false, 19));
  EXPECT_TRUE(ColumnAllowed(YebKind::DeptsOfAccount, wb, true, false, 16));
  // A format name outside the four above does not hide the quantity.
  EXPECT_TRUE(ColumnAllowed(YebKind::DeptsOfAccount, QStringLiteral("其他"), true, false, 3));
  // By department: the name of the language not shown is refused.
  EXPECT_FALSE(ColumnAllowed(YebKind::AccountsOfDept, je, false, false, 2));
  EXPECT_TRUE(ColumnAllowed(YebKind::AccountsOfDept, je, false, false, 1));
  EXPECT_FALSE(ColumnAllowed(YebKind::AccountsOfDept, je, false, true, 1));
  EXPECT_TRUE(ColumnAllowed(YebKind::AccountsOfDept, je, false, true, 2));
  // The by-department grid has a second name column, so its figures sit one place further right:
  // the year's debit is 13 to 15, with the amount in 15.
  EXPECT_FALSE(ColumnAllowed(YebKind::AccountsOfDept, je, false, false, 13));
  EXPECT_TRUE(ColumnAllowed(YebKind::AccountsOfDept, je, true, false, 15));
  // Three-column: month, day, voucher and the month key never; quantity 4, 7, 11.
  shown.clear();
  for (int c = 0; c < 15; ++c)
    if (DeptGeneral::SLColumnAllowed(je, c)) shown << c;
  EXPECT_EQ(shown, QList<int>({3, 6, 9, 10, 13}));
  EXPECT_EQ(DeptGeneral::FieldTypes(YebKind::DeptsOfAccount).mid(0, 6), QList<int>({10, 10, 10, 7, 5, 5}));
  // Column 20 here matches column 19 by account, the closing quantity, moved by the extra name.
  EXPECT_EQ(DeptGeneral::FieldTypes(YebKind::AccountsOfDept).value(20), 7);
  EXPECT_EQ(DeptGeneral::SLFieldTypes(), QList<int>({10, 10, 10, 10, 7, 5, 5, 7, 5, 5, 10, 7, 5, 5, 10}));
}

// A random year of pairs: every row of both balance ledgers is the sum of its
// pair's balance rows, and the total the sum of the rows.
class DeptGeneralPropertyTest : public DeptGeneralFixture {};

TEST_P(DeptGeneralPropertyTest, EveryRowIsItsPairsBalanceRows) {
  // The seed is fixed, so each engine meets the same year and a failure can be repeated. Adding or
  // moving a draw changes the figures drawn after it.
  QRandomGenerator rng(20251219);
  const QStringList accounts{QStringLiteral("660201"), QStringLiteral("660202")};
  const QStringList depts{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
  // What was written, in fen with debit positive; the expected figures are worked out from this
  // and not from the database.
  struct Truth {
    qint64 opening = 0;
    Moves moves;
  };
  QMap<QPair<QString, QString>, Truth> truth;
  conn().BeginTrans();
  for (const QString& a : accounts)
    for (const QString& d : depts) {
      // A skipped pair is missing from truth as well, so the line count below also proves that no
      // row is made up for it.
      if (rng.bounded(4) == 0) continue;  // some pairs have no rows at all
      Truth t;
      // From -1,000.00 to 1,000.00, so credit openings occur too.
      t.opening = static_cast<qint64>(rng.bounded(200001)) - 100000;
      for (int m = 1; m <= 12; ++m)
        if (rng.bounded(3) != 0) t.moves[m] = {rng.bounded(90000), rng.bounded(90000)};
      Pair(a, d, t.opening, t.moves);
      truth[{a, d}] = t;
    }
  // Pair collects the account sums as it goes, so they are written once, after the last pair.
  WriteAccountSums();
  conn().CommitTrans();
  // Money counts in hundredths of a fen: 1.00 is 10000 units and 100 fen.
  auto fen = [](Money m) { return m.Units() / 100; };
  for (int run = 0; run < 6; ++run) {
    const int m1 = 1 + static_cast<int>(rng.bounded(12));
    // bounded(13 - m1) is at most 12 - m1, which keeps m2 within the year; m1 = 12 leaves
    // bounded(1) = 0 and m2 = 12.
    const int m2 = m1 + static_cast<int>(rng.bounded(13 - m1));
    SCOPED_TRACE(QStringLiteral("months %1-%2").arg(m1).arg(m2).toStdString());
    for (const QString& a : accounts) {
      DeptGeneral::KmZZCond c;
      c.account = a;
      c.m1 = m1;
      c.m2 = m2;
      const auto rows = DeptGeneral::LoadKmZZ(Env(), c);
      qint64 opening = 0, debit = 0, closing = 0;
      int lines = 0;
      for (const auto& r : rows) {
        if (r.kind != basGrwl::AuxRowKind::Line) continue;
        ++lines;
        const Truth t = truth.value({a, r.keys.value(0)});
        qint64 o = t.opening, d = 0, cr = 0, sd = 0, sc = 0;
        for (int m = 1; m <= m2; ++m) {
          const auto [md, mc] = t.moves.value(m);
          // Months before m1 go into the opening, those from m1 to m2 into the period, and all
          // from January into the year's sums. An opening of 500.00, January's 300.00 debit and
          // February's 200.00 debit and 100.00 credit give, for February alone, 800.00, 200.00 and
          // 100.00, with 500.00 and 100.00 for the year.
          if (m < m1) o += md - mc;
          if (m >= m1) d += md, cr += mc;
          sd += md;
          sc += mc;
        }
        EXPECT_EQ(fen(r.amount.opening), o) << r.keys.value(0).toStdString();
        EXPECT_EQ(fen(r.amount.debit), d);
        EXPECT_EQ(fen(r.amount.credit), cr);
        EXPECT_EQ(fen(r.amount.sumDebit), sd);
        EXPECT_EQ(fen(r.amount.sumCredit), sc);
        EXPECT_EQ(fen(r.amount.closing), o + d - cr);
        opening += o;
        debit += d;
        closing += o + d - cr;
      }
      int pairs = 0;
      for (auto it = truth.cbegin(); it != truth.cend(); ++it) pairs += it.key().first == a;
      EXPECT_EQ(lines, pairs);
      // An account without a single pair must still return its total, and back() below needs a
      // row.
      ASSERT_FALSE(rows.empty());
      ASSERT_EQ(rows.back().kind, basGrwl::AuxRowKind::Total);
      EXPECT_EQ(fen(rows.back().amount.opening), opening);
      EXPECT_EQ(fen(rows.back().amount.debit), debit);
      EXPECT_EQ(fen(rows.back().amount.closing), closing);
    }
    // By department: the same pair figures under each account.
    for (const QString& d : depts) {
      DeptGeneral::BmZZCond c;
      // The name stays empty, as the rows are found by the code.
      c.dept = {d, {}};
      c.m1 = m1;
      c.m2 = m2;
      for (const auto& r : DeptGeneral::LoadBmZZ(Env(), c)) {
        if (r.kind != basGrwl::AuxRowKind::Line) continue;
        const Truth t = truth.value({r.keys.value(0), d});
        qint64 o = t.opening;
        // The closing does not depend on m1: what falls before it is in the opening, the rest in
        // the period.
        for (int m = 1; m <= m2; ++m) o += t.moves.value(m).first - t.moves.value(m).second;
        EXPECT_EQ(fen(r.amount.closing), o) << r.keys.value(0).toStdString() << " " << d.toStdString();
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DeptGeneralPropertyTest, kTestEngines, TestEngineName);

}  // namespace
