// The multi-column definitions as stored: the checks of a save with their
// exact messages, the rows a save writes, a failing save that leaves the
// stored rows and the window's ids as they were, delete, the list and the
// automatic build.
#include <gtest/gtest.h>

#include <functional>

#include "DlzStoreFixture.h"
#include "outside/DbRecordset.h"

using namespace DlzStore;

namespace {

// One fault, or one allowed change, applied to an otherwise valid 管理费用 definition. The change
// works on the definition in place, and `what` only labels a failed expectation.
struct CheckCase {
  const char* what;
  std::function<void(Definition&)> change;
  // An empty name stands for a definition that was never loaded, so a stored definition of the
  // same name counts as another one.
  const char* loadedName;  // the name the definition was loaded under
  const char* message;     // "" for accepted
  // Zero-based index into the columns for a fault of one column, -1 for a fault of the definition
  // as a whole. It is not compared for accepted cases.
  int row;
};

// The order of the checks is part of what is tested. The "no column" case keeps the name 管理费用多栏账,
// which is already stored, and is loaded under no name, yet it must get the message about columns
// and not the one about equal names.
TEST_P(DlzStoreTest, ASaveIsRefusedWithTheMessageOfItsFirstFault) {
  // Both definitions must be stored first: this one lets the cases loaded as 管理费用多栏账 meet their
  // own rows, the next supplies the name that is already taken.
  Stored(Expenses());
  Stored(Bank());
  const std::vector<CheckCase> cases = {
      {"no column", [](Definition& d) { d.columns.clear(); }, "",
       "必须输入多栏账栏目信息，否则按[取消]键退出！", -1},
      {"blank name", [](Definition& d) { d.name = QStringLiteral("  "); }, "", "多栏账名称必须输入！", -1},
      {"new with a stored name", [](Definition& d) { d.name = QStringLiteral(" 银行多栏账 "); }, "",
       "多栏账名称不能相同！", -1},
      // The stored name belongs to another account: the definition of 6602
      // may not take it either.
      {"renamed to another's name", [](Definition& d) { d.name = QStringLiteral("银行多栏账"); },
       "管理费用多栏账", "多栏账名称不能相同！", -1},
      {"modified keeping its name", [](Definition&) {}, "管理费用多栏账", "", -1},
      {"renamed to a free name", [](Definition& d) { d.name = QStringLiteral("费用分析"); }, "管理费用多栏账",
       "", -1},
      {"column without code", [](Definition& d) { d.columns[1].code = QStringLiteral(" "); },
       "管理费用多栏账", "科目编码必须输入！", 1},
      {"column without caption", [](Definition& d) { d.columns[0].name.clear(); }, "管理费用多栏账",
       "栏目名称必须输入！", 0},
      {"code not in the chart", [](Definition& d) { d.columns[1].code = QStringLiteral("660299"); },
       "管理费用多栏账", "科目编码输入错误！", 1},
      {"code twice", [](Definition& d) { d.columns[1].code = QStringLiteral("660201"); }, "管理费用多栏账",
       "不能定义重复栏目编码！", 1},
      {"after layout, two directions", [](Definition& d) { d.columns[1].debit = false; }, "管理费用多栏账",
       "方向和分析方式必须一致且输出方式必须均为金额，才可设为后置式！", 1},
      {"after layout, two ways", [](Definition& d) { d.columns[1].amount = false; }, "管理费用多栏账",
       "方向和分析方式必须一致且输出方式必须均为金额，才可设为后置式！", 1},
      {"after layout, quantities", [](Definition& d) { d.columns[0].out = OutFormat::QuantityAmount; },
       "管理费用多栏账", "方向和分析方式必须一致且输出方式必须均为金额，才可设为后置式！", 0},
      {"front layout, each column its own",
       [](Definition& d) {
         // The same differences in direction, way and output are refused one by one in the after
         // layout above. Here they come together and pass, because only inFront has changed the
         // rule.
         d.inFront = true;
         d.columns[1].debit = false;
         d.columns[1].amount = false;
         d.columns[0].out = OutFormat::QuantityForeign;
       },
       "管理费用多栏账", "", -1},
  };
  // Each case starts from a fresh definition, so changes do not add up, and it is only checked,
  // not saved, so the stored names stay the same two throughout.
  for (const CheckCase& c : cases) {
    Definition d = Expenses();
    c.change(d);
    const auto refusal = Check(conn(), d, QString::fromUtf8(c.loadedName));
    // An accepted definition gives no refusal and so a null QString, which compares equal to the
    // empty message of its case.
    EXPECT_EQ(refusal ? refusal->message : QString(), QString::fromUtf8(c.message)) << c.what;
    if (refusal) {
      EXPECT_EQ(refusal->row, c.row) << c.what;
    }
  }
}

TEST_P(DlzStoreTest, ASaveWritesOneRowPerColumnWithTheDefinitionRepeated) {
  // The blanks around the name are cut on saving, while those around the remark are kept, as the
  // expected rows show.
  Definition d = Expenses("  管理费用多栏账 ");
  d.remark = QStringLiteral("  按部门 ");
  // In the after layout the side goes into two flags: Credit is expected as bd 0 and bC 1. The
  // front layout below leaves both at 0 even with a side set.
  d.side = Side::Credit;
  d.outputBalance = false;  // the after layout always outputs the balance
  // At two bytes per Chinese character the 13 characters are cut to the first ten, 20 bytes, in
  // the expected second row.
  d.columns[1].name = QStringLiteral("差旅费用报销与出差补助汇总");  // 26 bytes wide
  std::vector<qint64> ids;
  Save(conn(), d, ids);
  // An assertion and not an expectation, since the next lines index into ids.
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(d.columns[0].id, ids[0]);
  EXPECT_EQ(d.columns[1].id, ids[1]);
  // inid numbers the columns from 1 within a definition, so this order puts the rows in column
  // order.
  auto rs = conn().OpenRecordset(QStringLiteral("SELECT * FROM GL_bmulti ORDER BY inid"));
  QStringList rows;
  while (!rs->Eof()) {
    rows << QStringList{rs->Text("i_id"),    rs->Text("cName"),  rs->Text("inid"),   rs->Text("ctext"),
                        rs->Text("cCode"),   rs->Text("bb_e"),   rs->Text("bd"),     rs->Text("bC"),
                        rs->Text("Byex"),    rs->Text("cCodes"), rs->Text("cNames"), rs->Text("bSingle"),
                        rs->Text("bDouble"), rs->Text("bd_c"),   rs->Text("is_f")}
                .join(QLatin1Char('|'));
    rs->MoveNext();
  }
  EXPECT_EQ(
      rows,
      (QStringList{QString::number(ids[0]) +
                       QStringLiteral("|管理费用多栏账|1|  按部门 |6602|0|0|1|1|660201|办公费|1|0|1|0"),
                   QString::number(ids[1]) +
                       QStringLiteral(
                           "|管理费用多栏账|2|  按部门 |6602|0|0|1|1|660202|差旅费用报销与出差补|1|0|1|0")}));

  // The front layout: no side, the balance as chosen, each column its own
  // direction, way and content; a blank remark is Null.
  Definition f = Expenses("前置");
  f.inFront = true;
  f.remark = QStringLiteral("   ");
  f.side = Side::Debit;
  f.outputBalance = false;
  f.columns[1].debit = false;
  f.columns[1].amount = false;
  f.columns[1].out = OutFormat::ForeignAmount;
  // Taking the answer back gives f the ids of its rows, which the comparison with the loaded
  // columns further down starts from.
  f = Stored(f);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM GL_bmulti WHERE cName = ? AND ctext IS NULL AND bb_e = 1 "
                           "AND bd = 0 AND bC = 0 AND Byex = 0"),
            {QStringLiteral("前置")}),
      2);
  // The name to load is trimmed too, so the leading blank still finds the definition.
  const auto back = Load(conn(), QStringLiteral(" 前置"));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->inFront);
  EXPECT_FALSE(back->outputBalance);
  EXPECT_EQ(back->remark, QString());
  EXPECT_EQ(back->columns, f.columns);
}

TEST_P(DlzStoreTest, AFailedSaveLeavesTheStoredRowsAndTheIdsSoThatARetryMakesNoDuplicate) {
  Definition d = Stored(Expenses());
  // ids plays the part of the window's memory of the rows it owns; a save replaces the rows listed
  // there.
  std::vector<qint64> ids{d.columns[0].id, d.columns[1].id};
  const std::vector<qint64> before = ids;
  d.columns.push_back(Col("6602", "管理费用"));
  d.name = QStringLiteral("费用分析");
  RefuseInserts(conn(), QStringLiteral("GL_bmulti"), QStringLiteral("injected"));
  EXPECT_THROW(Save(conn(), d, ids), DbError);
  // Had the failed save changed ids, the retry would no longer know which two rows to replace.
  EXPECT_EQ(ids, before);
  EXPECT_EQ(d.columns[0].id, before[0]);
  // Old name with both rows and new name with none: neither a removal nor an insert of the failed
  // save remains.
  EXPECT_EQ(Rows(QStringLiteral("管理费用多栏账")), 2);
  EXPECT_EQ(Rows(QStringLiteral("费用分析")), 0);

  DropInsertRefusal();
  Save(conn(), d, ids);
  // Counted without a name, so old rows left behind would show: 3 after replacing, 5 if the first
  // two had stayed.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bmulti")), 3);
  EXPECT_EQ(Rows(QStringLiteral("费用分析")), 3);
  // A second save of the same window replaces the rows it has just written.
  Save(conn(), d, ids);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bmulti")), 3);
  // The ids follow the column order and are those of the latest save.
  EXPECT_EQ(Load(conn(), QStringLiteral("费用分析"))->columns[2].id, ids[2]);
}

TEST_P(DlzStoreTest, TheListHasOneEntryPerNameByAccountAndDeleteRemovesOneDefinition) {
  Definition bank = Bank("A银行");
  bank.remark = QStringLiteral("两家银行");
  bank.columns.push_back(Col("100202", "中国银行"));
  Stored(Expenses("B费用"));
  Stored(Expenses("A费用"));
  Stored(bank);
  // Six stored rows give three entries. They were stored as B, A, bank, so the expected order
  // comes from the account first and the name second.
  EXPECT_EQ(List(conn()), (std::vector<ListEntry>{
                              {QStringLiteral("A银行"), QStringLiteral("1002"), QStringLiteral("两家银行")},
                              {QStringLiteral("A费用"), QStringLiteral("6602"), QString()},
                              {QStringLiteral("B费用"), QStringLiteral("6602"), QString()}}));
  // The answer is the number of rows removed, one per column, which leaves 4 of the 6.
  EXPECT_EQ(Delete(conn(), QStringLiteral(" A费用 ")), 2);
  EXPECT_EQ(Rows(QStringLiteral("A费用")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_bmulti")), 4);
  EXPECT_FALSE(Load(conn(), QStringLiteral("A费用")));
}

TEST_P(DlzStoreTest, TheAutomaticBuildProposesTheAccountsOneGradeBelow) {
  set->withAccount(QStringLiteral("66020101"), QStringLiteral("文具"));  // two grades below: not proposed
  // Flattens a column to one text: "660201 办公费 借金额金额" is code, caption, direction 借, way 金额 and
  // output 金额.
  const auto codes = [](const std::vector<Column>& cols) {
    QStringList out;
    for (const Column& c : cols)
      out << c.code + QLatin1Char(' ') + c.name + QLatin1Char(' ') + DirectionText(c.debit) +
                 WayText(c.amount) + OutFormatText(c.out);
    return out;
  };
  EXPECT_EQ(
      codes(AutoColumns(*env, QStringLiteral("6602"), QStringLiteral("管理费用"), false, Side::Debit)),
      (QStringList{QStringLiteral("660201 办公费 借金额金额"), QStringLiteral("660202 差旅费 借金额金额")}));
  // The after layout's side sets every direction.
  EXPECT_EQ(
      codes(AutoColumns(*env, QStringLiteral("6602"), QStringLiteral("管理费用"), false, Side::Credit)),
      (QStringList{QStringLiteral("660201 办公费 贷金额金额"), QStringLiteral("660202 差旅费 贷金额金额")}));
  // In front the account itself comes first, on its opposite side.
  EXPECT_EQ(
      codes(AutoColumns(*env, QStringLiteral("6602"), QStringLiteral("管理费用"), true, Side::Credit)),
      (QStringList{QStringLiteral("6602 管理费用 贷金额金额"), QStringLiteral("660201 办公费 借金额金额"),
                   QStringLiteral("660202 差旅费 借金额金额")}));
  // No sub-account: nothing, in front too.
  EXPECT_TRUE(
      AutoColumns(*env, QStringLiteral("6001"), QStringLiteral("主营业务收入"), true, Side::None).empty());
  EXPECT_TRUE(
      AutoColumns(*env, QStringLiteral("6001"), QStringLiteral("主营业务收入"), false, Side::None).empty());
}

// The grid's output texts read back as the values they show; anything else
// counts as 数量外币.
TEST(DlzTexts, OutputContentTextsReadBackAsTheirValues) {
  for (OutFormat f :
       {OutFormat::Amount, OutFormat::QuantityAmount, OutFormat::ForeignAmount, OutFormat::QuantityForeign})
    EXPECT_EQ(OutFormatOf(OutFormatText(f)), f) << OutFormatText(f).toStdString();
  // Blanks around the text are ignored; otherwise this would fall through to QuantityForeign like
  // the unknown text below.
  EXPECT_EQ(OutFormatOf(QStringLiteral(" 外币金额 ")), OutFormat::ForeignAmount);
  EXPECT_EQ(OutFormatOf(QStringLiteral("其他")), OutFormat::QuantityForeign);
}

// The fixture's set-up reads the engine from GetParam(), so its tests run once per engine listed.
// The text test above needs no database and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, DlzStoreTest, kTestEngines, TestEngineName);

}  // namespace
