// Look-ups of the ledger environment over the archives of the test account set.
#include "ledgerenv_fixture.h"

namespace {

TEST_F(LedgerEnvTest, FindByCodeOrName) {
  LedgerEnv& e = Bind();
  struct Case {
    const char* what;
    QString got;
    const char* want;
  };
  const Case cases[] = {
      {"account by code", e.FindKm(QStringLiteral("1001"), 2), "1001"},
      {"account by name", e.FindKm(QStringLiteral("库存现金"), 2, false), "1001"},
      {"account name of a code", e.FindKm(QStringLiteral("1002"), 1), "银行存款"},
      {"account, blanks around", e.FindKm(QStringLiteral(" 100201 "), 0), "100201"},
      {"account part of a name", e.FindKm(QStringLiteral("现金"), 2), ""},
      {"account empty text", e.FindKm(QString(), 2), ""},
      {"department by name", e.FindBm(QStringLiteral("财务科"), 0), "0101"},
      {"department name", e.FindBm(QStringLiteral("0101"), 1), "财务科"},
      {"department unknown", e.FindBm(QStringLiteral("99"), 0), ""},
      {"person by name", e.FindGr(QStringLiteral("王出纳"), 0), "P001"},
      {"customer by name", e.FindCus(QStringLiteral("上海华东贸易有限公司"), 0), "C01"},
      {"supplier name", e.FindVen(QStringLiteral("V01"), 1), "北京燕山材料厂"},
      {"project by name", e.FindXm(QStringLiteral("00"), QStringLiteral("一号厂房"), 0), "P01"},
      {"project name", e.FindXm(QStringLiteral("00"), QStringLiteral("P01"), 1), "一号厂房"},
      {"project unknown", e.FindXm(QStringLiteral("00"), QStringLiteral("P99"), 0), ""},
      {"project category", e.FindXmFl(QStringLiteral("00"), QStringLiteral("厂房"), 0), "1"},
      {"project class without tables", e.FindXm(QStringLiteral("07"), QStringLiteral("P01"), 0), ""},
      {"account own name", e.GetKmName(QStringLiteral("10020101")), "基本户"},
      {"account full name", e.GetKmName(QStringLiteral("10020101"), 4), "银行存款/工商银行/基本户"},
      {"account short full name", e.GetKmName(QStringLiteral("10020101"), 5), "银行存款/基本户"},
      {"unknown account name", e.GetKmName(QStringLiteral("9999")), ""},
      {"category name", e.GetXmFlName(QStringLiteral("00"), QStringLiteral("1")), "厂房"},
      {"function name", e.GetFuncName(QStringLiteral("GL0208")), "记账"},
      {"unknown function", e.GetFuncName(QStringLiteral("GL9999")), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.want)) << c.what;
}

TEST_F(LedgerEnvTest, ProjectClassIsCheckedBeforeItNamesATable) {
  LedgerEnv& e = Bind();
  XmInfo x;
  EXPECT_THROW(e.FindXm(QStringLiteral("00 OR 1=1"), QStringLiteral("P01")), DbError);
  EXPECT_THROW(e.GetXmInfo(QStringLiteral("00;"), QStringLiteral("P01"), x), DbError);
  // A class without item table raises too (callers catch it).
  EXPECT_THROW(e.GetXmInfo(QStringLiteral("07"), QStringLiteral("P01"), x), DbError);
}

TEST_F(LedgerEnvTest, AccountAttributesEndAndCashOrBank) {
  LedgerEnv& e = Bind();
  struct Case {
    const char* code;
    bool end;
    bool cashOrBank;
  };
  for (const Case& c : {Case{"1001", true, true}, Case{"1002", false, true}, Case{"10020101", true, true},
                        Case{"1122", true, false}, Case{"9999", false, false}}) {
    EXPECT_EQ(e.GetKmAttr(QString::fromLatin1(c.code), 29).toBool(), c.end) << c.code;
    EXPECT_EQ(e.GetKmAttr(QString::fromLatin1(c.code), 32).toBool(), c.cashOrBank) << c.code;
  }
  EXPECT_EQ(e.GetKmAttr(QStringLiteral("10020101"), 6).toInt(), 3);
  EXPECT_FALSE(e.GetKmAttr(QStringLiteral("2202"), 7).toBool()) << "credit balance account";
}

TEST_F(LedgerEnvTest, RecordsOfArchives) {
  LedgerEnv& e = Bind();
  KmInfo k;
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("1604"), k));
  EXPECT_EQ(k.Name, QStringLiteral("在建工程"));
  EXPECT_EQ(k.ItemClass, QStringLiteral("00"));
  EXPECT_TRUE(k.HasAss);
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("6602"), k));
  EXPECT_TRUE(k.IsDept);
  EXPECT_EQ(k.ItemClass, QString());
  EXPECT_FALSE(e.GetKmInfo(QStringLiteral("9999"), k));
  EXPECT_EQ(k.Name, QString()) << "an unknown code leaves an empty record";

  BmInfo b;
  ASSERT_TRUE(e.GetBmInfo(QStringLiteral("01"), b));
  EXPECT_EQ(b.DeptName, QStringLiteral("综合部"));
  EXPECT_FALSE(b.IsEnd);
  GrInfo g;
  ASSERT_TRUE(e.GetGrInfo(QStringLiteral("P001"), g));
  EXPECT_EQ(g.PersonName, QStringLiteral("王出纳"));
  EXPECT_EQ(g.DeptName, QStringLiteral("财务科"));
  CusInfo c;
  ASSERT_TRUE(e.GetCusInfo(QStringLiteral("C01"), c));
  EXPECT_EQ(c.CusText, QStringLiteral("华东贸易"));
  VenInfo v;
  EXPECT_FALSE(e.GetVenInfo(QStringLiteral("C01"), v));
  XmInfo x;
  ASSERT_TRUE(e.GetXmInfo(QStringLiteral("00"), QStringLiteral("P01"), x));
  EXPECT_EQ(x.ItemName, QStringLiteral("一号厂房"));
  EXPECT_EQ(x.CatName, QStringLiteral("厂房"));
}

TEST_F(LedgerEnvTest, UserDefinedItemsByAnySpellingOfTheField) {
  LedgerEnv& e = Bind();
  for (const char* field : {"cDefine4", "define4", "cdefine4"}) {
    ZdyInfo z;
    ASSERT_TRUE(e.GetZdyInfo(QString::fromLatin1(field), z)) << field;
    EXPECT_EQ(z.DataType, QStringLiteral("日期")) << field;
    EXPECT_EQ(z.Caption, QStringLiteral("自定义项4")) << field;
    EXPECT_FALSE(z.Id.isEmpty()) << field;
  }
  ZdyInfo z;
  EXPECT_FALSE(e.GetZdyInfo(QStringLiteral("cDefine11"), z));
  EXPECT_FALSE(e.GetZdyInfo(QStringLiteral("cDigest"), z));
}

TEST_F(LedgerEnvTest, CodingSchemeGrades) {
  LedgerEnv& e = Bind();
  EXPECT_EQ(e.GradeCount(), 3);
  EXPECT_EQ(e.GradeLen(0), 4);
  EXPECT_EQ(e.GradeLen(1), 6);
  EXPECT_EQ(e.GradeLen(2), 8);
  EXPECT_EQ(e.GradeLen(3), 0);
  e.Options().SetCodeScheme(QStringLiteral("4222"));
  EXPECT_EQ(e.GradeCount(), 4);
  EXPECT_EQ(e.GradeLen(3), 10);
}

}  // namespace
