// The archive editor: adding through the archive checks, renaming, and no
// deletion of a record that vouchers or other archives use.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTableWidget>

#include "outside/DbConnection.h"
#include "shell/ArchiveEditor.h"
#include "shell/ui/frmArchive.h"
#include "shell_start_support.h"
#include "support/TestAccountSet.h"

namespace {

using ArchiveEditor::Kind;

class ArchiveEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's set has departments 01 and 02 with one employee each.
    set.withDepartment("0101", "会计科").withDepartment("03", "销售部");
    set.withCustomer("C01", "华光公司").withCustomer("C02", "远东公司");
    set.acc().Execute(
        "INSERT INTO GL_accvouch (iperiod,csign,isignseq,ino_id,inid,ccode,md,mc,ibook,ccus_id) "
        "VALUES (3,'记',1,1,1,'1122',10000,0,0,'C01')");
  }
  QStringList Codes(Kind kind) {
    QStringList out;
    for (const ArchiveEditor::Row& r : ArchiveEditor::List(set.acc(), kind)) out << r.code;
    return out;
  }
  // The refusal text of a command, empty when it went through.
  template <typename F>
  QString Refusal(F&& f) {
    try {
      f();
      return {};
    } catch (const ArchiveError& e) {
      return e.Text();
    }
  }
  TestAccountSet set = TestAccountSet::Create();
};

TEST_F(ArchiveEditorTest, DeletionIsRefusedWhileTheRecordIsUsed) {
  struct Case {
    Kind kind;
    const char* code;
    const char* refusal;  // empty: deleted
  };
  const Case cases[] = {
      {Kind::Customer, "C01", "客户档案[C01]已被凭证使用，不能删除"},
      {Kind::Department, "01", "部门档案[01]有下级，不能删除"},
      {Kind::Department, "0101", ""},
      {Kind::Department, "01", "部门档案[01]已被职员档案使用，不能删除"},
      {Kind::Customer, "C02", ""},
      {Kind::Customer, "C99", "客户档案[C99]不存在"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Refusal([&] { ArchiveEditor::Remove(set.acc(), c.kind, c.code); }),
              QString::fromUtf8(c.refusal))
        << c.code;
  }
  EXPECT_EQ(Codes(Kind::Customer), (QStringList{"001", "002", "C01"}));
  EXPECT_EQ(Codes(Kind::Department), (QStringList{"01", "02", "03"}));
}

TEST_F(ArchiveEditorTest, AddingKeepsTheArchiveChecks) {
  struct Case {
    Kind kind;
    ArchiveEditor::Row row;
    bool refused;
  };
  const Case cases[] = {
      {Kind::Department, {"04", "", ""}, true},          // no name
      {Kind::Department, {"02", "重复", ""}, true},      // code taken
      {Kind::Department, {"3", "一位", ""}, true},       // not by the coding scheme
      {Kind::Department, {"0501", "无上级", ""}, true},  // its upper grade is missing
      {Kind::Person, {"102", "李四", "09"}, true},       // unknown department
      {Kind::Department, {"04", "采购部", ""}, false},  {Kind::Person, {"102", "王五", "04"}, false},
  };
  for (const Case& c : cases) {
    const QString refusal =
        Refusal([&] { ArchiveEditor::Add(set.acc(), ArchiveWriter::Schemes{}, c.kind, c.row); });
    EXPECT_EQ(!refusal.isEmpty(), c.refused) << c.row.code.toStdString() << " " << refusal.toStdString();
  }
  EXPECT_EQ(Codes(Kind::Department), (QStringList{"01", "0101", "02", "03", "04"}));
  EXPECT_EQ(Codes(Kind::Person), (QStringList{"001", "002", "102"}));
}

TEST_F(ArchiveEditorTest, RenamingNeedsAName) {
  EXPECT_FALSE(Refusal([&] { ArchiveEditor::Rename(set.acc(), Kind::Customer, "C01", "  "); }).isEmpty());
  ArchiveEditor::Rename(set.acc(), Kind::Customer, "C01", "华光集团");
  QString name;
  for (const ArchiveEditor::Row& r : ArchiveEditor::List(set.acc(), Kind::Customer))
    if (r.code == QLatin1String("C01")) name = r.name;
  EXPECT_EQ(name, QStringLiteral("华光集团"));
}

TEST_F(ArchiveEditorTest, TheWindowAddsAndDeletesAndShowsARefusal) {
  MessageRecorder messages;
  frmArchive w(Kind::District, set.acc());
  const int before = w.Grid->rowCount();
  w.txtCode->setText("99");
  w.txtName->setText("华东");
  ASSERT_TRUE(w.AddRecord()) << messages.Texts().join("|").toStdString();
  ASSERT_EQ(w.Grid->rowCount(), before + 1);
  // Adding the same code again is refused with the archive's text.
  EXPECT_FALSE(w.AddRecord());
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_FALSE(messages.shown[0].text.isEmpty());
  const auto found = w.Grid->findItems("99", Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1);
  w.Grid->setCurrentCell(found[0]->row(), 0);
  EXPECT_TRUE(w.DeleteRecord());
  EXPECT_EQ(w.Grid->rowCount(), before);
}

}  // namespace
