// The shared services of module ZwMain: SQL rewriting, work-table suffixes
// and login error texts.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "outside/ZwMainCommon.h"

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

}  // namespace
