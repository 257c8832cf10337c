// What a page asks of the paint engine for its cells: every text drawn once
// and whole, and a clip only for a text wider than its cell (each clip
// rewrites the printed file's graphics state twice).
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include "printctl/FakePrintUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PageRenderer.h"
#include "printctl/PrintJob.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"

namespace {

// Records the texts drawn, where they start, and the clips set.
class RecordingEngine : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& s) override {
    if ((s.state() & (DirtyClipPath | DirtyClipRegion)) && s.clipOperation() != Qt::NoClip) ++clips;
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    texts << item.text();
    starts << painter()->transform().map(at).x();
    baselines << painter()->transform().map(at).y();
    ends << painter()->transform().map(at + QPointF(item.width(), 0)).x();
  }
  Type type() const override { return QPaintEngine::User; }

  QStringList texts;
  QList<double> starts, ends, baselines;  // device pixels
  int clips = 0;
};

class RecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable RecordingEngine engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return 9921;  // A4 at 1200 dpi
      case PdmHeight:
        return 14031;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 1200;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return QPaintDevice::metric(m);
    }
  }
};

// Draws the preview's first page onto the recording device.
class RecordingUi : public FakePrintUi {
 public:
  int OpenPreview(TablePrintControl& ctl) override {
    QPainter p(&device);
    code = ctl.DrawPage(p, 0);
    return 0;
  }
  RecordingDevice device;
  int code = -1;
};

struct CellCase {
  const char* what;
  QString text;
  int align;       // grid code: 1 left, 7 right
  double slackMm;  // the cell's width less the text's
  bool clipped;
};

// The drawn items that make up `text` (a text of Latin and Chinese comes
// as one item per font): first and last index, or -1.
std::pair<int, int> ItemsOf(const RecordingEngine& e, const QString& text) {
  for (int i = 0; i < e.texts.size(); ++i) {
    QString joined;
    for (int j = i; j < e.texts.size() && text.startsWith(joined + e.texts[j]); ++j) {
      joined += e.texts[j];
      if (joined == text) return {i, j};
    }
  }
  return {-1, -1};
}

// Prints a header row and one body row of three columns, the middle one as
// wide as its text plus the slack, and records the first page.
struct Printed {
  Printed(const CellCase& c) {
    const QFont font = PageRenderer::JobFont(QFont("宋体", 9), 1200, false);
    const double textPx = QFontMetricsF(font, &ui.device).horizontalAdvance(c.text);
    const int twips = static_cast<int>((textPx + c.slackMm * 1200 / 25.4) * 1440 / 1200);
    grid.SetFont(QFont("宋体", 9));
    grid.SetColWidth(1, twips);
    grid.SetColAlignment(1, c.align);
    grid.AddRow({"月", "栏目", "方向"});
    grid.AddRow({"03", c.text, "借"});
    ctl.SetUi(&ui);
    ctl.SetbrtpUseSetupDialog(false);
    ctl.SetobjrtpBodyGrid(&grid);
    code = ctl.rtpPrintPreview();
  }
  ~Printed() { ctl.ClosePreview(); }
  MemoryPrintGrid grid{3, 1, 1134, 340};
  RecordingUi ui;
  TablePrintControl ctl;
  int code = -1;
};

TEST(CellClips, OnlyATextWiderThanItsCellIsClippedAndEveryTextIsDrawnWhole) {
  // A millimetre of padding on each side of a cell.
  const QList<CellCase> cases{
      {"fits the padded box", "1,234.56", 7, 3.0, false},
      {"fits the padded box, left", "记-0001", 1, 3.0, false},
      {"wider than the box, narrower than the cell", "12,345,678.90", 7, 1.0, false},
      {"wider than the box, narrower than the cell, left", "现收-0001", 1, 1.0, false},
      {"wider than the cell", "1,234,567,890,123.45", 7, -1.0, true},
      {"a digest wider than the cell", "支付第三季度办公用房租金及物业费", 1, -1.0, true},
  };
  PrintTestEnv env;
  // The clips of a page whose texts all fit: the page's own, if any.
  int pageClips = 0;
  {
    Printed fitting({"one figure", "1", 1, 20.0, false});
    ASSERT_EQ(fitting.code, 0);
    pageClips = fitting.ui.device.engine.clips;
  }
  for (const CellCase& c : cases) {
    Printed p(c);
    ASSERT_EQ(p.code, 0) << c.what;
    ASSERT_EQ(p.ui.code, 0) << c.what;
    const RecordingEngine& e = p.ui.device.engine;
    EXPECT_EQ(e.clips - pageClips, c.clipped ? 1 : 0) << c.what;
    const auto [first, last] = ItemsOf(e, c.text);
    ASSERT_GE(first, 0) << c.what << ": " << e.texts.join('|').toStdString();
    for (const char* other : {"月", "栏目", "方向", "03", "借"})
      EXPECT_EQ(e.texts.count(QString::fromUtf8(other)), 1) << c.what << ": " << other;
    // A text that fits its cell stays inside it, however close to its
    // edges ("03" starts a padding's width into the first cell).
    if (!c.clipped) {
      const PrintJob& job = *p.ctl.Job();
      const double left = e.starts[e.texts.indexOf("03")] - job.dpiX / 25.4 + job.colWidths[0];
      EXPECT_GE(e.starts[first], left) << c.what;
      EXPECT_LE(e.ends[last], left + job.colWidths[1]) << c.what;
    }
  }
}

}  // namespace

namespace {

// Regression: a hidden column (no width) had each row's text, and its
// caption on each page, laid out, drawn and clipped away to nothing: a
// shaped layout and a clip per cell of the codes and names the books keep
// there; on a batch of 100,000 rows that was a third of the print's time.
// Its texts are now left undrawn, and its neighbours print as before.
TEST(CellClips, AHiddenColumnsTextIsNotDrawn) {
  PrintTestEnv env;
  MemoryPrintGrid grid{4, 1, 1134, 340};
  RecordingUi ui;
  TablePrintControl ctl;
  grid.SetFont(QFont("宋体", 9));
  grid.SetColWidth(1, 0);
  grid.SetColWidth(2, 0);
  grid.AddRow({"月", "科目名称", "科目编码", "方向"});
  grid.AddRow({"03", "管理费用", "660201", "借"});
  ctl.SetUi(&ui);
  ctl.SetbrtpUseSetupDialog(false);
  ctl.SetobjrtpBodyGrid(&grid);
  ASSERT_EQ(ctl.rtpPrintPreview(), 0);
  ASSERT_EQ(ui.code, 0);
  const RecordingEngine& e = ui.device.engine;
  const QString drawn = e.texts.join('|');
  EXPECT_FALSE(drawn.contains("管理")) << drawn.toStdString();
  EXPECT_FALSE(drawn.contains("科目")) << drawn.toStdString();
  EXPECT_FALSE(drawn.contains("660201")) << drawn.toStdString();
  for (const char* shown : {"月", "方向", "03", "借"})
    EXPECT_EQ(e.texts.count(QString::fromUtf8(shown)), 1) << shown << ": " << drawn.toStdString();
  // No clip for the hidden cells: only the page's own, as a page of one
  // fitting figure has.
  int pageClips = 0;
  {
    Printed fitting({"one figure", "1", 1, 20.0, false});
    ASSERT_EQ(fitting.code, 0);
    pageClips = fitting.ui.device.engine.clips;
  }
  EXPECT_EQ(e.clips, pageClips);
  ctl.ClosePreview();
}

}  // namespace

namespace {

// The clips of a page of three columns whose header and body rows are
// `rowTwips` high, its captions (of two lines each) drawn into them; the
// texts drawn.
int HeaderPageClips(int rowTwips, QStringList* drawn) {
  MemoryPrintGrid grid{3, 1, 1134, rowTwips};
  RecordingUi ui;
  TablePrintControl ctl;
  grid.SetFont(QFont("宋体", 9));
  grid.AddRow({"会计\n月", "摘\n要", "余额\n方向"});
  grid.AddRow({"03", "销售", "借"});
  ctl.SetUi(&ui);
  ctl.SetbrtpUseSetupDialog(false);
  ctl.SetobjrtpBodyGrid(&grid);
  EXPECT_EQ(ctl.rtpPrintPreview(), 0);
  EXPECT_EQ(ui.code, 0);
  *drawn = ui.device.engine.texts;
  ctl.ClosePreview();
  return ui.device.engine.clips;
}

// A caption taller than its header row is clipped to its box once, by the
// text's own drawing; a clip set around it as well wrote the same box into
// the printed file again, for each caption on each page. (A row lower than
// one line of the heading font is made taller: the captions here are of
// two lines.)
TEST(CellClips, ACaptionTallerThanItsRowIsClippedOnce) {
  PrintTestEnv env;
  QStringList roomy, low;
  // Rows of 15.9 mm, and of 6 mm under two 9-point lines of about 3.7 mm.
  const int fitting = HeaderPageClips(900, &roomy);
  const int overflowing = HeaderPageClips(340, &low);
  EXPECT_EQ(overflowing - fitting, 3);
  EXPECT_EQ(low, roomy);
}

}  // namespace

namespace {

// A caption about as wide as its heading cell prints on one line, at most a
// little smaller, whatever the cell's last pixels: a caption that fitted its
// cell by the sum of its characters' advances, but not as the painter lays
// it out (its bearings), was broken in two in a heading band of one line
// and cut at its top (本年利润科目名称 over its column of a transfer
// definition's print).
TEST(CellClips, ACaptionAboutAsWideAsItsCellPrintsOnOneLine) {
  PrintTestEnv env;
  const QString caption = QStringLiteral("本年利润科目名称");
  const QFont font = PageRenderer::JobFont(QFont("宋体", 9), 1200, true);
  RecordingDevice probe;
  const double advance = QFontMetricsF(font, &probe).horizontalAdvance(caption);
  QStringList broken;
  for (double px = advance - 20; px <= advance + 40; px += 2) {
    MemoryPrintGrid grid{3, 1, 1134, 340};
    RecordingUi ui;
    TablePrintControl ctl;
    grid.SetFont(QFont("宋体", 9));
    grid.SetColWidth(1, static_cast<int>(px * 1440 / 1200));
    grid.AddRow({"月", caption, "方向"});
    grid.AddRow({"03", "本年利润", "借"});
    ctl.SetUi(&ui);
    ctl.SetbrtpUseSetupDialog(false);
    ctl.SetobjrtpBodyGrid(&grid);
    ASSERT_EQ(ctl.rtpPrintPreview(), 0);
    ASSERT_EQ(ui.code, 0);
    const RecordingEngine& e = ui.device.engine;
    const auto [first, last] = ItemsOf(e, caption);
    if (first < 0 || e.baselines[first] != e.baselines[last])
      broken << QStringLiteral("%1 px: %2").arg(px - advance).arg(e.texts.join('|'));
    ctl.ClosePreview();
  }
  EXPECT_TRUE(broken.isEmpty()) << "cell width less the caption's advance: " << broken.join("; ").toStdString();
}

}  // namespace
