// The item columns of the customer and supplier detail ledgers offscreen
// (on the screen and in the print, whose columns are the shown ones): the
// three-column book is of one partner and one account, named above the
// grid, so its rows show no item columns; the salesman book shows the
// salesman by name beside the partner; the other books keep both items.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "PartnerFixture.h"
#include "PartnerWindowText.h"
#include "outside/EngineReporter.h"
#include "outside/ui/ReVivo.h"
#include "partner/ui/FrmYEKMMXZ.h"
#include "partner/ui/FrmYETJKH.h"
#include "partner/ui/PartnerWindows.h"

namespace {

using partner::FrmYEKMMXZ;
using partner::FrmYETJKH;

class PartnerThreeColumnWindowTest : public PartnerFixture {
 protected:
  void TearDown() override {
    for (QWidget* w : placed_)
      if (w) delete w;
    PartnerFixture::TearDown();
  }
  // The detail window of book `code` over January to March (of customer
  // or supplier 002 where the book asks for one).
  FrmYEKMMXZ* Ledger(int code) {
    FrmYETJKH* f = partner::MakeForm(Env(), code, {}, QStringLiteral("WL"), nullptr,
                                     [this](QWidget* w) { placed_ << w; });
    f->SetReporter(&reporter_);
    f->Combyf1->setCurrentIndex(0);
    f->Combyf2->setCurrentIndex(2);
    f->txtItem->setText(QStringLiteral("002"));
    if (!f->Confirm()) return nullptr;
    return qobject_cast<FrmYEKMMXZ*>(f->ResultWindow());
  }
  // Which of the item columns (2 to 5: code and name of two items) show.
  static QList<int> ItemColumnsShown(const FrmYEKMMXZ* w) {
    QList<int> out;
    for (int c = 2; c <= 5; ++c)
      if (w->Grid()->ColWidth(c) > 0) out << c;
    return out;
  }
  RecordingReporter reporter_;
  QList<QPointer<QWidget>> placed_;
};

TEST_P(PartnerThreeColumnWindowTest, EachLedgerShowsTheItemColumnsOfItsKind) {
  const struct {
    int code;
    QList<int> shown;
  } cases[] = {{23, {}}, {33, {}}, {26, {3, 4, 5}}, {36, {3, 4, 5}}, {21, {2, 3, 4, 5}}, {22, {2, 3, 4, 5}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    FrmYEKMMXZ* w = Ledger(c.code);
    ASSERT_NE(w, nullptr) << reporter_.LastText().toStdString();
    EXPECT_EQ(ItemColumnsShown(w), c.shown);
    partnertest::Screenshot(w, QStringLiteral("partner_detail_%1.png").arg(c.code));
    w->close();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerThreeColumnWindowTest, kTestEngines, TestEngineName);

}  // namespace
