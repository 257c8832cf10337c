// The resize layout of the department and project windows: which controls
// each report key places, in which order, and where they land on a window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "bookframe/mdlBmXmResize.h"
#include "bookframe/ui/FormLayout.h"

namespace {

std::string Names(const QList<mdlBmXm::Placement>& ps) {
  QStringList out;
  for (const auto& p : ps) out << p.control;
  return out.join(QLatin1Char(' ')).toStdString();
}

TEST(BmXmResize, EachKeyPlacesItsControlsInOrder) {
  const std::string info = " lblsl lblwb lblMonth";
  const struct {
    const char* key;
    std::string keyControls;
  } cases[] = {
      {"BmKmMxz", "lblKM cboKm lblBm ReVivo1"},
      {"BmSLMxz", "lblKM cboKm lblBm RefGridBm ReVivo1"},
      {"XmMxz", "lblXm lblBm RefGridXm RefGridBm ReVivo1"},
      {"XmBmMxz", "lblKM cboKm ReVivo1 ReVivo2"},
      {"XmFLMxz1", "lblFL lblFLName lblKM cboKm ReVivo1"},
      {"XmKmYE", "lblBm ReVivo1"},  // its department grid stays where the design put it
      {"Other", ""},
  };
  for (const auto& c : cases) {
    const mdlBmXm::ResizePlan plan = mdlBmXm::ResizeForm(QString::fromLatin1(c.key));
    EXPECT_EQ(Names(plan.always), "Picture3 lblHead Picture2");
    const std::string rest = c.keyControls.empty() ? info.substr(1) : c.keyControls + info;
    EXPECT_EQ(Names(plan.withStop), "cmdStop lblMsg " + rest) << c.key;
    EXPECT_EQ(Names(plan.withoutStop), "lblMsg " + rest) << c.key;
    EXPECT_EQ(plan.withStop[1].left, 5.0);
    EXPECT_EQ(plan.withoutStop[0].left, 0.0) << "without a stop button the message starts at the edge";
  }
  // The digest summary stacks the labels it shows upwards from 5.5.
  const struct {
    bool bm, xm;
    std::string labels;
    double kmTop;
  } summary[] = {{true, true, "lblKM lblBm lblXm ReVivo1", 3},
                 {false, true, "lblKM lblXm ReVivo1", 4.25},
                 {true, false, "lblKM lblBm ReVivo1", 4.25},
                 {false, false, "lblKM ReVivo1", 5.5}};
  for (const auto& s : summary) {
    const auto plan = mdlBmXm::ResizeForm(QStringLiteral("ZYHZ"), [&](const QString& c) {
      return (c == QLatin1String("lblBm") && s.bm) || (c == QLatin1String("lblXm") && s.xm);
    });
    EXPECT_EQ(Names(plan.withoutStop), "lblMsg " + s.labels + info);
    EXPECT_EQ(plan.withoutStop[1].top, s.kmTop);
  }
  // The construction reports place their date twice; the later wins.
  const auto report = mdlBmXm::ResizeRptForm(QStringLiteral("ItemZC"));
  EXPECT_EQ(Names(report.always), "Picture3 lblDate Picture2 lblHead ReVivo1 lblDate lblDW cmdStop lblMsg");
  EXPECT_EQ(
      Names(mdlBmXm::ResizeRptForm(QStringLiteral("BMSZ")).always),
      "Picture3 lblDate Picture2 lblHead SSTab1 lblMsg Header(0) MsGrid1(0) Header(1) MsGrid1(1) Header(2) "
      "MsGrid1(2)");
}

// A three-column ledger window as its designer left it: a title area, the
// grid, the status strip, with or without a stop button.
struct LedgerWindow {
  QWidget window;
  QWidget* top = nullptr;
  QWidget* status = nullptr;
  explicit LedgerWindow(bool stop) {
    auto named = [](QWidget* w, const char* name) {
      w->setObjectName(QString::fromLatin1(name));
      return w;
    };
    top = named(new QWidget(&window), "Picture3");
    status = named(new QWidget(&window), "Picture2");
    top->setAutoFillBackground(true);
    status->setAutoFillBackground(true);
    status->setPalette(QPalette(Qt::lightGray));
    auto* head = static_cast<QLabel*>(named(new QLabel(QStringLiteral("部门三栏明细账"), top), "lblHead"));
    head->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold"));
    named(new QLabel(QStringLiteral("科目"), top), "lblKM");
    named(new QComboBox(top), "cboKm");
    named(new QLabel(QStringLiteral("部门"), top), "lblBm");
    named(new QComboBox(top), "RefGridBm");
    named(new QLabel(QStringLiteral("数量单位：吨"), top), "lblsl");
    named(new QLabel(QStringLiteral("币种：美元"), top), "lblwb");
    named(new QLabel(QStringLiteral("2025.01-2025.03"), top), "lblMonth");
    auto* grid = static_cast<QTableWidget*>(named(new QTableWidget(30, 8, &window), "ReVivo1"));
    grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("期初余额")));
    if (stop) named(new QPushButton(QStringLiteral("停止处理"), status), "cmdStop");
    named(new QLabel(QStringLiteral("正在查询..."), status), "lblMsg");
    window.resize(1000, 640);
  }
  QRect At(const char* name) { return window.findChild<QWidget*>(QString::fromLatin1(name))->geometry(); }
};

TEST(BmXmResize, AWindowGetsItsTitleAreaGridAndStatusStrip) {
  LedgerWindow w(true);
  mdlBmXm::ResizeForm(&w.window, QStringLiteral("BmSLMxz"));
  // Units of 20 by 16 pixels: a title area 7 units high, a strip of 1.75.
  EXPECT_EQ(w.At("Picture3"), QRect(0, 0, 1000, 112));
  EXPECT_EQ(w.At("Picture2"), QRect(0, 640 - 28, 1000, 28));
  EXPECT_EQ(w.At("ReVivo1"), QRect(0, 112, 1000, 640 - 112 - 28));
  EXPECT_EQ(w.At("cmdStop").x(), 0);
  EXPECT_EQ(w.At("lblMsg").x(), 100);
  EXPECT_EQ(w.At("lblMonth").right(), 999) << "the notes stand at the right edge";
  EXPECT_EQ(w.At("lblMonth").y(), 88);
  EXPECT_NEAR(w.At("lblHead").center().x(), 500, 1) << "the title is centred";
  w.window.show();
  w.window.grab().save(
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("bmxm_resize.png")));

  // The three-column general ledgers have no stop button: the message moves to the edge.
  LedgerWindow general(false);
  mdlBmXm::ResizeForm(&general.window, QStringLiteral("BmSLMxz"));
  EXPECT_EQ(general.At("lblMsg").x(), 0);
  EXPECT_EQ(general.At("ReVivo1").height(), 640 - 112 - 28);
  // A control missing from both passes is the caller's fault.
  EXPECT_THROW(mdlBmXm::ResizeForm(&general.window, QStringLiteral("XmMxz")), FormLayout::MissingControl);
}

}  // namespace
