// Look-ups of the ledger environment over the archives of the test account set.
#include "ledgerenv_fixture.h"

namespace {

// In these calls 0 and 2 ask for the code and 1 asks for the name. Names must match in full, so
// "现金" does not find "库存现金", while blanks around the text are ignored. An unknown or empty key
// gives an empty string, not an error.
TEST_F(LedgerEnvTest, FindByCodeOrName) {
  LedgerEnv& e = Bind();
  struct Case {
    const char* what;
    QString got;
    const char* want;
  };
  // The look-ups run while this array is being built, before the first comparison. An exception
  // from one of them would therefore end the test without reporting the other rows. For account
  // names, mode 4 joins every level from the top account down, and mode 5 keeps just the first and
  // last: 银行存款/工商银行/基本户 shortens to 银行存款/基本户.
  const Case cases[] = {
      {"account by code", e.FindKm(QStringLiteral("1001"), 2), "1001"},
      {"account by name", e.FindKm(QStringLiteral("库存现金"), 2, false), "1001"},
      {"account name of a code", e.FindKm(QStringLiteral("1002"), 1), "银行存款"},
      {"account, blanks around", e.FindKm(QStringLiteral(" 100201 "), 0), "100201"},
      {"account part of a name", e.FindKm(QStringLiteral("现金"), 2), ""},
      {"account empty text", e.FindKm(QString(), 2), ""},
      {"department by name", e.FindBm(QStringLiteral("财务部"), 0), "02"},
      {"department name", e.FindBm(QStringLiteral("01"), 1), "行政部"},
      {"department unknown", e.FindBm(QStringLiteral("99"), 0), ""},
      {"person by name", e.FindGr(QStringLiteral("李四"), 0), "002"},
      {"customer by name", e.FindCus(QStringLiteral("上海东方电子有限公司"), 0), "002"},
      {"supplier name", e.FindVen(QStringLiteral("001"), 1), "天津钢材供应公司"},
      {"project by name", e.FindXm(QStringLiteral("01"), QStringLiteral("仓库"), 0), "002"},
      {"project name", e.FindXm(QStringLiteral("01"), QStringLiteral("001"), 1), "办公楼"},
      {"project unknown", e.FindXm(QStringLiteral("01"), QStringLiteral("009"), 0), ""},
      {"project category", e.FindXmFl(QStringLiteral("01"), QStringLiteral("房屋建筑"), 0), "01"},
      {"project class without tables", e.FindXm(QStringLiteral("07"), QStringLiteral("001"), 0), ""},
      {"account own name", e.GetKmName(QStringLiteral("10020101")), "基本户"},
      {"account full name", e.GetKmName(QStringLiteral("10020101"), 4), "银行存款/工商银行/基本户"},
      {"account short full name", e.GetKmName(QStringLiteral("10020101"), 5), "银行存款/基本户"},
      {"unknown account name", e.GetKmName(QStringLiteral("9999")), ""},
      {"category name", e.GetXmFlName(QStringLiteral("01"), QStringLiteral("01")), "房屋建筑"},
      {"function name", e.GetFuncName(QStringLiteral("GL0208")), "记账"},
      {"unknown function", e.GetFuncName(QStringLiteral("GL9999")), ""},
  };
  // The expected texts are UTF-8 literals with Chinese characters, so they need fromUtf8;
  // fromLatin1 would garble them.
  for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.want)) << c.what;
}

TEST_F(LedgerEnvTest, ProjectClassIsCheckedBeforeItNamesATable) {
  LedgerEnv& e = Bind();
  XmInfo x;
  // The class code becomes part of a table name, which cannot be bound as a parameter. It
  // therefore has to be refused before a statement is built from it.
  EXPECT_THROW(e.FindXm(QStringLiteral("01 OR 1=1"), QStringLiteral("001")), DbError);
  EXPECT_THROW(e.GetXmInfo(QStringLiteral("01;"), QStringLiteral("001"), x), DbError);
  // A class without item table raises too (callers catch it).
  EXPECT_THROW(e.GetXmInfo(QStringLiteral("07"), QStringLiteral("001"), x), DbError);
}

TEST_F(LedgerEnvTest, AccountAttributesEndAndCashOrBank) {
  LedgerEnv& e = Bind();
  struct Case {
    const char* code;
    bool end;
    bool cashOrBank;
  };
  // Attribute 29 tells whether an account is an end account and 32 whether it is cash or bank.
  // 1002 and 100201 have accounts below them and are not end accounts, yet count as bank just like
  // 10020101. An unknown code reads as false for both.
  for (const Case& c :
       {Case{"1001", true, true}, Case{"1002", false, true}, Case{"100201", false, true},
        Case{"10020101", true, true}, Case{"1122", true, false}, Case{"9999", false, false}}) {
    EXPECT_EQ(e.GetKmAttr(QString::fromLatin1(c.code), 29).toBool(), c.end) << c.code;
    EXPECT_EQ(e.GetKmAttr(QString::fromLatin1(c.code), 32).toBool(), c.cashOrBank) << c.code;
  }
  // Attribute 6 is the grade. With the scheme 4-2-2-2 the eight digits of 10020101 split into 4 +
  // 2 + 2, which is grade 3.
  EXPECT_EQ(e.GetKmAttr(QStringLiteral("10020101"), 6).toInt(), 3);
  EXPECT_FALSE(e.GetKmAttr(QStringLiteral("6001"), 7).toBool()) << "credit balance account";
  EXPECT_EQ(e.GetKmAttr(QStringLiteral("100202"), 10).toString(), QStringLiteral("美元"));
}

TEST_F(LedgerEnvTest, RecordsOfArchives) {
  LedgerEnv& e = Bind();
  // One record is reused for the account look-ups, so each call must overwrite what the last one
  // left. ItemClass is "01" after 1604 and has to be empty again after 660201.
  KmInfo k;
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("1604"), k));
  EXPECT_EQ(k.Name, QStringLiteral("在建工程"));
  EXPECT_EQ(k.ItemClass, QStringLiteral("01"));
  EXPECT_TRUE(k.HasAss);
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("660201"), k));
  EXPECT_TRUE(k.IsDept);
  EXPECT_EQ(k.ItemClass, QString());
  ASSERT_TRUE(e.GetKmInfo(QStringLiteral("1403"), k));
  EXPECT_EQ(k.Measure, QStringLiteral("吨"));
  EXPECT_FALSE(e.GetKmInfo(QStringLiteral("9999"), k));
  EXPECT_EQ(k.Name, QString()) << "an unknown code leaves an empty record";

  BmInfo b;
  ASSERT_TRUE(e.GetBmInfo(QStringLiteral("01"), b));
  EXPECT_EQ(b.DeptName, QStringLiteral("行政部"));
  EXPECT_TRUE(b.IsEnd);
  GrInfo g;
  ASSERT_TRUE(e.GetGrInfo(QStringLiteral("002"), g));
  EXPECT_EQ(g.PersonName, QStringLiteral("李四"));
  // The person's record carries the department's name, so no second look-up is needed to show it.
  EXPECT_EQ(g.DeptName, QStringLiteral("财务部"));
  CusInfo c;
  ASSERT_TRUE(e.GetCusInfo(QStringLiteral("001"), c));
  EXPECT_EQ(c.CusText, QStringLiteral("宏远商贸"));
  VenInfo v;
  EXPECT_FALSE(e.GetVenInfo(QStringLiteral("009"), v));
  XmInfo x;
  ASSERT_TRUE(e.GetXmInfo(QStringLiteral("01"), QStringLiteral("001"), x));
  EXPECT_EQ(x.ItemName, QStringLiteral("办公楼"));
  EXPECT_EQ(x.CatName, QStringLiteral("房屋建筑"));
}

TEST_F(LedgerEnvTest, UserDefinedItemsByAnySpellingOfTheField) {
  LedgerEnv& e = Bind();
  for (const char* field : {"cDefine4", "define4", "cdefine4"}) {
    // A fresh record for each spelling keeps the result of an earlier pass from hiding a failed
    // one.
    ZdyInfo z;
    ASSERT_TRUE(e.GetZdyInfo(QString::fromLatin1(field), z)) << field;
    EXPECT_EQ(z.DataType, QStringLiteral("日期")) << field;
    EXPECT_EQ(z.Caption, QStringLiteral("自定义项4")) << field;
    EXPECT_FALSE(z.Id.isEmpty()) << field;
  }
  ZdyInfo z;
  // The first name has the right form but a number that is not defined; the second is not a
  // user-defined field at all. Both give false and no exception.
  EXPECT_FALSE(e.GetZdyInfo(QStringLiteral("cDefine11"), z));
  EXPECT_FALSE(e.GetZdyInfo(QStringLiteral("cDigest"), z));
}

// A text item's width is what exports and references size its field by; an
// item without one was exported one byte wide.
TEST_F(LedgerEnvTest, TextUserItemsKnowTheirWidthInBytes) {
  LedgerEnv& e = Bind();
  // Each pair is an item number and its width in bytes, not characters: 4 bytes hold two
  // double-width characters. Item 4 is left out because it is a date.
  const std::pair<int, int> widths[] = {{1, 20}, {3, 20}, {8, 4}, {9, 8}, {10, 60}};
  for (const auto& [item, bytes] : widths) {
    ZdyInfo z;
    ASSERT_TRUE(e.GetZdyInfo(QStringLiteral("cDefine%1").arg(item), z)) << item;
    EXPECT_EQ(z.DataType, QStringLiteral("文本")) << item;
    EXPECT_EQ(z.Length, bytes) << item;
  }
}

TEST_F(LedgerEnvTest, CodingSchemeGrades) {
  LedgerEnv& e = Bind();
  // GradeLen gives the code length up to and including a grade, counted from 0, so 4-2-2-2 yields
  // 4, 6, 8 and 10. An index outside the scheme gives 0 instead of an error, which lets callers
  // probe past the last grade.
  EXPECT_EQ(e.GradeCount(), 4);
  EXPECT_EQ(e.GradeLen(0), 4);
  EXPECT_EQ(e.GradeLen(1), 6);
  EXPECT_EQ(e.GradeLen(3), 10);
  EXPECT_EQ(e.GradeLen(4), 0);
  EXPECT_EQ(e.GradeLen(-1), 0);
}

}  // namespace
