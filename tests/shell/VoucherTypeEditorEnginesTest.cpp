// 凭证类别 in 基础设置 lists each type with its limit accounts on both
// engines. The list once joined the accounts with SQLite's group_concat,
// which the server does not have: there the whole list was refused with
// the engine's text and the window showed no type at all.
#include <gtest/gtest.h>

#include <optional>

#include "shell/ArchiveEditor.h"
#include "support/TestAccountSet.h"

namespace {

using ArchiveEditor::Kind;

class VoucherTypeEditorEnginesTest : public EngineTest {
 protected:
  void SetUp() override { set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam())); }
  std::optional<TestAccountSet> set_;
};

TEST_P(VoucherTypeEditorEnginesTest, TypesAreListedWithTheirLimitAccountsInCodeOrder) {
  // 付 and 转 limit 1001 and 1002 in the fixture; 收 is given one account.
  ArchiveEditor::Row receipts{QStringLiteral("收"), QStringLiteral("收款凭证"), {}, {}};
  receipts.values.insert(QStringLiteral("itype"), QStringLiteral("借方必有"));
  receipts.values.insert(QStringLiteral("accounts"), QStringLiteral("1002"));
  ArchiveEditor::Update(set_->acc(), Kind::VoucherType, receipts.code, receipts);

  QStringList listed;
  for (const ArchiveEditor::Row& r : ArchiveEditor::List(set_->acc(), Kind::VoucherType))
    listed << r.code + QLatin1Char('=') + r.values.value(QStringLiteral("accounts"));
  EXPECT_EQ(listed.join(QLatin1Char(' ')).toStdString(), "收=1002 付=1001,1002 转=1001,1002");
}

INSTANTIATE_TEST_SUITE_P(Engines, VoucherTypeEditorEnginesTest, kTestEngines, TestEngineName);

}  // namespace
