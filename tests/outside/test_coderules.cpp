// The shared code and balance rules: a code with its sub-codes as a bound
// range, the signed balance by direction, and the foreign and quantity
// figures that count only in the book account's own currency and unit; the
// SQL forms run on both engines against the same rows as the code forms.
#include <gtest/gtest.h>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "support/TestEngines.h"

namespace {

TEST(CodeRules, CodesAndTheirSubCodesBalancesAndTwinsByTable) {
  struct Code {
    const char* code;
    const char* parent;
    bool sub;
  } codes[] = {{"1002", "1002", true},  {"100201", "1002", true}, {"10021", "1002", true},
               {"1003", "1002", false}, {"100", "1002", false},   {"1001", "1002", false},
               {"anything", "", true}};
  for (const Code& c : codes)
    EXPECT_EQ(CodeRules::IsCodeOrSub(QString::fromUtf8(c.code), QString::fromUtf8(c.parent)), c.sub)
        << c.code;
  EXPECT_EQ(CodeRules::RangeEnd(QStringLiteral("1002")), QStringLiteral("1003"));
  EXPECT_EQ(CodeRules::RangeEnd(QStringLiteral("01")), QStringLiteral("02"));
  EXPECT_EQ(CodeRules::RangeEnd(QString()), QString());

  struct Sign {
    const char* dir;
    qint64 yuan, signedYuan;
  } signs[] = {{"借", 5, 5}, {"贷", 5, -5}, {" 贷 ", 5, -5}, {"平", 5, 5}, {"", 5, 5}};
  for (const Sign& s : signs) {
    EXPECT_EQ(CodeRules::Signed(QString::fromUtf8(s.dir), Money::FromYuan(s.yuan)),
              Money::FromYuan(s.signedYuan))
        << s.dir;
    EXPECT_EQ(CodeRules::Signed(QString::fromUtf8(s.dir), 2.5), s.signedYuan < 0 ? -2.5 : 2.5) << s.dir;
  }

  struct Twin {
    const char* book;
    const char* line;
    bool counts;
  } twins[] = {{"美元", "美元", true}, {"美元", " 美元", true}, {"美元", "欧元", false},
               {"美元", "", false},    {"", "", false},         {"", "美元", false}};
  for (const Twin& t : twins)
    EXPECT_EQ(CodeRules::TwinCounts(QString::fromUtf8(t.book), QString::fromUtf8(t.line)), t.counts)
        << t.book << "/" << t.line;
}

class CodeRulesSql : public EngineTest {
 protected:
  void SetUp() override {
    GL_REQUIRE_ENGINE(db);
    conn.Open(db.NewDatabase());
    conn.Execute(
        QStringLiteral("CREATE TABLE t (c VARCHAR(20), dir VARCHAR(2), v BIGINT, unit VARCHAR(10))"));
    const QVariantList rows[] = {{"1002", "借", 10, "美元"},   {"100201", "贷", 20, "美元"},
                                 {"100202", "借", 40, "欧元"}, {"1003", "贷", 80, QVariant()},
                                 {"10021", "借", 160, ""},     {"100", QVariant(), QVariant(), "美元"}};
    for (const QVariantList& r : rows) conn.Execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?)"), r);
  }
  QStringList Codes(const CodeRules::SqlPredicate& p) {
    QStringList out;
    for (auto rs = conn.OpenRecordset(
             QStringLiteral("SELECT c FROM t WHERE ") + p.text + QStringLiteral(" ORDER BY c"),
             dbOpenForwardOnly, p.params);
         !rs->Eof(); rs->MoveNext())
      out << rs->Fields(0).toString();
    return out;
  }
  qint64 Sum(const QString& expr, const QVariantList& params = {}) {
    return conn.Scalar(QStringLiteral("SELECT SUM(") + expr + QStringLiteral(") FROM t"), params)
        .toLongLong();
  }
  TestDb db{GetParam()};
  DbConnection conn;
};

TEST_P(CodeRulesSql, PredicatesAndSumsSelectWhatTheRulesSay) {
  EXPECT_EQ(Codes(CodeRules::CodeAndSubs(QStringLiteral("c"), QStringLiteral("1002"))),
            QStringList({"1002", "100201", "100202", "10021"}));
  EXPECT_EQ(Codes(CodeRules::CodeOrSubs(QStringLiteral("c"), QStringLiteral("1002"), true)),
            QStringList({"1002"}));
  EXPECT_EQ(Codes(CodeRules::UpToWithSubs(QStringLiteral("c"), QStringLiteral("1002"))),
            QStringList({"100", "1002", "100201", "100202", "10021"}));
  // A code holding a pattern character is a plain value.
  EXPECT_TRUE(Codes(CodeRules::CodeAndSubs(QStringLiteral("c"), QStringLiteral("10%"))).isEmpty());

  // Signed: 10 - 20 + 40 - 80 + 160 + 0 (no direction, no figure).
  EXPECT_EQ(Sum(CodeRules::SignedSql(QStringLiteral("dir"), QStringLiteral("v"))), 110);
  // Twins in dollars: 10 + 20 (the null figure of "100" counts as nothing).
  QVariantList params;
  const QString dollars = CodeRules::TwinSql(QStringLiteral("unit"), QStringLiteral("美元"),
                                             QStringLiteral("COALESCE(v, 0)"), params);
  EXPECT_EQ(Sum(dollars, params), 30);
  QVariantList none;
  EXPECT_EQ(CodeRules::TwinSql(QStringLiteral("unit"), QString(), QStringLiteral("v"), none),
            QStringLiteral("0"));
  EXPECT_TRUE(none.isEmpty());
  // Kept in any unit: every row but the ones without one (1003, 10021).
  EXPECT_EQ(Sum(CodeRules::KeptTwinSql(QStringLiteral("unit"), QStringLiteral("COALESCE(v, 0)"))), 70);
}

INSTANTIATE_TEST_SUITE_P(Engines, CodeRulesSql, kTestEngines, TestEngineName);

}  // namespace
