// The shared services of module ZwMain: SQL rewriting, portal hand-over,
// pre-printed family look-up and work-table suffixes.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "shell/ZwMain.h"

namespace {

struct IifCase {
  const char* input;
  const char* expected;
};

class IifToCaseWhenTest : public ::testing::TestWithParam<IifCase> {};

TEST_P(IifToCaseWhenTest, RewritesAsDocumented) {
  const IifCase& c = GetParam();
  EXPECT_EQ(ZwMain::IifToCaseWhen(QString::fromUtf8(c.input)).toStdString(), std::string(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Table, IifToCaseWhenTest,
    ::testing::Values(
        IifCase{"SUM(iif(GL_accass.cbegind_c<>'贷',GL_accass.nb_s,-GL_accass.nb_s)) AS [KmValue]",
                "SUM((CASE WHEN GL_accass.cbegind_c<>'贷' THEN GL_accass.nb_s ELSE -GL_accass.nb_s END)) AS "
                "[KmValue]"},
        IifCase{"x = IIF(a>0,1,0)", "x = (CASE WHEN a>0 THEN 1 ELSE 0 END)"},
        IifCase{"select diif(a,b,c)", "select diif(a,b,c)"},
        // A kept occurrence comes back in lower case.
        IifCase{"select DIIF(a,b,c)", "select Diif(a,b,c)"}, IifCase{"select 'IIF'", "select 'iif'"},
        IifCase{"select a from t", "select a from t"},
        // Commas of a call nested in the condition stay commas (valid SQL).
        IifCase{"iif(isnull(a,0)=0,b,c)", "(CASE WHEN isnull(a,0)=0 THEN b ELSE c END)"},
        // Nested iif: the inner one first, then the outer.
        IifCase{"iif(a>0,iif(b>0,1,2),3)",
                "(CASE WHEN a>0 THEN (CASE WHEN b>0 THEN 1 ELSE 2 END) ELSE 3 END)"},
        // Commas and parentheses inside quoted texts are data.
        IifCase{"iif(c='a,b)',1,0)", "(CASE WHEN c='a,b)' THEN 1 ELSE 0 END)"},
        // Two occurrences side by side.
        IifCase{"iif(a,1,0)+iif(b,2,0)", "(CASE WHEN a THEN 1 ELSE 0 END)+(CASE WHEN b THEN 2 ELSE 0 END)"}));

TEST(PortalArgs, SixFieldsReachTheLoginInOrder) {
  const auto f = ZwMain::ParsePortalArgs(QStringLiteral("  prog -L{a\tb\tc\td\te\tf} trailing "));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(QStringList(f->begin(), f->end()), (QStringList{"a", "b", "c", "d", "e", "f"}));
}

TEST(PortalArgs, EmptyFieldsPassAsEmptyTexts) {
  const auto f = ZwMain::ParsePortalArgs(QStringLiteral("-L{\t\tc\t\t\t}"));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(QStringList(f->begin(), f->end()), (QStringList{"", "", "c", "", "", ""}));
}

TEST(PortalArgs, IncompleteHandOverFallsBackToTheDialog) {
  const QStringList refused{
      QStringLiteral("-L{a\tb\tc\td\te}"),     // four tabs
      QStringLiteral("-L{a\tb\tc\td\te\tf"),   // no closing brace
      QStringLiteral("-l{a\tb\tc\td\te\tf}"),  // marker in lower case
      QStringLiteral("a\tb\tc\td\te\tf}"),     // no marker
      QStringLiteral("-L{a\tb\tc\td\te\tf"),   // brace only before the fifth tab
      QStringLiteral("-L{a}b\tc\td\te\tf"),
  };
  for (const QString& line : refused)
    EXPECT_FALSE(ZwMain::ParsePortalArgs(line).has_value()) << line.toStdString();
}

TEST(TdFormat, FamiliesMapToTheirCodesAndUnknownToSeven) {
  const QStringList names{"《帐簿套打格式》", "岚禾7.0连续套打", "岚禾7.0非连续套打", "上海连续套打",
                          "上海非连续套打",   "岚禾Y5连续套打",  "岚禾Y5非连续套打"};
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(ZwMain::TdFormatCode(names[i]), i);
  EXPECT_EQ(ZwMain::TdFormatCode(""), 7);
  EXPECT_EQ(ZwMain::TdFormatCode("岚禾6.0连续套打"), 7);
}

TEST(TdFormat, Y5FamilySetsTheSelfDefinedSizesHeightFirst) {
  QHash<QString, QString> opts{{"sTDBM", "岚禾Y5连续套打"},
                               {"cY5SelfDefineSize", "3830,2930"},
                               {"cY5SelfDefineSize1", "3120,2032"},
                               {"cY5SelfDefineSize2", "3720,2540"}};
  EXPECT_EQ(ZwMain::GetTdFormatFrom([&](const QString& n) { return opts.value(n); }), 5);
  EXPECT_EQ(ZwMain::zwconst::gSelfDef1Height, 3120);
  EXPECT_EQ(ZwMain::zwconst::gSelfDef1Width, 2032);
  EXPECT_EQ(ZwMain::zwconst::gSelfDef2Height, 3720);
  EXPECT_EQ(ZwMain::zwconst::gSelfDef2Width, 2540);
}

TEST(TdFormat, ErrorsNeverAnswerAY5Family) {
  QHash<QString, QString> opts{{"sTDBM", "岚禾Y5非连续套打"},
                               {"cY5SelfDefineSize", "3830,2930"},
                               {"cY5SelfDefineSize1", "3120;2032"},
                               {"cY5SelfDefineSize2", "3720,2540"}};
  EXPECT_EQ(ZwMain::GetTdFormatFrom([&](const QString& n) { return opts.value(n); }), 7);
  opts.remove("cY5SelfDefineSize1");
  EXPECT_EQ(ZwMain::GetTdFormatFrom([&](const QString& n) { return opts.value(n); }), 7);
  EXPECT_EQ(ZwMain::GetTdFormatFrom([](const QString&) -> QString { throw std::runtime_error("db gone"); }),
            7);
}

TEST(RndText, SuffixesAreDistinctIdentifiers) {
  QSet<QString> seen;
  for (int i = 0; i < 2000; ++i) {
    const QString s = ZwMain::RndText();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(s).hasMatch()) << s.toStdString();
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 2000);
}

TEST(LoginErrorText, TextsOfTheLoginObjectsNumbers) {
  const QList<std::pair<int, QString>> cases{{22, "无此任务号，不能释放任务(22)。"},
                                             {100, "登录过程被取消(100)。"},
                                             {103, "口令不对(103)。"},
                                             {10, "不明错误(10)。"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(ZwMain::LoginErrorText(n), text) << n;
  EXPECT_TRUE(ZwMain::LoginErrorText(107).endsWith("请检查上述情况，确认后再登录(107)。"));
}

TEST(DateFormat, OnlyADashedFormatPasses) {
  EXPECT_TRUE(ZwMain::DateFormatHasDash(QStringLiteral("yyyy-MM-dd")));
  EXPECT_FALSE(ZwMain::DateFormatHasDash(QStringLiteral("yyyy/MM/dd")));
  EXPECT_FALSE(ZwMain::DateFormatHasDash(QStringLiteral("dd.MM.yyyy")));
}

}  // namespace
