// Common digests and common vouchers: the store behind the window, and the
// window handing a pick back through the shared reference block.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "outside/CyPzZy.h"
#include "outside/DbConnection.h"
#include "outside/LedgerRecords.h"
#include "outside/ui/CyPzZyDlg.h"
#include "support/ModalAnswer.h"
#include "support/TestAccountSet.h"

namespace {

class CommonTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    DbConnection& c = set.acc();
    CyPzZy::EnsureTables(c);
    ASSERT_EQ(CyPzZy::AddDigest(c, "01", "提现金"), "");
    ASSERT_EQ(CyPzZy::AddDigest(c, "02", "报销差旅费"), "");
    // Two common vouchers of two and one lines, as voucher entry stores them.
    const char* insert =
        "INSERT INTO GL_bfreq (c_id, csign, ctext, idoc, inid, cdigest, cCode, md, mc) VALUES (?,?,?,?,?,?,?,?,?)";
    c.Execute(insert, {"A1", "付", "差旅费报销", 2, 1, "报销差旅费", "6602", 1500000, 0});
    c.Execute(insert, {"A1", "付", "差旅费报销", 2, 2, "报销差旅费", "1001", 0, 1500000});
    c.Execute(insert, {"B1", "收", "收回欠款", 1, 1, "收回欠款", "1002", 800000, 0});
  }
  DbConnection& conn() { return set.acc(); }
  TestAccountSet set = TestAccountSet::Create();
};

TEST_F(CommonTexts, DigestsAreRefusedWithTheReasonAndOtherwiseStoredTrimmed) {
  struct Case {
    const char* code;
    const char* text;
    const char* refusal;
  };
  for (const Case& c : {Case{"  ", "x", "摘要代号不能为空"}, Case{"01", "重复", "摘要代号已存在"},
                        Case{"03", "   ", "摘要内容不能为空"}, Case{" 03 ", " 付货款 ", ""}}) {
    EXPECT_EQ(CyPzZy::AddDigest(conn(), c.code, c.text), QString::fromUtf8(c.refusal)) << c.code;
  }
  EXPECT_EQ(CyPzZy::DigestText(conn(), "03"), "付货款");
  // A change may keep its own code but not take another's.
  EXPECT_EQ(CyPzZy::ChangeDigest(conn(), "01", "01", "提取现金"), "");
  EXPECT_EQ(CyPzZy::ChangeDigest(conn(), "01", "02", "x"), "摘要代号已存在");
  EXPECT_EQ(CyPzZy::ChangeDigest(conn(), "09", "09", "x"), "该常用摘要已不存在");
  EXPECT_TRUE(CyPzZy::DeleteDigest(conn(), "02"));
  EXPECT_FALSE(CyPzZy::DeleteDigest(conn(), "02"));
  QStringList shown;
  for (const CyPzZy::Digest& d : CyPzZy::Digests(conn())) shown << d.code + "=" + d.text;
  EXPECT_EQ(shown, (QStringList{"01=提取现金", "03=付货款"}));
  // A filter is a plain text, its wildcards and quotes taken literally.
  EXPECT_EQ(CyPzZy::Digests(conn(), "现金").size(), 1);
  EXPECT_EQ(CyPzZy::Digests(conn(), "%").size(), 0);
  EXPECT_EQ(CyPzZy::Digests(conn(), "o'clock").size(), 0);
  // The escape character itself, and a backslash, are plain text too.
  ASSERT_EQ(CyPzZy::AddDigest(conn(), "04", "注意!_1\\费"), "");
  EXPECT_EQ(CyPzZy::Digests(conn(), "!_").size(), 1);
  EXPECT_EQ(CyPzZy::Digests(conn(), "!1").size(), 0);
  EXPECT_EQ(CyPzZy::Digests(conn(), "1\\").size(), 1);
  EXPECT_EQ(CyPzZy::Digests(conn(), "_").size(), 1);
}

TEST_F(CommonTexts, VouchersAreListedByCodeAndRenamedOrDeletedWhole) {
  const QList<CyPzZy::CommonVoucher> all = CyPzZy::Vouchers(conn());
  ASSERT_EQ(all.size(), 2);
  EXPECT_EQ(all[0].code, "A1");
  EXPECT_EQ(all[0].sign, "付");
  EXPECT_EQ(all[0].lines, 2);
  EXPECT_EQ(all[0].debit, Money::FromYuan(150));
  EXPECT_EQ(CyPzZy::ChangeVoucher(conn(), "A1", "B1", "x"), "常用凭证代号已存在");
  EXPECT_EQ(CyPzZy::ChangeVoucher(conn(), "A1", "A2", " "), "常用凭证说明不能为空");
  EXPECT_EQ(CyPzZy::ChangeVoucher(conn(), "A1", "A2", "出差报销"), "");
  EXPECT_EQ(conn().Scalar("SELECT COUNT(*) FROM GL_bfreq WHERE c_id='A2' AND ctext='出差报销'").toInt(), 2);
  EXPECT_EQ(CyPzZy::VoucherLines(conn(), "A2").size(), 2);
  EXPECT_TRUE(CyPzZy::DeleteVoucher(conn(), "A2"));
  EXPECT_EQ(conn().Scalar("SELECT COUNT(*) FROM GL_bfreq").toInt(), 1);
}

// Runs `step` on the next modal window to open.
[[nodiscard]] std::shared_ptr<ModalWatch> OnNextModal(std::function<void(QWidget*)> step) {
  return WhenRefShows(std::move(step));
}

TEST_F(CommonTexts, APickComesBackThroughTheSharedBlock) {
  for (const bool vouchers : {false, true}) {
    ViewPara ref;
    ref.Viewpara1 = vouchers ? "欠款" : "差旅";  // opens on the entry containing it
    ref.IsReturn = true;                          // cleared by the window
    auto modal = OnNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); });
    const bool picked =
        vouchers ? CallCyPzZy::CallCyPz(nullptr, conn(), ref) : CallCyPzZy::CallCyZy(nullptr, conn(), ref);
    EXPECT_TRUE(picked);
    EXPECT_TRUE(ref.IsReturn);
    EXPECT_EQ(ref.Viewreturn1, vouchers ? "B1" : "02");
    EXPECT_EQ(ref.Viewreturn2, vouchers ? "收回欠款" : "报销差旅费");
  }
  ViewPara ref;
  auto modal = OnNextModal([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(CallCyPzZy::CallCyZy(nullptr, conn(), ref));
  EXPECT_FALSE(ref.IsReturn);
}

TEST_F(CommonTexts, AddingTypesCodeEnterTextEnterWithoutTheMouse) {
  ViewPara ref;
  CyPzZyDlg dlg(conn(), ref);
  dlg.SetPzMode(false);
  auto modal = OnNextModal([](QWidget* edit) {
    auto* code = edit->findChild<QLineEdit*>("txtCode");
    auto* text = edit->findChild<QLineEdit*>("txtText");
    QTest::keyClicks(code, "05");
    QTest::keyClick(code, Qt::Key_Return);  // moves on to the text, does not confirm
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->focusWidget(), text);
    text->setText("购买办公用品");  // QTest types ASCII only
    QTest::keyClick(text, Qt::Key_Return);  // confirms
  });
  dlg.AddEntry();
  EXPECT_EQ(CyPzZy::DigestText(conn(), "05"), "购买办公用品");
  EXPECT_EQ(dlg.CurrentCode(), "05");
  EXPECT_EQ(dlg.List()->rowCount(), 3);
  // Common vouchers are made in voucher entry, not here.
  dlg.SetPzMode(true);
  EXPECT_FALSE(dlg.AddButton()->isEnabled());
  EXPECT_EQ(dlg.List()->rowCount(), 2);
  if (const QString dir = qEnvironmentVariable("GL_ARTIFACTS"); !dir.isEmpty()) {
    dlg.show();
    dlg.grab().save(dir + "/cypzzy_vouchers.png");
    dlg.SetPzMode(false);
    dlg.grab().save(dir + "/cypzzy_digests.png");
  }
}

}  // namespace
