// Customer classes, supplier classes and districts edited in 基础设置, on
// both engines: a class added below another makes that one no end class, the
// list shows each class's grade and end flag, a customer or supplier goes
// into end classes only, and a class with lower classes or partners stays.
// The editor once stored every class as a top end class and let a customer
// be filed into a class with twenty lower ones.
#include <gtest/gtest.h>

#include <optional>

#include "outside/ClassGrades.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "shell/ArchiveEditor.h"
#include "support/TestAccountSet.h"

namespace {

using ArchiveEditor::Kind;

std::string S(const QString& s) { return s.toStdString(); }

const struct {
  Kind kind;
  ArchiveKind archive;
  const char* title;
} kClassKinds[] = {{Kind::CustomerClass, ArchiveKind::CustomerClasses, "客户分类"},
                   {Kind::VendorClass, ArchiveKind::VendorClasses, "供应商分类"},
                   {Kind::District, ArchiveKind::Districts, "地区分类"}};

class ClassArchiveEditorTest : public EngineTest {
 protected:
  void SetUp() override { set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam())); }
  DbConnection& acc() { return set_->acc(); }
  // The refusal of an edit, "" when it went through.
  template <typename F>
  std::string Refusal(F&& f) {
    try {
      f();
    } catch (const ArchiveError& e) {
      return S(e.Text());
    }
    return {};
  }
  std::string Add(Kind kind, const ArchiveEditor::Row& row) {
    return Refusal(
        [&] { ArchiveEditor::Add(acc(), ArchiveEditor::SchemesFor(QStringLiteral("4-2-2-2")), kind, row); });
  }
  std::string Update(Kind kind, const ArchiveEditor::Row& row) {
    return Refusal([&] { ArchiveEditor::Update(acc(), kind, row.code, row); });
  }
  std::string Remove(Kind kind, const char* code) {
    return Refusal([&] { ArchiveEditor::Remove(acc(), kind, QString::fromLatin1(code)); });
  }
  // "code:grade:end ..." as stored.
  std::string Stored(ArchiveKind kind) {
    const ClassGrades::Columns& c = ClassGrades::Of(kind);
    auto rs = acc().OpenRecordset(
        QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1").arg(c.code, c.grade, c.end, c.table));
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
      out << QStringLiteral("%1:%2:%3")
                 .arg(rs->Fields(0).toString(), rs->Fields(1).toString(), rs->Fields(2).toString());
    return S(out.join(QLatin1Char(' ')));
  }
  // "code:分类级次:末级 ..." as the editor lists them.
  std::string Listed(Kind kind) {
    QStringList out;
    for (const ArchiveEditor::Row& r : ArchiveEditor::List(acc(), kind))
      out << r.code + QLatin1Char(':') + r.values.value(QStringLiteral("grade")) + QLatin1Char(':') +
                 r.values.value(QStringLiteral("end"));
    return S(out.join(QLatin1Char(' ')));
  }
  std::optional<TestAccountSet> set_;
};

TEST_P(ClassArchiveEditorTest, AClassAddedBelowAnotherMakesItNoEndClass) {
  for (const auto& k : kClassKinds) {
    SCOPED_TRACE(k.title);
    for (const char* code : {"07", "0701", "0702"})
      EXPECT_EQ(Add(k.kind, {QString::fromLatin1(code), QStringLiteral("批发")}), "") << code;
    EXPECT_EQ(Stored(k.archive), "07:1:0 0701:2:1 0702:2:1");
    EXPECT_EQ(Listed(k.kind), "07:1:否 0701:2:是 0702:2:是");
    EXPECT_EQ(Add(k.kind, {QStringLiteral("0"), QStringLiteral("全部")}),
              std::string(k.title) + "编码[0]是已有" + k.title + "[07]的上级，上级分类应先于下级增加");
    // The grade and the end flag are the codes' own.
    EXPECT_EQ(Update(k.kind, {QStringLiteral("0701"), QStringLiteral("华北批发"), {}, {{"end", "否"}}}),
              std::string(k.title) + "[0701]的末级不能修改");
    EXPECT_EQ(Update(k.kind, {QStringLiteral("0701"), QStringLiteral("华北批发")}), "");
  }
}

TEST_P(ClassArchiveEditorTest, PartnersGoIntoEndClassesAndKeepTheirClasses) {
  for (const auto& k : kClassKinds)
    for (const char* code : {"07", "0701", "0702", "06"})
      ASSERT_EQ(Add(k.kind, {QString::fromLatin1(code), QStringLiteral("类")}), "");
  const QMap<QString, QString> north{{"district", "0701"}};
  EXPECT_EQ(Add(Kind::Customer, {"K03", "批发总户", "07"}), "客户分类[07]不存在或不是末级分类");
  EXPECT_EQ(Add(Kind::Customer, {"K03", "批发总户", "0701", {{"district", "07"}}}),
            "地区分类[07]不存在或不是末级分类");
  EXPECT_EQ(Add(Kind::Customer, {"K01", "华北客户", "0701", north}), "");
  EXPECT_EQ(Add(Kind::Vendor, {"V01", "华东供应", "07", north}), "供应商分类[07]不存在或不是末级分类");
  EXPECT_EQ(Add(Kind::Vendor, {"V01", "华东供应", "0702", {{"district", "0702"}}}), "");
  EXPECT_EQ(Update(Kind::Customer, {"K01", "华北客户", "07", north}), "客户分类[07]不存在或不是末级分类");
  EXPECT_EQ(Update(Kind::Vendor, {"V01", "华东供应", "0702", {{"district", "07"}}}),
            "地区分类[07]不存在或不是末级分类");
  EXPECT_EQ(Update(Kind::Customer, {"K01", "华北客户公司", "0702", north}), "");

  // A class with lower classes or partners stays; one without goes, and its
  // upper class is an end class again.
  const struct {
    Kind kind;
    const char* code;
    const char* refusal;
  } removals[] = {
      {Kind::CustomerClass, "07", "客户分类[07]有下级，不能删除"},
      {Kind::CustomerClass, "0702", "客户分类[0702]已被客户档案使用，不能删除"},
      {Kind::VendorClass, "0702", "供应商分类[0702]已被供应商档案使用，不能删除"},
      {Kind::District, "0701", "地区分类[0701]已被客户档案使用，不能删除"},
      {Kind::District, "0702", "地区分类[0702]已被供应商档案使用，不能删除"},
      {Kind::CustomerClass, "0701", ""},
      {Kind::VendorClass, "0701", ""},
  };
  for (const auto& r : removals) EXPECT_EQ(Remove(r.kind, r.code), r.refusal) << r.code;
  EXPECT_EQ(Stored(ArchiveKind::CustomerClasses), "06:1:1 07:1:0 0702:2:1");
  // A class holding partners gets no lower class.
  EXPECT_EQ(Add(Kind::CustomerClass, {"070201", "上海批发"}), "客户分类[0702]已有客户，不能增加下级分类");
  EXPECT_EQ(Add(Kind::District, {"070201", "上海"}), "地区分类[0702]已有供应商，不能增加下级分类");
  EXPECT_EQ(Add(Kind::District, {"070101", "北京"}), "地区分类[0701]已有客户，不能增加下级分类");
  EXPECT_EQ(Remove(Kind::Vendor, "V01"), "");
  EXPECT_EQ(Remove(Kind::VendorClass, "0702"), "");
  EXPECT_EQ(Stored(ArchiveKind::VendorClasses), "06:1:1 07:1:1");
}

INSTANTIATE_TEST_SUITE_P(Engines, ClassArchiveEditorTest, kTestEngines, TestEngineName);

}  // namespace
