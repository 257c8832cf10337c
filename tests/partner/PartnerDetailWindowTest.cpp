// The detail-ledger window offscreen: made by its condition form, the
// ledger's rows with the unposted line marked and coloured, another account
// of its list, 凭证 on a line and elsewhere, 余额 with the same query, and the
// balance table's drill opening the detail window filled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "PartnerFixture.h"
#include "PartnerWindowText.h"
#include "outside/EngineReporter.h"
#include "partner/ui/FrmYEKMCX.h"
#include "partner/ui/FrmYEKMMXZ.h"
#include "partner/ui/FrmYETJKH.h"
#include "partner/ui/PartnerWindows.h"

namespace {

using partner::FrmYEKMMXZ;
using partner::FrmYETJKH;
using partnertest::Shown;

// Windows under test are created through Env(), so each test's widgets must be gone before the
// base fixture tears down.
class PartnerDetailWindowTest : public PartnerFixture {
 protected:
  void TearDown() override {
    // An entry reads as null once its widget is gone, so a window that closed itself, or was
    // placed twice, is not deleted again.
    for (QWidget* w : placed_)
      if (w) delete w;
    PartnerFixture::TearDown();
  }
  // Builds the condition form for one book code with the third period entry as upper bound, which
  // lets the March lines into the range.
  FrmYETJKH* Form(int code) {
    FrmYETJKH* f = partner::MakeForm(Env(), code, {}, QStringLiteral("XM"), nullptr,
                                     [this](QWidget* w) { placed_ << w; });
    f->SetReporter(&reporter_);
    f->Combyf1->setCurrentIndex(0);
    f->Combyf2->setCurrentIndex(2);
    return f;
  }
  RecordingReporter reporter_;
  // QPointer clears itself when its widget dies; TearDown relies on that.
  QList<QPointer<QWidget>> placed_;
};

TEST_P(PartnerDetailWindowTest, TheLedgerShowsItsPairsAndDrills) {
  FrmYETJKH* f = Form(22);
  EXPECT_TRUE(f->Txtye1->isHidden());  // no balance range on a ledger
  f->txtItem->setText(QStringLiteral("002"));
  // The March sale is keyed after the fixture's posting run, and the rows expected below include
  // it.
  f->ChkJZPZ->setChecked(true);
  ASSERT_TRUE(f->Confirm());
  auto* w = qobject_cast<FrmYEKMMXZ*>(f->ResultWindow());
  ASSERT_NE(w, nullptr);
  w->SetReporter(&reporter_);
  EXPECT_EQ(w->property("Tag").toString(), QStringLiteral("DWZZMX22"));
  // Balances run on from the opening: 300.00 + 200.00 = 500.00, then + 100.00 = 600.00. The
  // subtotal's 300.00 debit is the two sales alone, without the opening balance.
  EXPECT_EQ(Shown(w->Grid()), QStringList({"||002|东方电子|1122|应收账款||上年结转|||借|300.00",
                                           "02|20|002|东方电子|1122|应收账款|转-0001|销售|200.00||借|500.00",
                                           "03|25|002|东方电子|1122|应收账款|转-0001|*赊销|100.00||借|600.00",
                                           "||002|东方电子|1122|应收账款||小计：|300.00||借|600.00",
                                           "|||||||合计：|300.00||借|600.00"}));
  // The unposted line reads on light green.
  QColor color;
  // Grid rows run two ahead of the list above, counted from zero: row 2 is the opening, row 3 the
  // February sale, row 4 the unposted one.
  emit w->Grid()->cellColorQuery(4, 8, {}, &color);
  EXPECT_EQ(color, QColor(0xCC, 0xFF, 0xCC));
  partnertest::Screenshot(w, QStringLiteral("partner_detail_of_customer.png"));

  QList<LedgerWindows::VoucherKeys> vouchers;
  w->OpenVoucher = [&vouchers](const LedgerWindows::VoucherKeys& k) { vouchers << k; };
  w->Grid()->SetRow(3);
  w->rDrillPZ();
  ASSERT_EQ(vouchers.size(), 1);
  EXPECT_EQ(vouchers[0].ibook, 1);
  EXPECT_EQ(vouchers[0].iperiod, 2);
  EXPECT_EQ(vouchers[0].csign, QStringLiteral("转"));
  EXPECT_EQ(vouchers[0].inoId, 1);
  // The opening row has no voucher behind it, so the count stays at one and the reporter gets the
  // refusal.
  w->Grid()->SetRow(2);
  w->rDrillPZ();
  EXPECT_EQ(vouchers.size(), 1);
  EXPECT_EQ(reporter_.said.last().text, QStringLiteral("请把光标定位到有发生的行."));

  QList<partner::PartnerQuery> balances;
  w->OpenBalance = [&balances](const partner::PartnerQuery& q) { balances << q; };
  w->rDrillYE();
  ASSERT_EQ(balances.size(), 1);
  // Ledger code 22 leads back to balance book 2, with the partner kept.
  EXPECT_EQ(balances[0].code, 2);
  EXPECT_EQ(balances[0].partner, QStringLiteral("002"));
}

TEST_P(PartnerDetailWindowTest, TheBalanceTablesDrillOpensTheLedgerFilled) {
  FrmYETJKH* f = Form(1);
  ASSERT_TRUE(f->Confirm());
  auto* balance = qobject_cast<partner::FrmYEKMCX*>(f->ResultWindow());
  ASSERT_NE(balance, nullptr);
  partner::PartnerQuery q;
  // Row 2 is the first data row; q is filled from it and drives both OpenBook calls.
  ASSERT_TRUE(balance->DetailQueryOfRow(2, q));
  QWidget* opened =
      partner::OpenBook(Env(), q, QStringLiteral("XM"), nullptr, [this](QWidget* w) { placed_ << w; });
  auto* ledger = qobject_cast<FrmYEKMMXZ*>(opened);
  ASSERT_NE(ledger, nullptr);
  EXPECT_EQ(ledger->windowTitle(), QStringLiteral("客户科目明细账"));
  EXPECT_EQ(Shown(ledger->Grid()).size(), 5);
  // Customer 001's subtotal: 1000.00 opening + 500.00 - 800.00 = 700.00 debit.
  EXPECT_EQ(Shown(ledger->Grid()).value(3),
            QStringLiteral("||1122|应收账款|001|宏远商贸||小计：|500.00|800.00|借|700.00"));
  // A second drill finds the open window again.
  EXPECT_EQ(partner::OpenBook(Env(), q, QStringLiteral("XM"), nullptr, [this](QWidget* w) { placed_ << w; }),
            opened);
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerDetailWindowTest, kTestEngines, TestEngineName);

}  // namespace
