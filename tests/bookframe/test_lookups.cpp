// Look-ups of archive names, the account range check, the keys of the row
// seek window, currency texts and the voucher people lists, on a small
// account set.
#include <QComboBox>

#include "bookframe/RowSeek.h"
#include "bookframe/YjFunc.h"
#include "bookframe/YjFuncKm.h"
#include "bookframe/YujMod.h"
#include "bookframe/basXDll.h"
#include "bookframe/ui/YujModLists.h"
#include "outside/DbConnection.h"
#include "test_lookups_env.h"

namespace {

// Gives UTF-8 text, so Chinese names compare equal to the narrow literals and show up readable in
// a failure message.
std::string S(const QString& s) { return s.toStdString(); }

using LookupTest = ShellEnvTest;

// Each look-up is asked for a code the account set holds and for one it lacks. A miss gives an
// empty text, and for IsBmEnd false, so a caller can't tell an unknown department from one that is
// not an end department by that result alone.
TEST_F(LookupTest, ArchiveNamesByCodeAndNothingForUnknownCodes) {
  EXPECT_EQ(S(basXDll::GetBmName(*env, QStringLiteral("01"))), "行政部");
  EXPECT_EQ(S(basXDll::GetGrName(*env, QStringLiteral("002"))), "李四");
  EXPECT_EQ(S(basXDll::GetCusName(*env, QStringLiteral("001"))), "北京宏远商贸有限公司");
  EXPECT_EQ(S(basXDll::GetVenName(*env, QStringLiteral("002"))), "广州办公用品公司");
  EXPECT_EQ(S(basXDll::GetXmName(*env, QStringLiteral("01"), QStringLiteral("002"))), "仓库");
  EXPECT_TRUE(basXDll::IsBmEnd(*env, QStringLiteral("01")));

  EXPECT_EQ(S(basXDll::GetBmName(*env, QStringLiteral("99"))), "");
  EXPECT_EQ(S(basXDll::GetGrName(*env, QStringLiteral("999"))), "");
  EXPECT_EQ(S(basXDll::GetCusName(*env, QStringLiteral("999"))), "");
  EXPECT_EQ(S(basXDll::GetVenName(*env, QStringLiteral("999"))), "");
  EXPECT_FALSE(basXDll::IsBmEnd(*env, QStringLiteral("99")));
  EXPECT_EQ(S(basXDll::GetXmName(*env, QStringLiteral("01"), QStringLiteral("999"))), "");
  // A class without tables, or one that is no identifier, names nothing and raises nothing.
  EXPECT_EQ(S(basXDll::GetXmName(*env, QStringLiteral("77"), QStringLiteral("001"))), "");
  EXPECT_EQ(S(basXDll::GetXmName(*env, QStringLiteral("01;drop"), QStringLiteral("001"))), "");
}

// KmRangeCheck takes both limits by reference and rewrites them, so the table holds the texts
// expected afterwards as well as the verdict. A name becomes its code and blanks around the text
// go: " 应收账款 " comes back as 1122.
TEST_F(LookupTest, AccountRangeCheck) {
  struct Case {
    const char* start;
    const char* end;
    bool ok;
    const char* startAfter;
    const char* endAfter;
    const char* message;
  };
  // An empty limit is accepted and stays empty. An unknown account outranks a wrong order: 9999 to
  // 1001 is also reversed, yet the message is the one for an invalid account. The end is trimmed
  // even when the start is refused, as " 1001 " in that row shows.
  const Case cases[] = {
      {"", "", true, "", "", ""},
      {" 应收账款 ", "2202", true, "1122", "2202", ""},
      {"1002", "1001", false, "1002", "1001", "起始科目不能大于终止科目！"},
      {"9999", " 1001 ", false, "9999", "1001", "科目输入非法！"},
      {"1001", "不存在", false, "1001", "不存在", "科目输入非法！"},
      {"", "6602", true, "", "6602", ""},
  };
  // The strings are built anew for each case because the check changes them.
  for (const Case& c : cases) {
    QString start = QString::fromUtf8(c.start);
    QString end = QString::fromUtf8(c.end);
    const YjFunc::KmRangeResult r = YjFunc::KmRangeCheck(*env, start, end);
    EXPECT_EQ(r.ok, c.ok) << c.start << ".." << c.end;
    EXPECT_EQ(S(r.message), c.message) << c.start << ".." << c.end;
    EXPECT_EQ(S(start), c.startAfter);
    EXPECT_EQ(S(end), c.endAfter);
  }
}

// The typed text may be a code or a name; either way the key carries both, so 应收账款 and 1001 each
// give a full pair. Where nothing matches, code and name are both empty, and this also holds for
// an item class without tables (77) and for a kind the look-up doesn't know (9).
TEST_F(LookupTest, RowSeekKeysByKindAndEmptyForUnknownTexts) {
  struct Case {
    int kind;
    const char* itemClass;
    const char* text;
    const char* code;
    const char* name;
  };
  const Case cases[] = {
      {RowSeek::kAccount, "", "应收账款", "1122", "应收账款"},
      {RowSeek::kAccount, "", "1001", "1001", "库存现金"},
      {RowSeek::kDepartment, "", "财务部", "02", "财务部"},
      {RowSeek::kProjectItem, "01", "办公楼", "001", "办公楼"},
      {RowSeek::kProjectCategory, "01", "01", "01", "房屋建筑"},
      {RowSeek::kAccount, "", "没有的科目", "", ""},
      {RowSeek::kDepartment, "", "99", "", ""},
      {RowSeek::kProjectItem, "77", "001", "", ""},
      {9, "", "1001", "", ""},
  };
  for (const Case& c : cases) {
    const RowSeek::Key key =
        RowSeek::LookupKey(*env, c.kind, QString::fromUtf8(c.itemClass), QString::fromUtf8(c.text));
    EXPECT_EQ(S(key.code), c.code) << c.text;
    EXPECT_EQ(S(key.name), c.name) << c.text;
  }
}

// The search sees rows only through its two callbacks, one for hidden and one for the code text,
// so it runs here on a plain list without a grid or an account set.
TEST(RowSeekSearch, FirstVisibleRowWithTheExactCode) {
  // Rows 2 and 3 share a code to show that the first one wins, and row 4 differs from them only by
  // a trailing blank, which must count as a different code.
  const QStringList codes = {QStringLiteral("科目"), QStringLiteral("1001"),  QStringLiteral("1122"),
                             QStringLiteral("1122"), QStringLiteral("1122 "), QStringLiteral("2202")};
  auto codeAt = [&codes](int r) { return codes[r]; };
  auto none = [](int) { return false; };
  EXPECT_EQ(RowSeek::FirstRowWithCode(codes.size(), none, codeAt, QStringLiteral("1122")), 2);
  // A hidden row is never found, even when its code matches.
  auto hideTwo = [](int r) { return r == 2; };
  EXPECT_EQ(RowSeek::FirstRowWithCode(codes.size(), hideTwo, codeAt, QStringLiteral("1122")), 3);
  EXPECT_EQ(RowSeek::FirstRowWithCode(codes.size(), none, codeAt, QStringLiteral("1122 ")), 4);
  // The heading text in row 0 is found like any code: the search skips no fixed rows by itself.
  EXPECT_EQ(RowSeek::FirstRowWithCode(codes.size(), none, codeAt, QStringLiteral("科目")), 0);
  EXPECT_EQ(RowSeek::FirstRowWithCode(codes.size(), none, codeAt, QStringLiteral("9999")), -1);
  // An empty code matches nothing and gives -1, the same result as a code that is not in the list.
  EXPECT_EQ(RowSeek::FirstRowWithCode(codes.size(), none, codeAt, QString()), -1);
}

TEST_F(LookupTest, CurrencyNameAndPeriodRateText) {
  set->acc().Execute(QStringLiteral("insert into foreigncurrency (cexch_name, cexch_code, bcal, iRateDec) "
                                    "values (?, ?, 1, 4)"),
                     {QStringLiteral("欧元"), QStringLiteral("EUR")});
  // The database hands out i_id, so it is read back instead of being assumed.
  const int id = set->acc()
                     .Scalar(QStringLiteral("select i_id from foreigncurrency where cexch_name=?"),
                             {QStringLiteral("欧元")})
                     .toInt();
  set->acc().Execute(
      QStringLiteral("insert into exch (cexch_name, iperiod, itype, nflat) values (?, ?, 1, ?)"),
      {QStringLiteral("欧元"), 3, 7.81234});
  set->acc().Execute(
      QStringLiteral("insert into exch (cexch_name, iperiod, itype, nflat) values (?, ?, 1, ?)"),
      {QStringLiteral("欧元"), 4, 0.0});

  EXPECT_EQ(S(YjFunc::GetExchName(set->acc(), id)), "欧元");
  EXPECT_EQ(S(YjFunc::GetExchName(set->acc(), 99999)), "");
  // The 4 is the number of decimals in the text: 7.81234 stored for period 3 is shown as 7.8123.
  const YujMod::RateCurrency eur{QStringLiteral("欧元"), 4, true};
  EXPECT_EQ(S(YjFunc::PeriodRateText(set->acc(), 3, eur)), "7.8123");
  EXPECT_EQ(S(YjFunc::PeriodRateText(set->acc(), 4, eur)), "");  // a zero rate
  EXPECT_EQ(S(YjFunc::PeriodRateText(set->acc(), 5, eur)), "");  // no rate
  // A name with a quote is a value like any other.
  const YujMod::RateCurrency odd{QStringLiteral("O'Brien币"), 4, true};
  EXPECT_EQ(S(YjFunc::PeriodRateText(set->acc(), 3, odd)), "");
}

TEST_F(LookupTest, VoucherPeopleListsAreDistinctAndSorted) {
  QComboBox box;
  YujMod::FillMakerList(set->acc(), &box);
  EXPECT_EQ(box.count(), 0);  // no vouchers: the list stays empty

  // Two vouchers share a maker and one has none, so four rows must shrink to two names.
  const char* makers[] = {"王五", "张三", "王五", nullptr};
  int no = 1;
  for (const char* maker : makers) {
    // An empty QVariant is bound as NULL, which gives the last voucher neither maker nor auditor.
    // The growing ino_id keeps the four vouchers apart.
    set->acc().Execute(
        QStringLiteral("insert into GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ccode, "
                       "md, cbill, ccheck) values (1, '转', 3, ?, 1, '1001', 10000, ?, ?)"),
        {no++, maker ? QVariant(QString::fromUtf8(maker)) : QVariant(),
         maker ? QVariant(QStringLiteral("李主管")) : QVariant()});
  }
  YujMod::FillMakerList(set->acc(), &box);
  // Three entries are the blank one, which comes first and is selected, and the two distinct
  // names. With no names at all, as above, the blank entry is left out too.
  ASSERT_EQ(box.count(), 3);
  EXPECT_EQ(S(box.itemText(0)), "");
  EXPECT_EQ(box.currentIndex(), 0);
  // The order is that of the character codes, not of pinyin: 张 (U+5F20) comes before 王 (U+738B),
  // although 王五 was inserted first.
  EXPECT_EQ(YujMod::VoucherPeopleNames(set->acc(), YujMod::VoucherPeople::Makers),
            (QStringList{QStringLiteral("张三"), QStringLiteral("王五")}));
  // With false there is no blank entry. The count of 1 also shows that filling replaces the three
  // makers still in the box; the poster list below empties it again, since no voucher names a
  // poster.
  YujMod::FillAuditorList(set->acc(), &box, false);
  ASSERT_EQ(box.count(), 1);
  EXPECT_EQ(S(box.itemText(0)), "李主管");
  YujMod::FillPosterList(set->acc(), &box);
  EXPECT_EQ(box.count(), 0);
}

}  // namespace
