// The balance table: the aggregation of the balance tables and the engine's
// rows, over a posted fixture year on both database engines, compared with
// hand-checked golden texts per book format.
#include <QFile>
#include <QTextStream>

#include "YebFixture.h"
#include "books/Yeb.h"
#include "books/YebConditions.h"
#include "books/YebLayout.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerRecords.h"
#include "support/TestPaths.h"

namespace {

QString GoldenPath(const QString& name) {
  return TestPaths::SourceDir() + QStringLiteral("/tests/books/golden/") + name;
}

// With GL_UPDATE_GOLDEN=1 the actual text is written instead, for a person
// to check by hand before it is committed.
QString ReadGolden(const QString& name, const QString& actual) {
  QFile f(GoldenPath(name));
  if (qEnvironmentVariable("GL_UPDATE_GOLDEN") == QLatin1String("1") && f.open(QIODevice::WriteOnly)) {
    f.write(actual.toUtf8());
    return actual;
  }
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("(missing golden file %1)").arg(name);
  return QString::fromUtf8(f.readAll());
}

// The shown cells of each shown row, "|" between them, one row a line.
QString TableText(const std::vector<YebRow>& rows, const QString& format) {
  const YebLayout::Layout layout = YebLayout::YeHeaderInit({.format = format});
  QString out;
  for (const YebRow& r : rows) {
    if (r.Code().trimmed().isEmpty() && !layout.textRowsShown) continue;
    QStringList cells;
    for (int c : layout.VisibleColumns()) cells << r.cells[static_cast<size_t>(c)];
    out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
  }
  return out;
}

// Code and the cells of the amount format, compact, for the smaller checks.
QStringList Lines(const std::vector<YebRow>& rows) {
  return TableText(rows, QStringLiteral("金额式")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace

class YebTest : public YebFixture {
 protected:
  void SetUp() override {
    YebFixture::SetUp();
    if (IsSkipped()) return;
    FixtureYear();
  }

  // The table of months 2 to 3, grades 1 to 2, posted only, unless changed.
  Yeb& Engine(bool supervisor = true) {
    yeb_ = std::make_unique<Yeb>(Env(supervisor));
    yeb_->StartPeriod = 2;
    yeb_->EndPeriod = 3;
    yeb_->GradeCond1 = 1;
    yeb_->GradeCond2 = 2;
    yeb_->EndCode = QStringLiteral("我");
    return *yeb_;
  }

  std::vector<YebRow> Run(Yeb& yeb, Yeb::Result expect = Yeb::Result::Complete) {
    std::vector<YebRow> rows;
    const Yeb::Result r = yeb.NewYeToGrid(GetYEBNum(), [&](YebRow&& row) { rows.push_back(std::move(row)); },
                                          reporter_);
    EXPECT_EQ(static_cast<int>(r), static_cast<int>(expect)) << reporter_.LastText().toStdString();
    return rows;
  }

  std::unique_ptr<Yeb> yeb_;
  RecordingReporter reporter_;
};

TEST_P(YebTest, EachBookFormatShowsTheHandCheckedTable) {
  const std::vector<YebRow> rows = Run(Engine());
  for (const char* fmt : {"金额式", "数量金额式", "外币金额式", "数量外币式"}) {
    const QString format = QString::fromUtf8(fmt);
    const QString file = QStringLiteral("yeb_%1.txt").arg(YebLayout::FormatIndex(format));
    const QString actual = TableText(rows, format);
    EXPECT_EQ(actual, ReadGolden(file, actual)) << fmt;
  }
}

TEST_P(YebTest, UnpostedLinesCountOnlyWhenAskedFor) {
  Yeb& yeb = Engine();
  yeb.StartCode = QStringLiteral("1001");
  yeb.EndCode = QStringLiteral("1001我");
  EXPECT_EQ(Lines(Run(yeb)), QStringList({QStringLiteral("1001|库存现金|1,200.00||||200.00||1,200.00|"),
                                          QStringLiteral("资产小计||1,200.00||||200.00||1,200.00|"),
                                          QStringLiteral("合计||1,200.00||||200.00||1,200.00|")}));
  yeb.bInClude = 0;
  EXPECT_EQ(Lines(Run(yeb)).first(), QStringLiteral("1001|库存现金|1,200.00||50.00||250.00||1,250.00|"));
  // Unposted lines before the start month move the opening, not the months.
  yeb.StartPeriod = 3;
  yeb.EndPeriod = 3;
  conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE cbook IS NULL"));
  Voucher(2, QStringLiteral("付"), {{.code = "1001", .debitFen = 5000}, {.code = "6001", .creditFen = 5000}},
          /*audited=*/false);
  EXPECT_EQ(Lines(Run(yeb)).first(), QStringLiteral("1001|库存现金|1,250.00||||250.00||1,250.00|"));
}

// Grades compare as numbers, the subtotal adds each account once, and a
// range end takes in its sub-accounts.
TEST_P(YebTest, GradeAndAccountRangesChooseTheRowsAndTheirTotals) {
  struct Case {
    const char* what;
    int g1, g2;
    bool leafOnly;
    const char* start;
    const char* end;
    QStringList codes;
  };
  const QList<Case> cases = {
      {"grade 2 only: its accounts are the roots of the subtotals", 2, 2, false, "", "我",
       {"100201", "100202", "资产小计", "660201", "损益小计", "合计"}},
      {"end accounts only", 0, 0, true, "1002", "1002我", {"100201", "100202", "资产小计", "合计"}},
      {"the end code takes in its sub-accounts", 1, 2, false, "1002", "1002我",
       {"1002", "100201", "100202", "资产小计", "合计"}},
      {"a plain end code stops at itself", 1, 2, false, "", "1002", {"1001", "1002", "资产小计", "合计"}},
  };
  for (const Case& c : cases) {
    Yeb& yeb = Engine();
    yeb.GradeCond1 = c.g1;
    yeb.GradeCond2 = c.g2;
    yeb.bEnd = c.leafOnly;
    yeb.StartCode = QString::fromUtf8(c.start);
    yeb.EndCode = QString::fromUtf8(c.end);
    QStringList codes;
    const std::vector<YebRow> rows = Run(yeb);
    for (const YebRow& r : rows) codes << r.Code();
    EXPECT_EQ(codes, c.codes) << c.what;
    if (c.g1 == 2) {
      // 100201 4,700.00 + 100202 3,550.00 opening; the parent is not shown.
      EXPECT_EQ(Lines(rows).at(2), QStringLiteral("资产小计||8,250.00||710.00|400.00|710.00|700.00|8,560.00|"));
    }
  }
}

TEST_P(YebTest, ClassCurrencyAndBalanceBoundsNarrowTheTable) {
  Yeb& yeb = Engine();
  yeb.cKmLx = QStringLiteral("负债");
  QStringList codes;
  for (const YebRow& r : Run(yeb)) codes << r.Code();
  EXPECT_EQ(codes, QStringList({"2202", "负债小计", "合计"}));

  Yeb& fgn = Engine();
  fgn.sCondWbName = QStringLiteral("美元");
  const std::vector<YebRow> rows = Run(fgn);
  ASSERT_EQ(rows.size(), 3u);
  // With one currency chosen the subtotal carries the foreign amounts too.
  EXPECT_EQ(rows[1].cells[YebCol::kEndFgn], QStringLiteral("600.00"));

  Yeb& bounds = Engine();
  bounds.BalanceCond1 = Money::FromYuan(1000);
  bounds.BalanceCond2 = Money::FromYuan(5000);
  codes.clear();
  for (const YebRow& r : Run(bounds)) codes << r.Code();
  EXPECT_EQ(codes, QStringList({"1001", "100201", "100202", "1403", "资产小计", "合计"}));
}

// An operator whose queries are limited to granted accounts sees those
// alone, in the rows and in the totals.
TEST_P(YebTest, QueryRightsPerAccountFilterRowsAndTotals) {
  for (const char* code : {"1001", "6001"})
    conn().Execute(QStringLiteral("INSERT INTO GL_mcodeauth (iType, cauth, UserName) VALUES (1, ?, ?)"),
                   {QString::fromUtf8(code), set_->plain().name});
  Env(false).Options().SetQryCtlSubj(true);
  QStringList codes;
  const std::vector<YebRow> rows = Run(Engine(false));
  for (const YebRow& r : rows) codes << r.Code();
  EXPECT_EQ(codes, QStringList({"1001", "资产小计", "6001", "损益小计", "合计"}));
  EXPECT_EQ(Lines(rows).last(), QStringLiteral("合计||1,200.00|200.00||710.00|200.00|910.00|1,200.00|910.00"));
  // The supervisor is not limited.
  EXPECT_GT(Run(Engine(true)).size(), rows.size());
}

TEST_P(YebTest, AStopEndsTheRunAsIncomplete) {
  reporter_.stopAtStep = 2;
  const std::vector<YebRow> rows = Run(Engine(), Yeb::Result::Stopped);
  // 1001 and 1002 were given; 100201 was not.
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_TRUE(yeb_->bUserStop);
}

TEST_P(YebTest, AFailureIsReportedAndNoRowIsGiven) {
  Yeb& yeb = Engine();
  yeb.StartPeriod = 5;  // after the end month
  EXPECT_TRUE(Run(yeb, Yeb::Result::Failed).empty());
  EXPECT_TRUE(reporter_.LastText().startsWith(QStringLiteral("出错:"))) << reporter_.LastText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, YebTest, kTestEngines, TestEngineName);

TEST(YebAuxHintTest, TheFirstMatchingKindOfAuxiliaryAccountingIsNamed) {
  struct Case {
    KmInfo km;
    const char* hint;
  };
  auto km = [](bool dept, bool person, bool cus, bool sup, const char* item) {
    KmInfo k;
    k.IsDept = dept, k.IsPerson = person, k.IsCus = cus, k.IsSup = sup, k.ItemClass = QString::fromUtf8(item);
    return k;
  };
  const QList<Case> cases = {{km(true, false, true, false, ""), "客户部门"},
                             {km(true, false, false, true, ""), "供应商部门"},
                             {km(false, false, true, false, "01"), "客户项目"},
                             {km(true, false, false, false, "01"), "部门项目"},
                             {km(false, true, false, false, "01"), "个人项目"},
                             {km(true, true, false, false, ""), "个人往来"},
                             {km(false, false, false, true, ""), "供应商往来"},
                             {km(true, false, false, false, ""), "部门核算"},
                             {km(false, false, false, false, "01"), "项目核算"},
                             {km(false, false, false, false, ""), ""}};
  for (const Case& c : cases) EXPECT_EQ(YebAuxHint(c.km), QString::fromUtf8(c.hint)) << c.hint;
}

// The direction rules of the engine's rows, on rows as the aggregation
// could return them.
TEST(YebConverterTest, DirectionsSignsAndRowKindsFollowTheAmounts) {
  const QStringList classes = {QStringLiteral("资产"), QStringLiteral("负债")};
  Yeb::Converter conv(classes, 2);
  Fseyeb::Row credit;
  credit.cCode = QStringLiteral("2202");
  credit.sbb1 = Money::FromYuan(500);
  credit.smm1 = Money::FromYuan(300);
  credit.smd = Money::FromYuan(200);
  credit.sbb_s = -4;
  credit.smd_s = 1;
  YebRow r = conv.Convert(credit);
  EXPECT_EQ(r.cells[YebCol::kBeginDir], QStringLiteral("贷"));
  EXPECT_EQ(r.cells[YebCol::kBeginAmt], QStringLiteral("500.00"));
  EXPECT_EQ(r.cells[YebCol::kBeginCredit], QStringLiteral("500.00"));
  EXPECT_EQ(r.cells[YebCol::kBeginQty], QStringLiteral("4.00"));
  EXPECT_EQ(r.cells[YebCol::kEndDir], QStringLiteral("贷"));
  // Closing quantity from the opening and the months: -4 + 1 = -3, on the credit side.
  EXPECT_EQ(r.cells[YebCol::kEndQty], QStringLiteral("3.00"));

  Fseyeb::Row text;
  text.cCode = QStringLiteral("zzzz美元");
  text.sbb_f = Money::FromYuan(-70);
  text.smc_f = Money::FromYuan(10);
  r = conv.Convert(text);
  EXPECT_EQ(r.kind, YebRow::Kind::Text);
  EXPECT_EQ(r.cells[YebCol::kCode], QString());
  EXPECT_EQ(r.cells[YebCol::kName], QStringLiteral("美元"));
  EXPECT_EQ(r.cells[YebCol::kBeginDir], QString());
  EXPECT_EQ(r.cells[YebCol::kBeginFgn], QStringLiteral("70.00"));
  EXPECT_EQ(r.cells[YebCol::kEndDir], QStringLiteral("贷"));
  EXPECT_EQ(r.cells[YebCol::kEndFgn], QStringLiteral("80.00"));

  Fseyeb::Row level;
  level.cCode = QStringLiteral("1403");
  level.sbb_s = 7;
  r = conv.Convert(level);
  EXPECT_EQ(r.cells[YebCol::kBeginDir], QStringLiteral("平"));
  EXPECT_EQ(r.cells[YebCol::kBeginQty], QStringLiteral("7.00"));

  Fseyeb::Row sub;
  sub.cCode = Fseyeb::kSumCode;
  sub.lx = 2;
  EXPECT_EQ(conv.Convert(sub).Code(), QStringLiteral("负债小计"));
  sub.lx = Fseyeb::kTotalClass;
  EXPECT_EQ(conv.Convert(sub).Code(), QStringLiteral("合计"));

  // A text row with no row before it keeps its figures and no direction.
  Yeb::Converter fresh(classes, 2);
  r = fresh.Convert(text);
  EXPECT_EQ(r.cells[YebCol::kEndDir], QString());
  EXPECT_EQ(r.cells[YebCol::kEndFgn], QStringLiteral("-80.00"));
}

// The checks of the condition window in their order, each with its message;
// grades compare as numbers ("10" after "9").
TEST_P(YebTest, ConditionChecksSayWhatIsWrong) {
  struct Case {
    const char* what;
    YebConditions c;
    const char* message;
    YebConditions::Field field;
  };
  YebConditions ok;
  ok.monthStart = QStringLiteral("2025.02");
  ok.monthEnd = QStringLiteral("2025.03");
  auto with = [&](auto change) {
    YebConditions c = ok;
    change(c);
    return c;
  };
  const QList<Case> cases = {
      {"no month", with([](YebConditions& c) { c.monthEnd.clear(); }), "请输入起始月份！", YebConditions::Field::Month},
      {"grade 10 after 9", with([](YebConditions& c) { c.gradeStart = "10", c.gradeEnd = "9"; }),
       "起始级次不能大于终止级次！", YebConditions::Field::Grade},
      {"bounds reversed", with([](YebConditions& c) { c.yeStart = "500", c.yeEnd = "20"; }),
       "余额下限不能大于余额上限！", YebConditions::Field::Balance},
      {"unknown account", with([](YebConditions& c) { c.kmEnd = "9999"; }), "科目输入非法！",
       YebConditions::Field::KmEnd},
      {"range reversed", with([](YebConditions& c) { c.kmStart = "6001", c.kmEnd = "1001"; }),
       "起始科目不能大于终止科目！", YebConditions::Field::KmStart},
  };
  Env();
  for (Case c : cases) {
    RecordingReporter rep;
    EXPECT_EQ(CheckYebConditions(*env_, c.c, rep), c.field) << c.what;
    EXPECT_EQ(rep.LastText(), QString::fromUtf8(c.message)) << c.what;
  }

  // A name becomes its code; the engine gets the range end with its
  // sub-accounts, the currency name alone and grade 0 for end accounts only.
  YebConditions c = with([](YebConditions& x) {
    x.kmStart = "库存现金", x.kmEnd = "1002", x.currency = "美元 USD", x.allEnd = true, x.include = true;
    x.gradeStart.clear(), x.gradeEnd.clear();
  });
  RecordingReporter rep;
  ASSERT_EQ(CheckYebConditions(*env_, c, rep), YebConditions::Field::None) << rep.LastText().toStdString();
  EXPECT_EQ(c.kmStart, QStringLiteral("1001"));
  Yeb yeb(*env_);
  ApplyYebConditions(*env_, c, yeb);
  EXPECT_EQ(yeb.EndCode, QStringLiteral("1002我"));
  EXPECT_EQ(yeb.sCondWbName, QStringLiteral("美元"));
  EXPECT_EQ(yeb.bInClude, 0);
  EXPECT_EQ(yeb.GradeCond1, 0);
  EXPECT_TRUE(yeb.bEnd);
  EXPECT_EQ(yeb.StartPeriod, 2);
  EXPECT_EQ(yeb.EndPeriod, 3);

  // An upper bound of 0 sets no bound: the table is not silently empty.
  YebConditions zero = with([](YebConditions& x) { x.yeEnd = "0"; });
  ASSERT_EQ(CheckYebConditions(*env_, zero, rep), YebConditions::Field::None);
  Yeb& bounded = Engine();
  ApplyYebConditions(*env_, zero, bounded);
  EXPECT_TRUE(bounded.BalanceCond2.IsZero());
  EXPECT_EQ(Run(bounded).size(), 12u);  // first-grade accounts, subtotals and the total
}

// Balance bounds are amounts as an accountant types them: with thousands
// separators they keep their whole value, in the check and in the query.
TEST_P(YebTest, BalanceBoundsKeepTheirThousandsSeparators) {
  struct Case {
    const char* start;
    const char* end;
    YebConditions::Field field;
    qint64 lowFen, highFen;
  };
  const Case cases[] = {
      {"1,000", "10,000.50", YebConditions::Field::None, 100000, 1000050},
      {"500", "1,000", YebConditions::Field::None, 50000, 100000},
      {"2,000", "1,000", YebConditions::Field::Balance, 0, 0},
      {"1000", "", YebConditions::Field::None, 100000, 0},
      {"12abc", "", YebConditions::Field::None, 1200, 0},
  };
  Env();
  for (const Case& k : cases) {
    YebConditions c;
    c.monthStart = c.monthEnd = QStringLiteral("2025.03");
    c.yeStart = QString::fromUtf8(k.start);
    c.yeEnd = QString::fromUtf8(k.end);
    RecordingReporter rep;
    ASSERT_EQ(CheckYebConditions(*env_, c, rep), k.field) << k.start << " " << k.end;
    if (k.field != YebConditions::Field::None) continue;
    Yeb yeb(*env_);
    ApplyYebConditions(*env_, c, yeb);
    EXPECT_EQ(yeb.BalanceCond1, Money::FromFen(k.lowFen)) << k.start;
    EXPECT_EQ(yeb.BalanceCond2, Money::FromFen(k.highFen)) << k.end;
  }
  // Closing balances of March between 1,000 and 5,000: 库存现金 1,200, the
  // two bank accounts 4,300 and 4,260, 原材料 1,000 on the bound; 银行存款
  // 8,560 and 实收资本 9,550 above, the others below.
  YebConditions c;
  c.monthStart = c.monthEnd = QStringLiteral("2025.03");
  c.gradeEnd = QStringLiteral("2");
  c.yeStart = QStringLiteral("1,000");
  c.yeEnd = QStringLiteral("5,000");
  RecordingReporter rep;
  ASSERT_EQ(CheckYebConditions(*env_, c, rep), YebConditions::Field::None);
  Yeb& yeb = Engine();
  ApplyYebConditions(*env_, c, yeb);
  QStringList codes;
  for (const YebRow& r : Run(yeb))
    if (r.kind == YebRow::Kind::Account) codes << r.Code();
  EXPECT_EQ(codes.join(QLatin1Char(' ')), QStringLiteral("1001 100201 100202 1403"));
}
