// The desktop's labels as a user's pointer and clicks leave them, on a
// desktop: 记账 started from its label posts, and once the posting is done
// the label is painted in the selected colour, the mark of the function last
// started; the pointer passing over the label or the background leaves that
// mark, and passing over another label takes it away. A label the pointer
// rests on is cyan while it rests there.
#include <QCursor>
#include <QLabel>
#include <QScreen>

#include "DesktopWalk.h"
#include "posting/ui/frmpost1.h"
#include "shell/ui/frmBG2000.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kCyan(0, 255, 255);
const QColor kSelected(149, 169, 157);

// Which of the label colours the picture of a label's text shows: the one
// most of its opaque pixels have (the glyphs' inner pixels carry the text
// colour unblended); invalid when none of them does.
QColor TextColour(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  QColor best;
  int most = 0;
  for (const QColor& c : {kWhite, kCyan, kSelected}) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == c.rgba()) ++n;
    if (n > most) {
      most = n;
      best = c;
    }
  }
  return most >= 10 ? best : QColor();
}

std::string Name(const QColor& c) { return c.isValid() ? c.name().toStdString() : "no label colour"; }

// What the label paints now, its state as it stands.
std::string Painted(QLabel* label) { return Name(TextColour(label->grab().toImage())); }

// What the screen shows where the label is.
std::string OnScreen(QLabel* label) {
  const QPoint at = label->mapToGlobal(QPoint(0, 0));
  QScreen* screen = label->screen();
  const QPoint origin = screen->geometry().topLeft();
  return Name(TextColour(
      screen->grabWindow(0, at.x() - origin.x(), at.y() - origin.y(), label->width(), label->height()).toImage()));
}

// Whether the screen shows `colour` where the label is, waiting for it.
bool ScreenShows(QLabel* label, const QColor& colour) {
  return QTest::qWaitFor([&] { return OnScreen(label) == Name(colour); }, kWaitMs);
}

class DesktopLabelsOnDesktopTest : public DesktopWalk {
 protected:
  void SetUp() override {
    pointerWas_ = QCursor::pos();
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    // One audited voucher in April, the first open month, for 记账 to post.
    for (int side = 0; side < 2; ++side)
      set_.acc().Execute(
          QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                         "idoc, cbill, ccheck, cdigest, ccode, md, mc) VALUES (0, 4, '转', 3, 1, ?, ?, 1, "
                         "'制单', '审核', '转入', ?, ?, ?)"),
          {side + 1, QDate(set_.year(), 4, 10), side == 0 ? QStringLiteral("4001") : QStringLiteral("6001"),
           side == 0 ? Money::FromFen(5000) : Money(), side == 0 ? Money() : Money::FromFen(5000)});
  }

  // The display's pointer goes back where it was, away from the windows
  // the tests after this one open.
  void TearDown() override {
    DesktopWalk::TearDown();
    QCursor::setPos(pointerWas_);
  }

  frmBG2000& Desk() const { return *main_->Desktop(); }
  QLabel* First(int i) const { return Desk().lblFirstFunction[i]; }

  // The pointer moved by the display to `at` of `w`, as a user moves the
  // mouse; waits until the program has had the move: `w` is under it.
  static bool PointerTo(QWidget* w, QPoint at = {-1, -1}) {
    if (at == QPoint(-1, -1)) at = w->rect().center();
    QCursor::setPos(w->mapToGlobal(at));
    return QTest::qWaitFor([w] { return w->underMouse(); }, kWaitMs);
  }
  // The pointer on the desktop's centre picture, away from every label.
  bool PointerToBackground() const {
    frmBG2000& d = Desk();
    const QPoint centre(d.imgCtlMain->width() + (d.width() - d.imgCtlMain->width()) / 2, d.height() / 2);
    if (!PointerTo(&d, centre)) return false;
    return QTest::qWaitFor([this] {
      for (QLabel* l : Desk().lblFirstFunction)
        if (l->underMouse()) return false;
      return true;
    }, kWaitMs);
  }

  QPoint pointerWas_;

  int Posted(int period) {
    return set_.acc()
        .Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE iperiod = ? AND ibook = 1"), {period})
        .toInt();
  }
};

TEST_F(DesktopLabelsOnDesktopTest, PostingFromItsLabelLeavesItInTheSelectedColourUntilAnotherIsPointedAt) {
  QLabel* posting = First(3);
  QLabel* books = First(5);
  ASSERT_EQ(posting->text(), QStringLiteral("记账"));
  ASSERT_EQ(books->text(), QStringLiteral("账簿"));
  ASSERT_TRUE(ScreenShows(posting, kWhite)) << OnScreen(posting);

  // Pointed at, it is cyan, and stays so while the pointer rests on it.
  ASSERT_TRUE(PointerTo(posting));
  EXPECT_EQ(Painted(posting), Name(kCyan));
  EXPECT_TRUE(ScreenShows(posting, kCyan)) << OnScreen(posting);

  // Clicked: the wizard, all its months, 下一步 to its report, 记账; its
  // message closed.
  const auto wizard = [] {
    auto* w = ShownWindow<frmpost1>();
    return w && ModalInFront(w) ? w : nullptr;
  };
  ModalSteps steps;
  steps
      .Then("the posting wizard", [&] { return wizard() && wizard()->cmdSelectAll->isEnabled(); },
            [&] {
              platforminput::Click(wizard()->cmdSelectAll);
              platforminput::Click(wizard()->cmdNext);
            })
      .Then("its report", [&] { return wizard() && wizard()->Page == 1 && wizard()->cmdNext->isEnabled(); },
            [&] { platforminput::Click(wizard()->cmdNext); })
      .Then("its 记账",
            [&] { return wizard() && wizard()->Page == 2 && wizard()->cmdNext->text() == QStringLiteral("记账"); },
            [&] { platforminput::Click(wizard()->cmdNext); })
      .Then("the wizard gone", [] { return !ShownWindow<frmpost1>() && !QApplication::activeModalWidget(); });
  steps.Run([&] { platforminput::Click(posting); });
  EXPECT_TRUE(steps.messages.contains(QStringLiteral("记账完毕！"))) << steps.messages.join('/').toStdString();
  EXPECT_EQ(Posted(4), 2);
  ASSERT_TRUE(QTest::qWaitFor([this] { return Desk().isEnabled(); }, kWaitMs)) << "the desktop stays disabled";

  // Done: the selected colour at once, on the screen as the label paints it.
  EXPECT_EQ(Painted(posting), Name(kSelected));
  EXPECT_TRUE(ScreenShows(posting, kSelected)) << OnScreen(posting);
  Shot(QStringLiteral("desktop_after_posting"));
  // The pointer on the background, then on the label again: the mark stays.
  ASSERT_TRUE(PointerToBackground());
  EXPECT_EQ(Painted(posting), Name(kSelected));
  ASSERT_TRUE(PointerTo(posting));
  EXPECT_EQ(Painted(posting), Name(kSelected));
  EXPECT_TRUE(ScreenShows(posting, kSelected)) << OnScreen(posting);
  // Another label pointed at takes the mark away and is cyan itself.
  ASSERT_TRUE(PointerTo(books));
  EXPECT_EQ(Painted(books), Name(kCyan));
  EXPECT_EQ(Painted(posting), Name(kWhite));
  EXPECT_TRUE(ScreenShows(books, kCyan)) << OnScreen(books);
  EXPECT_TRUE(ScreenShows(posting, kWhite)) << OnScreen(posting);
  // Back on the background, the label pointed at last is white again.
  ASSERT_TRUE(PointerToBackground());
  EXPECT_EQ(Painted(books), Name(kWhite));
  EXPECT_TRUE(ScreenShows(books, kWhite)) << OnScreen(books);
  Shot(QStringLiteral("desktop_labels_after_pointer"));
  ExpectExitEndsAll();
}

}  // namespace
}  // namespace desktopwalk
