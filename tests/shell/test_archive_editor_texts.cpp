// The archive editor refuses a typed or pasted text that holds a control
// character, a line or paragraph separator or a byte-order mark, the column
// named as the window labels it, before the text is trimmed; on both engines
// and in the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTableWidget>
#include <optional>

#include "outside/DbConnection.h"
#include "shell/ArchiveEditor.h"
#include "shell/ui/frmArchive.h"
#include "support/MessageRecorder.h"
#include "support/TestAccountSet.h"

namespace {

using ArchiveEditor::Kind;
using ArchiveEditor::Row;

// The first two are C1 controls and the last is ESC. QString::trimmed takes 0x0085, 0x2028 and
// 0x2029 for white space, so at the end of a text these would vanish if trimming came before the
// check; the other three survive trimming.
const char16_t kHidden[] = {0x0085, 0x009f, 0x2028, 0x2029, 0xfeff, 0x001b};

class ArchiveEditorTexts : public EngineTest {
 protected:
  // GetParam() is the engine under test. Each test gets its own account set here, so rows one test
  // adds are not seen by another.
  void SetUp() override { set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam())); }
  DbConnection& acc() { return set_->acc(); }
  int Count(const QString& sql) { return acc().Scalar(sql).toInt(); }
  // Empty until SetUp has run, because the set is built from the test parameter; acc() must not be
  // called before that.
  std::optional<TestAccountSet> set_;
};

// The place of a row a case puts the character in.
enum class Part { Code, Name, Parent, Value };

TEST_P(ArchiveEditorTexts, AHiddenCharacterIsRefusedInEveryTypedText) {
  const ArchiveWriter::Schemes schemes = ArchiveEditor::SchemesFor(QStringLiteral("4-2-2-2"));
  // Apart from the poisoned part this row has to be acceptable, since it is also added unpoisoned
  // at the end. Its class and district are left empty.
  const Row customer{QStringLiteral("C09"),
                     QStringLiteral("华北商贸有限公司"),
                     {},
                     {{QStringLiteral("abbr"), QStringLiteral("华北商贸")},
                      {QStringLiteral("district"), {}},
                      {QStringLiteral("department"), QStringLiteral("01")},
                      {QStringLiteral("person"), QStringLiteral("001")}}};
  Row account{QStringLiteral("100203"), QStringLiteral("建设银行"), {}, {}};
  account.values.insert(QStringLiteral("cmeasure"), QStringLiteral("件"));
  // One row, the part to spoil and the label expected in the refusal. The label depends on the
  // kind as well as the part: Part::Name is 客户名称 for a customer but 币符 for a currency. For an
  // update, the row's code names the record to change.
  const struct Case {
    const char* name;
    bool update;  // else an add
    Kind kind;
    Row row;
    Part part;
    const char* key;  // Part::Value: the field
    const char* caption;
  } cases[] = {
      {"a customer's code", false, Kind::Customer, customer, Part::Code, "", "客户编码"},
      {"a customer's name", false, Kind::Customer, customer, Part::Name, "", "客户名称"},
      {"a customer's class", false, Kind::Customer, customer, Part::Parent, "", "客户分类"},
      {"a customer's short name", false, Kind::Customer, customer, Part::Value, "abbr", "客户简称"},
      {"a customer's department", false, Kind::Customer, customer, Part::Value, "department", "分管部门"},
      {"a customer's salesman", false, Kind::Customer, customer, Part::Value, "person", "专管业务员"},
      {"a customer's name changed",
       true,
       Kind::Customer,
       {QStringLiteral("001"), QStringLiteral("宏远")},
       Part::Name,
       "",
       "客户名称"},
      {"a department's name",
       false,
       Kind::Department,
       {QStringLiteral("03"), QStringLiteral("销售部")},
       Part::Name,
       "",
       "部门名称"},
      {"a district's code",
       false,
       Kind::District,
       {QStringLiteral("07"), QStringLiteral("华北")},
       Part::Code,
       "",
       "地区分类编码"},
      {"an account's name", false, Kind::Account, account, Part::Name, "", "科目名称"},
      {"an account's unit", false, Kind::Account, account, Part::Value, "cmeasure", "计量单位"},
      {"an account's unit changed",
       true,
       Kind::Account,
       {QStringLiteral("1001"), QStringLiteral("库存现金")},
       Part::Value,
       "cmeasure",
       "计量单位"},
      {"a voucher type's sign",
       false,
       Kind::VoucherType,
       {QStringLiteral("记"), QStringLiteral("记账凭证")},
       Part::Code,
       "",
       "类别字"},
      {"a person's name changed",
       true,
       Kind::Person,
       {QStringLiteral("002"), QStringLiteral("李四")},
       Part::Name,
       "",
       "职员名称"},
      {"a currency's sign",
       false,
       Kind::Currency,
       {QStringLiteral("欧元"), QStringLiteral("EUR")},
       Part::Name,
       "",
       "币符"},
      {"a settlement style's code",
       false,
       Kind::SettleStyle,
       {QStringLiteral("3"), QStringLiteral("汇兑")},
       Part::Code,
       "",
       "结算方式编码"},
  };
  // 16 cases, 6 characters and 2 positions make 192 attempts on one account set. None may store
  // anything, or later attempts and the counts below would start from changed data.
  for (const Case& c : cases) {
    for (const char16_t ch : kHidden) {
      for (const bool atEnd : {false, true}) {
        // The number is padded to four hex digits, so a failure with 0x001b inside a code reads "a
        // customer's code U+001b inside".
        SCOPED_TRACE(QStringLiteral("%1 U+%2 %3")
                         .arg(QString::fromUtf8(c.name))
                         .arg(int(ch), 4, 16, QLatin1Char('0'))
                         .arg(atEnd ? QStringLiteral("at the end") : QStringLiteral("inside"))
                         .toStdString());
        // A copy, so that the character reaches one part for one attempt and c.row keeps the
        // unspoiled code that Update needs.
        Row row = c.row;
        // With 华北, inside gives 华, the character, 北. An empty text, such as the customer's class,
        // becomes the character alone in both positions.
        const auto poison = [&](QString& text) {
          text = atEnd ? text + QChar(ch) : text.left(1) + QChar(ch) + text.mid(1);
        };
        switch (c.part) {
          case Part::Code:
            poison(row.code);
            break;
          case Part::Name:
            poison(row.name);
            break;
          case Part::Parent:
            poison(row.parent);
            break;
          case Part::Value:
            // The index operator creates a missing field: the changed account unit starts without
            // cmeasure and ends up holding just the character.
            poison(row.values[QString::fromLatin1(c.key)]);
            break;
        }
        // Stays empty when nothing is thrown, so an accepted row fails the comparison below.
        QString refusal;
        try {
          if (c.update)
            ArchiveEditor::Update(acc(), c.kind, c.row.code, row);
          else
            ArchiveEditor::Add(acc(), schemes, c.kind, row);
        } catch (const ArchiveError& e) {
          refusal = e.Text();
        }
        // The whole message is compared, for example 客户编码含有控制字符, so a refusal for another reason
        // or under another column's label fails too.
        EXPECT_EQ(refusal.toStdString(), c.caption + std::string("含有控制字符"));
      }
    }
  }
  // A renamed record, and nothing of the refused ones.
  QString refusal;
  try {
    ArchiveEditor::Rename(acc(), Kind::Person, QStringLiteral("001"), QStringLiteral("张三") + QChar(0x2028));
  } catch (const ArchiveError& e) {
    refusal = e.Text();
  }
  EXPECT_EQ(refusal.toStdString(), "职员名称含有控制字符");
  // LIKE 'C%' also finds a code stored with the character in it, which a comparison with 'C09'
  // would miss.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE cCusCode LIKE 'C%'")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE ccode='100203'")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM dsign WHERE csign='记'")), 0);
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT cCusName FROM Customer WHERE cCusCode='001'")).toString(),
            QStringLiteral("北京宏远商贸有限公司"));
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT cPersonName FROM Person WHERE cPersonCode='001'")).toString(),
            QStringLiteral("张三"));
  // The rows as they were go in.
  ArchiveEditor::Add(acc(), schemes, Kind::Customer, customer);
  ArchiveEditor::Add(acc(), schemes, Kind::Account, account);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE ccode='100203' AND cmeasure='件'")), 1);
}

// A name pasted into the window with a line separator at its end was
// trimmed off unseen: the window says which column holds it.
TEST_P(ArchiveEditorTexts, ThePastedTextIsRefusedInTheWindow) {
  // Declared before the window so that it outlives it and records whatever the window reports.
  MessageRecorder messages;
  frmArchive w(Kind::District, acc());
  const int before = w.RowCount();
  w.txtCode->setText(QStringLiteral("07"));
  QApplication::clipboard()->setText(QStringLiteral("华北") + QChar(0x2028));
  w.txtName->setFocus();
  w.txtName->paste();
  // Proves the line edit kept the separator; without it the refusal below would have nothing to
  // find, so the test stops here.
  ASSERT_EQ(w.txtName->text(), QStringLiteral("华北") + QChar(0x2028));
  EXPECT_FALSE(w.AddRecord());
  // Texts are joined with a bar, so equality also means exactly one message was shown.
  EXPECT_EQ(messages.Texts().join(QLatin1Char('|')).toStdString(), "地区分类名称含有控制字符");
  EXPECT_EQ(w.RowCount(), before);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DistrictClass")), 0);
  // Without it, the district goes in.
  w.txtName->setText(QStringLiteral("华北"));
  // Only the name was replaced; the code box still has the 07 entered before the refusal.
  EXPECT_TRUE(w.AddRecord()) << messages.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(w.RowCount(), before + 1);
}

// Runs both tests once for each entry of kTestEngines, which is where GetParam() in SetUp gets its
// value.
INSTANTIATE_TEST_SUITE_P(Engines, ArchiveEditorTexts, kTestEngines, TestEngineName);

}  // namespace
