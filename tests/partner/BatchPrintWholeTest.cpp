// Every batch print of the auxiliary books on a month with figures of a
// billion and a five-digit voucher number: the customer three-column and
// multi-column batches, the department three-column and multi-column
// batches, the project and the individual three-column batches. Each prints
// its first ledger into a PDF, the page is rendered, and no word of it (a
// figure, a voucher number, a heading caption) is crossed by a cell border:
// a cell or a heading box that is too narrow cuts its text at the border,
// while the text layer still holds the whole word.
// The windows' own prints of the same month follow as a second table: the
// balance table, the trial balance, the daily report, the department's
// income analysis, the customer's
// and the person's clearing lists and dunning letters.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <functional>

#include "KeyedFixture.h"
#include "PartnerBatchPrint.h"
#include "dept/ui/frmBmDlPrn.h"
#include "dept/ui/frmBmSzFx.h"
#include "dept/ui/frmBmSLMxzPrn.h"
#include "bookframe/LedgerWindows.h"
#include "individual/ui/frmGrDun.h"
#include "individual/ui/frmGrPrn.h"
#include "individual/ui/frmGrQl.h"
#include "individual/ui/frmGrQlOpen.h"
#include "outside/EngineReporter.h"
#include "partner/ui/FrmZBPrint.h"
#include "partner/ui/frmDwCkd.h"
#include "partner/ui/frmDwCkdCond.h"
#include "partner/ui/frmDwLq.h"
#include "partner/ui/frmDwLqCond.h"
#include "printctl/TablePrintControl.h"
#include "books/ui/YebCondDialog.h"
#include "books/ui/YebWindow.h"
#include "books/ui/frmRbb.h"
#include "books/ui/frmRbbCond.h"
#include "posting/Ssph.h"
#include "posting/ui/frmSSPHb.h"
#include "project/ui/frmXmSLMxzPrn.h"
#include "support/DrawnWhole.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"

namespace {

// 1,234,567,890.12 in fen.
constexpr qint64 kBillion = 123456789012;
const QString kFigure = QStringLiteral("1,234,567,890.12");
const QString kVoucher = QStringLiteral("转-61621");

// One batch kind: how its window prints January's first ledger into `pdf`
// (false when it printed nothing).
struct BatchKind {
  const char* name;
  std::function<bool(LedgerEnv& env, const QString& pdf)> print;
};

bool PrintPartner(LedgerEnv& env, const QString& pdf, bool detail) {
  partner::FrmZBPrint w(env, partner::Side::Customer, detail);
  w.Combkm->setCurrentIndex(w.Combkm->findText(detail ? QStringLiteral("1122") : QStringLiteral("1131"),
                                               Qt::MatchStartsWith));
  w.TxtItem->setText(QStringLiteral("001"));
  w.TxtItem1->setText(QStringLiteral("001"));
  w.Combyf1->setCurrentIndex(0);
  w.Combyf2->setCurrentIndex(0);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  MessageRecorder messages;
  const bool printed = w.RunPrint(false, &ctl) == 1;
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(' ').toStdString();
  return printed;
}

// The three-column batch of department, project or person on `account`.
bool PrintKeyed(dept::KeyedBatchDialog& dlg, const QString& account, const QString& pdf) {
  dlg.cboKm->setCurrentIndex(dlg.cboKm->findText(account, Qt::MatchStartsWith));
  if (dlg.cboKm->currentIndex() <= 0) return false;
  dlg.cboMonthStart->setCurrentIndex(dlg.cboMonthStart->findData(1));
  dlg.cboMonthEnd->setCurrentIndex(dlg.cboMonthEnd->findData(1));
  dlg.optStyle2->setChecked(true);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  MessageRecorder messages;
  const dept::BatchOutcome out = dlg.RunBatch(false, &ctl);
  EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(' ').toStdString();
  return out.end == dept::BatchEnd::Printed;
}

const BatchKind kKinds[] = {
    {"partner", [](LedgerEnv& env, const QString& pdf) { return PrintPartner(env, pdf, true); }},
    {"partner_multi", [](LedgerEnv& env, const QString& pdf) { return PrintPartner(env, pdf, false); }},
    {"dept",
     [](LedgerEnv& env, const QString& pdf) {
       dept::frmBmSLMxzPrn dlg(env);
       return PrintKeyed(dlg, QStringLiteral("660201"), pdf);
     }},
    {"dept_multi",
     [](LedgerEnv& env, const QString& pdf) {
       dept::frmBmDlPrn w(env);
       w.cboKm->setCurrentIndex(w.cboKm->findText(QStringLiteral("6602"), Qt::MatchStartsWith));
       w.cboMonthStart->setCurrentText(env.Periods().MonthText(0));
       w.cboMonthEnd->setCurrentText(env.Periods().MonthText(0));
       w.chkLastPage->setChecked(true);
       w.SetPdfOutput(pdf);
       MessageRecorder messages;
       const bool printed = w.Run(books::PrintMode::Print).printed;
       EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join(' ').toStdString();
       return printed;
     }},
    {"project",
     [](LedgerEnv& env, const QString& pdf) {
       project::frmXmSLMxzPrn dlg(env);
       return PrintKeyed(dlg, QStringLiteral("1604"), pdf);
     }},
    {"individual",
     [](LedgerEnv& env, const QString& pdf) {
       individual::frmGrPrn dlg(env);
       return PrintKeyed(dlg, QStringLiteral("122101"), pdf);
     }},
};

// A window's print that goes into `pdf` through the print control's variable.
void PrintInto(const QString& pdf, const std::function<void()>& print) {
  qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
  print();
  qunsetenv("GL_PRINT_PDF_FILE");
}

// A window's print of January: what it prints into `pdf`, and what its page
// shows at least (words like `figure`, words like `voucher`).
struct WindowPrint {
  const char* name;
  std::function<void(LedgerEnv& env, const QString& pdf)> print;
  QString figure;  // a pattern of a word
  int figures;
  int vouchers;
};

// An individual clearing window of 122101, department 01, person 001,
// opened as its menu item opens it, printed by `print` and closed.
template <class W>
void PrintIndividual(LedgerEnv& env, const QString& name, const std::function<void(W&)>& print) {
  individual::RegisterIndividualClearingWindows([&env] { return &env; }, {});
  struct Registered {
    ~Registered() {
      LedgerWindows::Unregister(QStringLiteral("个人往来清理"));
      LedgerWindows::Unregister(QStringLiteral("个人往来催款单"));
    }
  } registered;
  RecordingReporter reporter;
  const QVariantMap args{{QStringLiteral("SelKmCode"), QStringLiteral("122101")},
                         {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                         {QStringLiteral("SelGrCode"), QStringLiteral("001")}};
  ASSERT_TRUE(LedgerWindows::Open(name, args, reporter)) << reporter.LastText().toStdString();
  std::unique_ptr<W> window;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<W*>(top); w && !w->isHidden()) window.reset(w);
  ASSERT_NE(window, nullptr);
  print(*window);
}

// A figure of a billion or more, as the books print it.
const QString kBillions = QStringLiteral("-?\\d{1,3}(,\\d{3}){3,}\\.\\d{2}");

const WindowPrint kWindowPrints[] = {
    {"balance",
     [](LedgerEnv& env, const QString& pdf) {
       YebWindow w(env);
       w.resize(1400, 700);
       YebCondDialog* cond = w.Conditions();
       cond->cboMonthStart->setCurrentIndex(0);
       cond->cboMonthEnd->setCurrentIndex(0);
       cond->gradeEnd->setValue(2);
       ASSERT_TRUE(cond->Confirm());
       w.SetPdfOutput(pdf);
       w.PrintThisPage(0);
     },
     kBillions, 4, 0},
    {"trial_balance",
     [](LedgerEnv& env, const QString& pdf) {
       SsphInfo info;
       Ssph(env.Conn(), env.KmClasses(), 1, 1, info);
       frmSSPHb w(env, 1);
       w.Fill(info);
       QPushButton* print = nullptr;
       for (QPushButton* b : w.findChildren<QPushButton*>())
         if (b->text() == QStringLiteral("打印")) print = b;
       ASSERT_NE(print, nullptr);
       PrintInto(pdf, [&] { print->click(); });
     },
     kBillions, 2, 0},
    {"daily",
     [](LedgerEnv& env, const QString& pdf) {
       auto cond = std::make_unique<books::frmRbbCond>(env, books::rbb::Kind::Fund);
       cond->txtDate->setText(QStringLiteral("%1.01.10").arg(env.LoginDate().Year));
       cond->txtGradeEnd->setValue(2);
       ASSERT_TRUE(cond->Confirm());
       books::frmRbb w(env, std::move(cond));
       ASSERT_TRUE(w.Build().IsComplete());
       ASSERT_EQ(w.Print(false, pdf), 0);
     },
     kBillions, 2, 0},
    {"partner_clearing",
     [](LedgerEnv& env, const QString& pdf) {
       auto cond = std::make_unique<partner::frmDwLqCond>(env, partner::Side::Customer);
       cond->txtKH->setText(QStringLiteral("001"));
       ASSERT_TRUE(cond->Check());
       const partner::frmDwLqCond::Choice choice = cond->Chosen();
       partner::frmDwLq w(env, std::move(cond), {}, QStringLiteral("XM"));
       w.Take(choice);
       w.RTPrn1().SetPdfOutput(pdf);
       w.rPrint();
     },
     QRegularExpression::escape(kFigure), 1, 0},
    {"partner_letter",
     [](LedgerEnv& env, const QString& pdf) {
       auto form = std::make_unique<partner::frmDwCkdCond>(env, partner::Side::Customer);
       form->Txtkh->setText(QStringLiteral("001"));
       form->TxtJZRQ->clear();
       ASSERT_TRUE(form->Check());
       const partner::frmDwCkdCond::Choice choice = form->Chosen();
       partner::frmDwCkd w(env, std::move(form), QString());
       w.Take(choice);
       w.RTPrn1().SetPdfOutput(pdf);
       w.PrintLetters(false);
     },
     QRegularExpression::escape(kFigure), 1, 0},
    {"dept_income",
     [](LedgerEnv& env, const QString& pdf) {
       frmBmSzFx w(env);
       w.resize(1280, 720);
       ASSERT_TRUE(w.Load({{QStringLiteral("660201")}, {QStringLiteral("01")}, 1, 1},
                          {QStringLiteral("01 行政部")}, env.Periods().MonthText(0)));
       w.RTPrn1().SetPdfOutput(pdf);
       w.rPrint();
     },
     kBillions, 2, 0},
    {"individual_clearing",
     [](LedgerEnv& env, const QString& pdf) {
       PrintIndividual<frmGRWLLQ>(env, QStringLiteral("个人往来清理"), [&pdf](frmGRWLLQ& w) {
         w.RTPrn1().SetPdfOutput(pdf);
         w.rPrint();
       });
     },
     QRegularExpression::escape(kFigure), 1, 0},
    {"individual_letter",
     [](LedgerEnv& env, const QString& pdf) {
       PrintIndividual<frmGRWLDZD>(env, QStringLiteral("个人往来催款单"), [&pdf](frmGRWLDZD& w) {
         w.RTPrn1().SetPdfOutput(pdf);
         w.PrintLetters(false);
       });
     },
     QRegularExpression::escape(kFigure), 1, 0},
};

class BatchPrintWholeTest : public KeyedFixture {
 protected:
  // The first page of `pdf` rendered: no word of it is crossed by a cell
  // border, at least `figures` words match `figure` and `vouchers` are the
  // busy voucher number, and the print is one page, one sheet across.
  static void ExpectPrintedWhole(const QString& pdf, const QString& stem, const QString& figure, int figures,
                                 int vouchers) {
    // Fine enough that a border a fraction of a point into a word shows.
    constexpr int kDpi = 500;
    const QImage page = testpdf::RenderedPage(pdf, 1, kDpi, gridtext::Artifact(stem + QStringLiteral(".png")));
    ASSERT_FALSE(page.isNull()) << "pdftoppm made no page";
    const QRegularExpression figureWord(QLatin1Char('^') + figure + QLatin1Char('$'));
    int figuresSeen = 0, vouchersSeen = 0, words = 0;
    for (const testpdf::DrawnWord& word : testpdf::WordsWithBoxes(pdf)) {
      if (word.page != 1) continue;
      ++words;
      figuresSeen += figureWord.match(word.text).hasMatch() ? 1 : 0;
      vouchersSeen += word.text == kVoucher ? 1 : 0;
      EXPECT_EQ(testpdf::BorderThrough(page, word, kDpi), -1)
          << word.text.toStdString() << " is cut by a cell border, its box x " << word.xMin << ".." << word.xMax
          << " pt";
    }
    EXPECT_GE(figuresSeen, figures) << words << " words";
    EXPECT_GE(vouchersSeen, vouchers);
    EXPECT_EQ(testpdf::PdfPageTexts(pdf).size(), 1);
  }

  void SetUp() override {
    KeyedFixture::SetUp();
    if (IsSkipped()) return;
    set_->withAccount(QStringLiteral("1131"), QStringLiteral("应收票据"), {.className = QStringLiteral("资产")});
    set_->withAccount(QStringLiteral("113101"), QStringLiteral("银行承兑"), {.customer = true});
    set_->withAccount(QStringLiteral("113102"), QStringLiteral("商业承兑"), {.customer = true});
    const QString y = QString::number(set_->year());
    // One line of a billion in each kind's book, a busy year's voucher number.
    KeyedVoucher(1, QStringLiteral("转"), y + QStringLiteral("-01-10"),
                 {{.code = "1122", .debitFen = kBillion, .cus = "001", .digest = "销售"},
                  {.code = "113101", .debitFen = kBillion, .cus = "001", .digest = "收票"},
                  {.code = "660201", .debitFen = kBillion, .dept = "01", .digest = "办公用品"},
                  {.code = "1604", .debitFen = kBillion, .itemClass = "01", .item = "001", .digest = "材料"},
                  {.code = "122101", .debitFen = kBillion, .dept = "01", .person = "001", .digest = "借款"},
                  {.code = "1001", .debitFen = kBillion, .digest = "收现"},
                  {.code = "6001", .creditFen = 6 * kBillion}});
    PostThrough(1, /*partnerAccounts=*/true);
    conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ino_id = 61621 WHERE csign = ? AND iperiod = 1"),
                   {QStringLiteral("转")});
  }
};

TEST_P(BatchPrintWholeTest, FiguresVoucherNumbersAndHeadingsPrintWhole) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  for (const BatchKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    const QString stem = QStringLiteral("batch_whole_%1_%2")
                             .arg(QString::fromLatin1(kind.name), TestEngineName({GetParam(), 0}).c_str());
    const QString pdf = gridtext::Artifact(stem + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    ASSERT_TRUE(kind.print(Env(), pdf)) << "nothing printed";
    // The line's debit and balance at least, and its voucher.
    ExpectPrintedWhole(pdf, stem, QRegularExpression::escape(kFigure), 2, 1);
  }
}

TEST_P(BatchPrintWholeTest, WindowPrintsPrintTheirFiguresWhole) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
  for (const WindowPrint& kind : kWindowPrints) {
    SCOPED_TRACE(kind.name);
    const QString stem = QStringLiteral("window_whole_%1_%2")
                             .arg(QString::fromLatin1(kind.name), TestEngineName({GetParam(), 0}).c_str());
    const QString pdf = gridtext::Artifact(stem + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    MessageRecorder messages;
    kind.print(Env(), pdf);
    if (!QFile::exists(pdf)) {
      ADD_FAILURE() << "nothing printed " << messages.Texts().join(' ').toStdString();
      continue;
    }
    ExpectPrintedWhole(pdf, stem, kind.figure, kind.figures, kind.vouchers);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, BatchPrintWholeTest, kTestEngines, TestEngineName);

}  // namespace
