// The control's properties, margins, paper and the checks every job starts
// with, answered as result codes.
#include <gtest/gtest.h>

#include "printctl/FakePrintUi.h"
#include "printctl/PrintTestEnv.h"
#include "printctl/TablePrintControl.h"

// Jobs in the other tests lean on these values: A4 (9) upright (1), the paged layout (1) and no
// repeated columns (-1).
TEST(TablePrintControl, NewControlHasTheDocumentedDefaults) {
  PrintTestEnv env;
  TablePrintControl c;
  EXPECT_EQ(c.lngrtpPaperSize(), 9);
  EXPECT_EQ(c.lngrtpPaperOrient(), 1);
  EXPECT_EQ(c.lngrtpBorderType(), 1);
  EXPECT_EQ(c.lngrtpStressOrPagedFlag(), 1);
  EXPECT_EQ(c.lngrtpBodyRepeatEnd(), -1);
  EXPECT_EQ(c.lngrtpRowHeight(), 400);
  EXPECT_EQ(c.lngrtpFitRows(), 30);
  EXPECT_EQ(c.lngrtpStartPageNo(), 1);
  EXPECT_TRUE(c.brtpUseSetupDialog());
  EXPECT_EQ(c.strrtpPrinterName(), "PDF");
  EXPECT_EQ(c.rtpGetProofDist(), 1000);
}

// Opposite margins must leave some paper between them: 1050 + 1050 is the full width of 2100 and
// 2000 + 970 the full height of 2970, so both are refused, as is a negative margin.
TEST(TablePrintControl, MarginsAreCheckedAgainstThePaper) {
  PrintTestEnv env;
  TablePrintControl c;  // A4 portrait: 2100 x 2970 (0.1 mm)
  struct Case {
    int l, t, r, b, code;
  };
  for (const Case& k : std::vector<Case>{{0, 0, 0, 0, 0},
                                         {100, 150, 120, 130, 0},
                                         {1050, 0, 1050, 0, RtpCode::kBadMargins},
                                         {0, 2000, 0, 970, RtpCode::kBadMargins},
                                         {-1, 0, 0, 0, RtpCode::kBadMargins}}) {
    // Known margins are set first, so a refused call can be shown to leave the former values in
    // place.
    c.rtpSetMargin(10, 20, 30, 40);
    EXPECT_EQ(c.rtpSetMargin(k.l, k.t, k.r, k.b), k.code) << k.l << "," << k.t;
    int l, t, r, b;
    // The margins read back must be the same whether overlay is on or off.
    for (bool overlay : {false, true}) {
      c.SetbFitPrintFlag(overlay);
      c.rtpGetMargin(&l, &t, &r, &b);
      if (k.code == 0) {
        EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({k.l, k.t, k.r, k.b}));
      } else {
        EXPECT_EQ(std::vector<int>({l, t, r, b}), std::vector<int>({10, 20, 30, 40}));
      }
    }
    // The control is shared by the cases, so the next one has to start with overlay off again.
    c.SetbFitPrintFlag(false);
  }
}

TEST(TablePrintControl, SmallSettersKeepWhatTheyPromise) {
  PrintTestEnv env;
  TablePrintControl c;
  int w = 0, a = 0;
  // Columns run from 0 to 255. Asking for 256 answers -1 for both values, while 255, never set,
  // gives the defaults 50 and 2.
  c.rtpGetFitPrintColumn(256, w, a);
  EXPECT_EQ(w, -1);
  EXPECT_EQ(a, -1);
  // Beyond the last column; the call must be harmless to the columns checked below.
  c.rtpSetFitPrintColumn(300, 10, 1);
  c.rtpSetFitPrintColumn(3, 120, 7);
  c.rtpGetFitPrintColumn(3, w, a);
  EXPECT_EQ(w, 120);
  EXPECT_EQ(a, 7);
  c.rtpGetFitPrintColumn(255, w, a);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(a, 2);
  // The second argument cuts the title to three characters. For the page brow line below it is no
  // length: 1 leaves "XYZ" whole.
  EXPECT_TRUE(c.SetStrWageBarTitle("ABCDEF", 3));
  EXPECT_EQ(c.WageBarTitle(), "ABC");
  EXPECT_TRUE(c.SetstrDTPPageBrow0("XYZ", 1));
  EXPECT_EQ(c.PageBrowLine(0), "XYZ");
  EXPECT_TRUE(c.InitPrnEnv("", ""));
  c.SetstrrtpQueueName(QString(40, 'q'));
  // A queue name is cut to 31 characters.
  EXPECT_EQ(c.QueueName().size(), 31);
  c.SetstrrtpQueueName("");
  // With the queue name emptied again, the document name follows from the type.
  c.SetlngrtpType(2);
  EXPECT_EQ(c.DocName(), "凭证");
}

TEST(TablePrintControl, PageSetupAnswersOrientationAndPaper) {
  PrintTestEnv env;
  FakePrintUi ui;
  TablePrintControl c;
  c.SetUi(&ui);
  int lp1 = 0, lp2 = 0;
  QString name;
  // The answer packs the paper number with the portrait flag: 65536 + 9 = 65545, and landscape
  // gives plain 9. lp1 works both ways: 0 going in asks for no dialog, and coming back it holds
  // the width, with lp2 the height.
  EXPECT_EQ(c.rtpPageSetup(&lp1, &lp2, &name), 65545);  // portrait A4, no dialog
  EXPECT_EQ(lp1, 2100);
  EXPECT_EQ(lp2, 2970);
  EXPECT_EQ(name, "A4");

  ui.usePageChoice = true;
  ui.pageChoice = PageSettings{9, 0, 0, 0};
  ui.useMarginChoice = true;
  ui.marginChoice = MarginSet{1500, 1000, 1500, 1000};
  // lp1 holds 2100 from the call before; it is set to 1 to ask for the dialog explicitly.
  lp1 = 1;
  EXPECT_EQ(c.rtpPageSetup(&lp1, &lp2, &name), 9);  // landscape A4
  EXPECT_EQ(lp1, 2970);
  EXPECT_EQ(lp2, 2100);
  int l, t, r, b;
  c.rtpGetMargin(&l, &t, &r, &b);
  // The dialog's margins are in 0.01 mm and the control's in 0.1 mm, so 1500 becomes 150.
  EXPECT_EQ(l, 150);

  ui.pageSetupAnswer = 0;
  // lp1 is still 2970, not 0, so the dialog is asked again. Cancelling it must leave both margins
  // and orientation as they were.
  EXPECT_EQ(c.rtpPageSetup(&lp1, &lp2, &name), RtpCode::kPageSetupCancelled);
  c.rtpGetMargin(&l, &t, &r, &b);
  EXPECT_EQ(l, 150);
  EXPECT_EQ(c.Page().orientation, 0);

  // A self-defined paper in landscape: the size dialog's 2000 x 1000 is the
  // landscape page, stored in portrait terms.
  ui.pageSetupAnswer = 1;
  // The choice names paper 256 without a size; the size comes from the separate paper dialog, set
  // up below through paperW and paperH.
  ui.pageChoice = PageSettings{256, 0, 0, 0};
  c.rtpSetSelfDefPaper(1000, 2000);
  ui.paperW = 2000;
  ui.paperH = 1000;
  lp1 = lp2 = 1;
  EXPECT_EQ(c.rtpPageSetup(&lp1, &lp2, &name), 256);
  EXPECT_EQ(lp1, 2000);
  EXPECT_EQ(lp2, 1000);
}

// Page setup round trip: a self-defined paper the dialog answers (size in
// portrait terms) stays self-defined with its size and the user's margins,
// reported as 256 with the portrait flag.
TEST(TablePrintControl, SelfDefinedPaperFromPageSetupKeepsSizeAndMargins) {
  PrintTestEnv env;
  FakePrintUi ui;
  TablePrintControl c;
  c.SetUi(&ui);
  ui.usePageChoice = true;
  ui.pageChoice = PageSettings{256, 1, 1500, 2500};
  ui.useMarginChoice = true;
  ui.marginChoice = MarginSet{1200, 800, 1100, 900};
  int lp1 = 1, lp2 = 0;
  QString name;
  // The size travels with the choice here, and the flag is added to the paper number: 65536 + 256.
  EXPECT_EQ(c.rtpPageSetup(&lp1, &lp2, &name), 65536 + 256);
  EXPECT_EQ(lp1, 1500);
  EXPECT_EQ(lp2, 2500);
  EXPECT_EQ(name, "[自定义]1500x2500(0.100mm)");
  EXPECT_EQ(c.Page().paperSize, 256);
  int l, t, r, b;
  c.rtpGetMargin(&l, &t, &r, &b);
  EXPECT_EQ(l, 120);
  EXPECT_EQ(t, 80);
  EXPECT_EQ(r, 110);
  EXPECT_EQ(b, 90);
  // Asked again without a dialog: the same paper.
  lp1 = 0;
  EXPECT_EQ(c.rtpPageSetup(&lp1, &lp2, &name), 65536 + 256);
  EXPECT_EQ(lp1, 1500);
}

// Paper 0 is replaced by A4 and the preview goes ahead, whereas a negative paper number is refused
// with 21 in the job checks.
TEST(TablePrintControl, UnknownPaperFallsBackToAUsablePaper) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = JournalGrid(3);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetobjrtpBodyGrid(grid.get());
  c.SetlngrtpPaperSize(0);  // no such paper
  EXPECT_EQ(c.rtpPrintPreview(), 0);
  EXPECT_EQ(c.Page().paperSize, 9);
  EXPECT_EQ(c.Page().width, 2100);
  c.ClosePreview();
}

// The grid pointer is passed by reference, so a case can swap the standard grid for another or set
// it to null, as well as change the control.
struct JobCase {
  const char* name;
  std::function<void(TablePrintControl&, MemoryPrintGrid*&)> setup;
  int code;
};

class JobChecks : public ::testing::TestWithParam<JobCase> {};

// Printing and preview must answer the same code for the same settings, and a preview window may
// open only when that code is 0.
TEST_P(JobChecks, PrintingAndPreviewAnswerTheFirstFailingCheck) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = JournalGrid(5);
  MemoryPrintGrid* g = grid.get();
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetbrtpUseSetupDialog(false);
  c.SetPdfOutput(env.Path("job.pdf"));
  // Has to run before the grid is set on the control, because it may change g.
  GetParam().setup(c, g);
  c.SetobjrtpBodyGrid(g);
  EXPECT_EQ(c.rtpPrinting(), GetParam().code);
  EXPECT_EQ(c.rtpPrintPreview(), GetParam().code);
  EXPECT_EQ(ui.previews, GetParam().code == 0 ? 1 : 0);
}

namespace {
// These grids live at namespace scope because a case only hands out a pointer to them, which must
// stay valid after its setup function has returned.
MemoryPrintGrid headerOnly(5, 1);
MemoryPrintGrid noFixedRows(3, 0);
}  // namespace

// A case changes just what its refusal needs against the plain report that prints, so the code
// points to one setting. Refused settings answer positive codes, the missing template file a
// negative one. The lambda at the end turns the name into part of the test's name, so it may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobChecks,
    ::testing::Values(JobCase{"plain_report_prints", [](auto&, auto&) {}, 0},
                      JobCase{"type_outside_range", [](auto& c, auto&) { c.SetlngrtpType(9); }, 15},
                      JobCase{"negative_paper", [](auto& c, auto&) { c.SetlngrtpPaperSize(-1); }, 21},
                      JobCase{"bad_orientation", [](auto& c, auto&) { c.SetlngrtpPaperOrient(2); }, 22},
                      JobCase{"bad_border", [](auto& c, auto&) { c.SetlngrtpBorderType(3); }, 23},
                      JobCase{"negative_rows", [](auto& c, auto&) { c.SetlngrtpBodyRows(-1); }, 24},
                      JobCase{"bad_paged_flag", [](auto& c, auto&) { c.SetlngrtpStressOrPagedFlag(2); }, 25},
                      JobCase{"negative_repeat_begin", [](auto& c, auto&) { c.SetlngrtpBodyRepeatBegin(-1); },
                              26},
                      JobCase{"repeat_end_missing",
                              [](auto& c, auto&) {
                                // Column 1 begins the block but the end is still -1, before the
                                // beginning. With begin at its default, an end of -1 simply means
                                // no block.
                                c.SetlngrtpBodyRepeatBegin(1);
                                c.SetlngrtpBodyRepeatEnd(-1);
                              },
                              27},
                      JobCase{"grid_without_data_rows",
                              [](auto&, auto& g) {
                                // The grid's one row is its fixed row, which leaves no data rows.
                                headerOnly.AddRow({"a"});
                                g = &headerOnly;
                              },
                              67},
                      JobCase{"grid_without_header",
                              [](auto&, auto& g) {
                                // This grid was made with no fixed rows, so its row counts as data
                                // and there is no header.
                                noFixedRows.AddRow({"a"});
                                g = &noFixedRows;
                              },
                              70},
                      JobCase{"plain_report_without_grid", [](auto&, auto& g) { g = nullptr; }, 68},
                      JobCase{"voucher_without_form", [](auto& c, auto&) { c.SetlngrtpType(2); }, 37},
                      JobCase{"wage_bars_without_header", [](auto& c, auto&) { c.SetlngrtpType(5); }, 60},
                      JobCase{"title_template_missing",
                              [](auto& c, auto&) {
                                c.SetlngrtpType(1);
                                c.SetstrrtpTitleTempletFile("/nonexistent/t.rep");
                              },
                              -101},
                      JobCase{"overlay_cannot_compress",
                              [](auto& c, auto&) {
                                c.SetbFitPrintFlag(true);
                                c.SetlngrtpStressOrPagedFlag(0);
                              },
                              49}),
    [](const auto& info) { return std::string(info.param.name); });

// brtpUseSetupDialog keeps its default of true here, so rtpPrinting asks the dialog first. 90 rows
// at 30 a page make three pages, and a range that starts at page 5 lies past the last one.
TEST(TablePrintControl, PrintDialogDecidesRangeAndCancel) {
  PrintTestEnv env;
  FakePrintUi ui;
  auto grid = JournalGrid(90);
  TablePrintControl c;
  c.SetUi(&ui);
  c.SetPdfOutput(env.Path("range.pdf"));
  c.SetlngrtpBodyRows(30);
  c.SetobjrtpBodyGrid(grid.get());
  ui.printAnswer = 0;
  EXPECT_EQ(c.rtpPrinting(), RtpCode::kPrintDialogCancelled);
  ui.printAnswer = 1;
  ui.usePrintChoice = true;
  // The control's own page is put into the answer so that the dialog changes nothing but the
  // range.
  ui.printChoice.page = c.Page();
  ui.printChoice.rangeChosen = true;
  ui.printChoice.fromPage = 5;
  ui.printChoice.toPage = 7;
  EXPECT_EQ(c.rtpPrinting(), RtpCode::kFirstPageBeyondLast);
  // rtpAdvanceSetup reports the cancelled dialog and keeps brtpUseSetupDialog.
  c.SetbrtpUseSetupDialog(false);
  ui.printAnswer = 0;
  // The dialog is asked although brtpUseSetupDialog is false; the setting must still be false
  // afterwards.
  EXPECT_EQ(c.rtpAdvanceSetup(), RtpCode::kPrintDialogCancelled);
  EXPECT_FALSE(c.brtpUseSetupDialog());
}
