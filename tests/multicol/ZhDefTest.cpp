// The comprehensive definitions as stored: a save and a reload with
// removed groups and calculated columns renumbered, the rows exactly as
// written, a failing save that leaves the old rows, delete, and the names
// of the user-defined items.
#include <gtest/gtest.h>

#include "ZhFixture.h"
#include "outside/DbRecordset.h"
#include "support/TestEngines.h"

using namespace basSynDL;
using namespace zhtest;

namespace {

// Three groups and three calculated columns; the window then removes the
// first group and the first calculated column.
SynDef Edited() {
  SynDef d;
  d.name = U("  费用综合  ");
  d.remark = U("");
  d.ass = SynAss::Dept;
  d.gGroups = {Group(1, "银行", "1002"), Group(2, "费用", "6602", true, "01"), Group(3, "现金", "1001")};
  d.gSubCols = {
      Sub(1, "100201", "工行"), Sub(2, "660201", "办公费", true, true, "D1", "A"),
      Sub(2, "660202", "差旅费差旅费差旅费差旅费差旅费差旅费差旅费差旅费差旅费差旅费", false, false),
      Sub(3, "1001", "现金")};
  d.gCalcCols = {Calc(1, "旧栏"), Calc(2, "净额"), Calc(3, "比率")};
  // An operand names its own calculated column first and the group it reads second; its sign joins
  // it to the operand after it. Once group 1 and column 1 are gone, 比率, given as column 3 on
  // groups 3 and 2, must be stored as column 2 on groups 2 and 1.
  d.gCalcOps = {Operand(1, 1, U("银行借合计")), Operand(2, 2, U("费用借合计"), "-"),
                Operand(2, 2, U("费用贷合计"), "*"), Operand(3, 3, U("现金余额"), "/"),
                Operand(3, 2, U("费用_办公费"), "+", SynValue::Quantity)};
  d.gUserDefShown[0] = true;
  d.gUserDefShown[9] = true;
  d.gGroups[0].bDeleted = true;
  d.gCalcCols[0].bDeleted = true;
  return d;
}

// Reads the rows straight from the table, not through LoadSynDef, so a mistake made alike in
// saving and loading would still show. A NULL is spelled out so that it differs from an empty
// string.
QString StoredRows(DbConnection& conn, const QString& name) {
  auto rs = conn.OpenRecordset(
      QStringLiteral(
          "SELECT cType, iGroupNum, iSubNum, cSubName, ccode, cDef, bye, bd_c, cCodes, cAss_Code, "
          "cDef_name, cnames, is_f, bSingle, bDouble, cAss, ctext FROM GL_bMultiGroup WHERE cname = ? "
          "ORDER BY cType, iGroupNum, iSubNum"),
      dbOpenForwardOnly, {name});
  QString out;
  while (!rs->Eof()) {
    QStringList cells;
    // The 17 must match the number of columns in the SELECT above.
    for (int i = 0; i < 17; ++i) {
      const QVariant v = rs->Fields(i);
      cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    out += cells.join(QLatin1Char('|')) + QLatin1Char('\n');
    rs->MoveNext();
  }
  return out;
}

TEST_P(ZhDbTest, ASaveRenumbersWhatIsLeftAndReloadsIt) {
  SynDef d = Edited();
  SaveSynDef(conn(), d, {});
  EXPECT_EQ(d.name, U("费用综合"));
  // The name has 30 characters of two display bytes, 60 in all, so the save keeps the first 20.
  const QString cut = U("差旅费差旅费差旅费差旅费差旅费差旅费差旅");  // 40 display bytes
  // Rows of cType 1 are sub-columns, 2 operands, 3 the user-defined items shown. The last operand
  // of a formula loses its sign: 费用贷合计 was given * and is stored with NULL. In the type 3 rows the
  // second field is a running number, so items 01 and 10 get 1 and 2.
  EXPECT_EQ(StoredRows(conn(), U("费用综合")),
            U("1|1|1|费用|6602|01|1|1|660201|D1|A|办公费|0|1|0|部门核算|NULL\n"
              "1|1|2|费用|6602|01|1|0|660202|NULL|NULL|") +
                cut +
                U("|0|0|1|部门核算|NULL\n"
                  "1|2|1|现金|1001|NULL|0|1|1001|NULL|NULL|现金|0|1|0|部门核算|NULL\n"
                  "2|1|1|净额|2|NULL|0|0|1|NULL|-|费用借合计|0|0|0|部门核算|NULL\n"
                  "2|1|2|净额|2|NULL|0|0|1|NULL|NULL|费用贷合计|0|0|0|部门核算|NULL\n"
                  "2|2|1|比率|2|NULL|0|0|2|NULL|/|现金余额|0|0|0|部门核算|NULL\n"
                  "2|2|2|比率|2|NULL|0|0|1|NULL|NULL|费用_办公费|1|0|0|部门核算|NULL\n"
                  "3|1|3|01|3|NULL|0|0|3|NULL|NULL|3|3|0|0|部门核算|NULL\n"
                  "3|2|3|10|3|NULL|0|0|3|NULL|NULL|3|3|0|0|部门核算|NULL\n"));

  SynDef back;
  // Starting with the flags set shows that loading also clears those not stored; the eight false
  // entries expected below would otherwise stay true.
  back.gUserDefShown.fill(true);
  ASSERT_TRUE(LoadSynDef(conn(), U("费用综合"), back));
  EXPECT_EQ(back.ass, SynAss::Dept);
  ASSERT_EQ(back.gGroups.size(), 2u);
  EXPECT_EQ(back.gGroups[0].cSubName, U("费用"));
  EXPECT_TRUE(back.gGroups[0].bYe);
  EXPECT_EQ(back.gGroups[0].cDef, U("01"));
  EXPECT_EQ(back.gGroups[1].iGroupNum, 2);
  ASSERT_EQ(back.gSubCols.size(), 3u);
  EXPECT_EQ(back.gSubCols[1].cNames, cut);
  EXPECT_FALSE(back.gSubCols[1].bd_c);
  EXPECT_FALSE(back.gSubCols[1].bSingle);
  EXPECT_EQ(back.gSubCols[0].cAss_code, U("D1"));
  ASSERT_EQ(back.gCalcCols.size(), 2u);
  EXPECT_EQ(back.gCalcCols[1].cSubName, U("比率"));
  ASSERT_EQ(back.gCalcOps.size(), 4u);
  EXPECT_EQ(back.gCalcOps[3].cCodes, U("1"));
  EXPECT_EQ(back.gCalcOps[3].cDef_name, U(""));
  EXPECT_EQ(back.gCalcOps[2].cDef_name, U("/"));
  const std::array<bool, 10> shown{true, false, false, false, false, false, false, false, false, true};
  EXPECT_EQ(back.gUserDefShown, shown);
  EXPECT_TRUE(SynDefExists(conn(), U("费用综合")));
}

TEST_P(ZhDbTest, AResaveUnderANewNameReplacesTheOldRowsAndAFailedOneKeepsThem) {
  SynDef d = Edited();
  SaveSynDef(conn(), d, {});
  SynDef renamed = d;
  renamed.name = U("费用分析");
  RefuseInserts(conn(), QStringLiteral("GL_bMultiGroup"), QStringLiteral("injected"));
  // The refused insert must undo whatever the save had already removed. The nine rows still found
  // under the old name are three sub-columns, four operands and two user-defined items.
  EXPECT_THROW(SaveSynDef(conn(), renamed, d.name), DbError);
  EXPECT_EQ(renamed.name, U("费用分析"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bMultiGroup WHERE cname = ?"), {d.name}), 9);
  conn().Execute(conn().IsSqlite()
                     ? QStringLiteral("DROP TRIGGER refuse_insert_GL_bMultiGroup")
                     : QStringLiteral("DROP TRIGGER refuse_insert_gl_bmultigroup ON GL_bMultiGroup"));
  SaveSynDef(conn(), renamed, d.name);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bMultiGroup")), 9);
  EXPECT_FALSE(SynDefExists(conn(), d.name));

  // A name with a quote is a value like any other.
  SynDef quoted = Edited();
  quoted.name = U("O'Neil's");
  SaveSynDef(conn(), quoted, {});
  SynDef back;
  EXPECT_TRUE(LoadSynDef(conn(), U("O'Neil's"), back));
  EXPECT_EQ(DeleteSynDef(conn(), U("O'Neil's")), 9);
  // back still holds the definition loaded just before, so the checks after this show that a load
  // that finds nothing empties its target.
  EXPECT_FALSE(LoadSynDef(conn(), U("O'Neil's"), back));
  EXPECT_TRUE(back.gGroups.empty());
  EXPECT_TRUE(back.gCalcOps.empty());
}

TEST_P(ZhDbTest, AnOperandOnARemovedGroupIsRefusedAndNothingWritten) {
  SynDef d = Edited();
  d.gCalcCols[0].bDeleted = false;  // 旧栏 still reads the removed group 银行
  // The operand of 旧栏 points at group 1, which gets no new number once 银行 is removed. The save
  // throws before it writes, so the table stays empty.
  EXPECT_THROW(SaveSynDef(conn(), d, {}), std::invalid_argument);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bMultiGroup")), 0);
}

TEST_P(ZhDbTest, UserItemNamesPreferTheAccountSetsOwn) {
  conn().Execute(QStringLiteral("DELETE FROM UserDef"));
  conn().Execute(QStringLiteral("INSERT INTO UserDef (cID, cItem, cItemName) VALUES ('01', ?, ?)"),
                 {U("自定义项一"), U("合同号")});
  conn().Execute(QStringLiteral("INSERT INTO UserDef (cID, cItem) VALUES ('02', ?)"), {U("自定义项二")});
  conn().Execute(QStringLiteral("INSERT INTO UserDef (cID, cItem) VALUES ('11', ?)"), {U("单据项")});
  std::array<QString, 10> names;
  // Item 03 has no row, so the name put here beforehand must survive. Item 01 has its own
  // cItemName, 02 falls back to cItem, and 11 lies beyond the ten names.
  names[2] = U("旧名");
  LoadUserDefNames(conn(), names);
  EXPECT_EQ(names[0], U("合同号"));
  EXPECT_EQ(names[1], U("自定义项二"));
  EXPECT_EQ(names[2], U("旧名"));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Engines, ZhDbTest, kTestEngines, TestEngineName);
