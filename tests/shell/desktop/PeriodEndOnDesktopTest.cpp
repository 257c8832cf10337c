// The month end on a desktop, as an accountant runs it: the transfer
// definitions, the transfer generation with the vouchers it hands to the
// voucher window, the reconciliation, the closing wizard with its report
// and its undo, and the book cleanup. Every window of these is modal: a walk
// waits for it to be in front with the keys, acts as a user does and checks
// what is stored afterwards, and that no function stays held.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>

#include "DesktopWalk.h"
#include "outside/LoginSession.h"
#include "periodend/TransferDefStore.h"
#include "periodend/ui/frmJZGuide.h"
#include "periodend/ui/frmSSPH.h"
#include "periodend/ui/frmSYJZdy.h"
#include "periodend/ui/frmZZSC.h"
#include "printctl/ui/CPreview.h"
#include "support/MessageRecorder.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

// The modal window in front with the keys when it is of class `cls` (or
// titled so), else null.
QWidget* ModalOf(const char* cls) {
  QWidget* m = QApplication::activeModalWidget();
  if (!m || !ModalInFront(m)) return nullptr;
  return m->inherits(cls) || m->windowTitle().trimmed() == QString::fromUtf8(cls) ? m : nullptr;
}

// A toolbar command or button of the modal window, by its caption.
void Press(QWidget* w, const QString& caption) {
  if (QAbstractButton* b = ButtonOf(w, caption)) {
    platforminput::Click(b);
    return;
  }
  for (QAction* a : w->findChildren<QAction*>())
    if (a->text() == caption && a->isEnabled() && a->isVisible()) {
      a->trigger();
      return;
    }
  QStringList buttons;
  for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
    buttons << b->text() + (b->isVisible() ? QString() : QStringLiteral(" hidden")) +
                   (b->isEnabled() ? QString() : QStringLiteral(" disabled"));
  ADD_FAILURE() << "no " << caption.toStdString() << " in " << w->windowTitle().toStdString() << ", only "
                << buttons.join(QLatin1Char('/')).toStdString();
}

// The voucher window the generation hands its vouchers to.
QWidget* VoucherWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->inherits("frmPz") && w->isVisible() && OnScreenWithTheKeys(w)) return w;
  return nullptr;
}

class PeriodEndWalk : public DesktopWalk {
 protected:
  // March is the month at work: the walk's set posts its sales, costs, a
  // foreign-currency receipt and the expenses there, and leaves it open.
  void SetUp() override {
    DesktopWalk::SetUp();
    if (HasFatalFailure()) return;
    set_.withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), {.className = QStringLiteral("资产")})
        .withAccount(QStringLiteral("4103"), QStringLiteral("本年利润"),
                     {.className = QStringLiteral("权益"), .direction = QStringLiteral("贷")})
        .withAccount(QStringLiteral("6401"), QStringLiteral("主营业务成本"), {.className = QStringLiteral("损益")})
        .withAccount(QStringLiteral("6603"), QStringLiteral("财务费用"), {.className = QStringLiteral("损益")});
    acc().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0 WHERE iperiod = 3"));
    // Sales 10000 into the bank, their cost 6000 out of the stock, and
    // 1000 dollars at 7.1 into the dollar account.
    Voucher(3, 101, {{"100201", 10000, 0}, {"6001", 0, 10000}});
    Voucher(3, 102, {{"6401", 6000, 0}, {"1405", 0, 6000}});
    Voucher(3, 103, {{"100202", 7100, 0, 1000}, {"4001", 0, 7100}});
    PostMonth(3);
    if (HasFatalFailure()) return;
    StartMain();
  }

  DbConnection& acc() { return set_.acc(); }

  struct Line {
    const char* code;
    qint64 debit;
    qint64 credit;
    qint64 foreign = 0;
    qint64 quantity = 0;
  };
  // An audited voucher of 转 number `no` in `period`, left for posting.
  void Voucher(int period, int no, const std::vector<Line>& lines) {
    int row = 0;
    for (const Line& l : lines) {
      ++row;
      acc().Execute(
          QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                         "cbill, ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, nfrat, cexch_name) VALUES (0, ?, "
                         "'转', 3, ?, ?, ?, 1, '制单', '审核', '业务', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {period, no, row, QDate(set_.year(), period, 15), QString::fromUtf8(l.code), Money::FromYuan(l.debit),
           Money::FromYuan(l.credit), Money::FromYuan(l.debit ? l.foreign : 0),
           Money::FromYuan(l.credit ? l.foreign : 0), double(l.debit ? l.quantity : 0),
           double(l.credit ? l.quantity : 0), l.foreign ? QVariant(7.1) : QVariant(0.0),
           l.foreign ? QVariant(QStringLiteral("美元")) : QVariant()});
    }
  }

  // Runs the menu item `bar` (whose window the steps walk) with `steps`.
  void Walk(const QString& bar, ModalSteps& steps) {
    QAction* action = main_->Bar(bar);
    ASSERT_NE(action, nullptr) << bar.toStdString();
    steps.Run([action] { action->trigger(); });
  }

  // After a walk: the main window in front again and nothing held.
  void ExpectBackAtTheDesktop() {
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget() == nullptr; }, kWaitMs));
    EXPECT_EQ(programlogin::HeldTasks(set_), QStringList());
  }

  bool Closed(int month) {
    return acc().Scalar(QStringLiteral("SELECT bflag FROM GL_mend WHERE iperiod = ?"), {month}).toInt() == 1;
  }

  // Adds the step of a window of class `cls` over the walk's: its title into
  // `title`, its picture as `shot`, then its `leave` pressed.
  ModalSteps& ThenLeave(ModalSteps& steps, const char* cls, const char* leave, const QString& shot, QString& title) {
    return steps.Then(std::string("the window ") + cls + " in front", [cls] { return ModalOf(cls) != nullptr; },
                      [this, cls, leave, shot, &title] {
                        QWidget* m = ModalOf(cls);
                        title = m->windowTitle();
                        Shot(shot);
                        Press(m, QString::fromUtf8(leave));
                      });
  }
  // Adds the step of the password box: the supervisor's password typed, Enter.
  ModalSteps& ThenPassword(ModalSteps& steps) {
    return steps.Then("the password asked", [] { return ModalOf("frmPass") != nullptr; }, [this] { TypePassword(); });
  }
  // Logs the supervisor in on another station.
  void LogInElsewhere(LoginSession& other) {
    int result = 0;
    const QString user = set_.supervisor().id;
    other.Login(QStringLiteral("GL"), user, set_.portalToken(user), set_.accId(), QString::number(set_.year()),
                QDate(set_.year(), 3, 20).toString(Qt::ISODate), "", result);
    ASSERT_EQ(result, -1) << other.ErrDescription().toStdString();
  }

  // Adds the steps of 转账生成 up to its 确定: the kind chosen (a click on
  // its caption: the option is wider than what takes a click), its rows
  // listed, every row marked (where rows are marked).
  static ModalSteps& ThenGenerateKind(ModalSteps& steps, frmZZSC::Kind kind) {
    const auto window = [] { return static_cast<frmZZSC*>(ModalOf("frmZZSC")); };
    return steps
        .Then("the transfer generation in front", [window] { return window() != nullptr; },
              [window, kind] {
                QRadioButton* option = window()->KindOption(kind);
                platforminput::Click(option, QPoint(8, option->height() / 2));
              })
        .Then("the kind's rows listed",
              [window, kind] { return window() && window()->ChosenKind() == kind && window()->scGrid()->rowCount() > 0; },
              [window] {
                // The kinds over a range of months carry every row: no 全选.
                if (ButtonOf(window(), QStringLiteral("全选"))) Press(window(), QStringLiteral("全选"));
                Press(window(), QStringLiteral("确定"));
              });
  }
  // Adds the steps of the voucher window the generation hands its voucher
  // to: saved once it is on the screen (stored when March holds a line on
  // `code`), 退出, and the generation left with 取消.
  ModalSteps& ThenSaveVoucher(ModalSteps& steps, const QString& shot, const QString& code) {
    return steps
        .Then("the voucher window with the generated voucher", [] { return VoucherWindow() != nullptr; },
              [this, shot] {
                Shot(shot);
                Press(VoucherWindow(), QStringLiteral("保存"));
              })
        .Then("the voucher stored",
              [this, code] {
                return acc().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod = 3 AND ccode = ?"), {code});
              },
              [] { Press(VoucherWindow(), QStringLiteral("退出")); })
        .Then("the transfer generation in front again", [] { return ModalOf("frmZZSC") != nullptr; },
              [] { Press(ModalOf("frmZZSC"), QStringLiteral("取消")); });
  }
  // Adds the step of a generation's trial table of class `cls`: its title
  // and rows (cells apart by "|") kept, its picture, then its 确定.
  ModalSteps& ThenTrialTable(ModalSteps& steps, const char* cls, const QString& shot, QString& title,
                             QStringList& rows) {
    return steps.Then(std::string("the trial table ") + cls + " in front", [cls] { return ModalOf(cls) != nullptr; },
                      [this, cls, shot, &title, &rows] {
                        QWidget* m = ModalOf(cls);
                        title = m->windowTitle();
                        if (QAbstractItemView* g = GridOf(m))
                          for (int r = 0; r < g->model()->rowCount(); ++r) {
                            QStringList cells;
                            for (int c = 0; c < g->model()->columnCount(); ++c)
                              cells << g->model()->index(r, c).data().toString().trimmed();
                            rows << cells.join(QLatin1Char('|'));
                          }
                        Shot(shot);
                        Press(m, QStringLiteral("确定"));
                      });
  }
  // March's lines left for posting: "code debit credit department".
  QStringList UnpostedLines() {
    QStringList out;
    auto rs = acc().OpenRecordset(
        QStringLiteral("SELECT ccode, md, mc, cdept_id FROM GL_accvouch WHERE iperiod = 3 AND ibook = 0 ORDER BY inid"));
    for (; !rs->Eof(); rs->MoveNext())
      out << (QStringList{rs->Fields(0).toString(), Money::FromDb(rs->Fields(1)).Format(2),
                          Money::FromDb(rs->Fields(2)).Format(2), rs->Fields(3).toString()})
                 .join(QLatin1Char(' '))
                 .trimmed();
    return out;
  }

  // The supervisor's password typed into the password box in front, and Enter.
  void TypePassword() {
    QWidget* m = QApplication::activeModalWidget();
    auto* box = m->findChild<QLineEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(box, nullptr) << "no password box in " << m->windowTitle().toStdString();
    box->setFocus();
    platforminput::Type(m, set_.supervisor().password);
    EXPECT_EQ(box->text(), set_.supervisor().password) << "the password went elsewhere";
    // Enter: 确认 is the box's default button.
    if (QApplication::activeModalWidget() == m) platforminput::Key(m, Qt::Key_Return);
  }

  QString Pdf(const QString& name) const {
    return QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(name + QStringLiteral(".pdf"));
  }
};

// ---- every window of the month end ------------------------------------------

struct MonthEndWindow {
  const char* bar;
  const char* title;  // the window's caption, trimmed
  const char* close;  // the command that leaves it unchanged
  bool holds;         // whether it holds its function while it is open
};

class MonthEndWindows : public PeriodEndWalk, public ::testing::WithParamInterface<MonthEndWindow> {};

TEST_P(MonthEndWindows, OpensFromItsMenuInFrontAndGivesItsFunctionBackOnClose) {
  const MonthEndWindow& d = GetParam();
  QString seenTitle;
  ModalSteps steps;
  steps.Then(std::string("the window ") + d.title + " in front",
             [&] {
               QWidget* m = QApplication::activeModalWidget();
               return m && ModalInFront(m) && !qobject_cast<QMessageBox*>(m);
             },
             [&] {
               QWidget* m = QApplication::activeModalWidget();
               seenTitle = m->windowTitle().trimmed();
               EXPECT_EQ(programlogin::HeldTasks(set_).isEmpty(), !d.holds) << programlogin::HeldTasks(set_)
                                                                                  .join(QLatin1Char(','))
                                                                                  .toStdString();
               Shot(QStringLiteral("window_%1").arg(seenTitle));
               Press(m, QString::fromUtf8(d.close));
             });
  Walk(QString::fromLatin1(d.bar), steps);
  EXPECT_EQ(seenTitle, QString::fromUtf8(d.title));
  EXPECT_EQ(steps.messages, QStringList());
  ExpectBackAtTheDesktop();
}

// The generation takes each kind's function per run, not while it is open.
INSTANTIATE_TEST_SUITE_P(
    Desktop, MonthEndWindows,
    ::testing::Values(MonthEndWindow{"barZDYJZ", "自动转账设置", "退出", true},
                      MonthEndWindow{"barDYJZ1", "对应结转设置", "退出", true},
                      MonthEndWindow{"barXSCBJZ", "销售成本结转设置", "取消", true},
                      MonthEndWindow{"barSJXSCBJZ", "售价(计划价)销售成本结转", "放弃", true},
                      MonthEndWindow{"barHLSY", "汇兑损益结转设置", "取消", true},
                      MonthEndWindow{"barQJSJ", "期间损益结转设置", "取消", true},
                      MonthEndWindow{"barZZSC", "转账生成", "取消", false},
                      MonthEndWindow{"barDUIZ", "对账", "退出", true},
                      MonthEndWindow{"barJIEZ", "结账", "取消", true}),
    [](const ::testing::TestParamInfo<MonthEndWindow>& i) { return std::string(i.param.bar); });

// ---- profit and loss: definition, print, generation -----------------------

TEST_F(PeriodEndWalk, TheProfitAndLossTransferIsDefinedPrintedAndGeneratedFromTheMonthsBalances) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  const QString pdf = Pdf(QStringLiteral("profit_loss_definition"));
  int rows = 0;
  {
    const PrintsOverMain prints(main_.get(), pdf);
    QStringList printers;
    ModalSteps steps;
    steps.Then("the profit-and-loss definition in front", [] { return ModalOf("frmSYJZdy") != nullptr; },
               [] {
                 QWidget* m = ModalOf("frmSYJZdy");
                 // A transfer voucher, not the first type (收款凭证: a bank line on its debit).
                 Pick(m->findChild<QComboBox*>(), QStringLiteral("转"));
                 auto* box = m->findChild<QLineEdit*>(QStringLiteral("txtLrKm"));
                 box->setFocus();
                 platforminput::Type(m, QStringLiteral("4103"));
                 platforminput::Key(m, Qt::Key_Tab);
               })
        .Then("every profit-and-loss row carried to 4103",
              [&rows] {
                QWidget* m = ModalOf("frmSYJZdy");
                auto* grid = m ? GridOf(m) : nullptr;
                if (!grid) return false;
                for (int r = 0; r < grid->model()->rowCount(); ++r)
                  if (grid->model()->index(r, 4).data().toString() != QLatin1String("4103")) return false;
                rows = grid->model()->rowCount();
                return true;
              },
              [this] {
                Shot(QStringLiteral("profit_loss_definition"));
                Press(ModalOf("frmSYJZdy"), QStringLiteral("打印"));
              })
        .ThenPrinterDialog(frmSYJZdy::staticMetaObject, printers)
        .Then("the PDF written and the definition in front again",
              [&] { return QFile::exists(pdf) && ModalOf("frmSYJZdy"); },
              [] { Press(ModalOf("frmSYJZdy"), QStringLiteral("确定")); });
    Walk(QStringLiteral("barQJSJ"), steps);
    EXPECT_EQ(steps.messages, QStringList());
  }
  ExpectBackAtTheDesktop();
  // Stored: every profit-and-loss account against 4103.
  EXPECT_GT(rows, 0);
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE iType = ? AND inid = 2 AND "
                                        "cCode = '4103'"),
                         {int(TransferDef::kProfitLoss)})
                .toInt(),
            rows);
  testpdf::Picture(pdf);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("期间损益结转设置"), QStringLiteral("6001"),
                                         QStringLiteral("6401"), QStringLiteral("4103")}),
            QStringList());

  // The generation carries each profit-and-loss account's March balance to
  // 4103; the voucher is saved from the voucher window it comes up in.
  ModalSteps gen;
  gen.seen = [this] {
    Shot(QStringLiteral("generation_waited"));
    auto* w = static_cast<frmZZSC*>(ModalOf("frmZZSC"));
    return FrontOfTheProgram() +
           (w ? " kind " + std::to_string(w->ChosenKind()) + " rows " + std::to_string(w->scGrid()->rowCount())
              : std::string());
  };
  ThenGenerateKind(gen, frmZZSC::kProfitLoss);
  ThenSaveVoucher(gen, QStringLiteral("profit_loss_voucher"), QStringLiteral("4103"));
  Walk(QStringLiteral("barZZSC"), gen);
  EXPECT_EQ(gen.messages, QStringList());
  ExpectBackAtTheDesktop();
  // March's closing balances: revenue 10000 credit, cost 6000 debit, office
  // costs 3 x 45 debit on department 01; the rest to the year's profit.
  EXPECT_EQ(UnpostedLines(), (QStringList{QStringLiteral("4103 0.00 3865.00"), QStringLiteral("6001 10000.00 0.00"),
                                         QStringLiteral("6401 0.00 6000.00"),
                                         QStringLiteral("660201 0.00 135.00 01")}));
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT COUNT(DISTINCT ino_id) FROM GL_accvouch WHERE iperiod = 3 AND "
                                        "ibook = 0 AND csign = '转'")).toInt(),
            1);
}


// ---- reconciliation ---------------------------------------------------------

// A month whose account balances no longer agree with its vouchers.
void Unbalance(DbConnection& acc, int month) {
  acc.Execute(QStringLiteral("UPDATE GL_accsum SET md = md + ?, me = me + ? WHERE ccode = '1122' AND iperiod = ?"),
              {Money::FromYuan(1), Money::FromYuan(1), month});
}

TEST_F(PeriodEndWalk, ReconciliationFindsTheBalancedMonthRightAndTheDamagedOneWrong) {
  Unbalance(acc(), 2);
  QString result2, result3, errorsTitle, trialTitle;
  ModalSteps steps;
  const auto window = [] { return ModalOf("frmSSPH"); };
  const auto grid = [window] { return window() ? window()->findChild<QTableWidget*>() : nullptr; };
  // A month's row chosen, then 选择对账期间.
  const auto markMonth = [grid, window](int month) {
    grid()->setCurrentCell(month - 1, 0);
    Press(window(), QStringLiteral("选择对账期间"));
  };
  steps.Then("the reconciliation in front", [window] { return window() != nullptr; },
             [markMonth] {
               markMonth(2);
               markMonth(3);
             })
      .Then("February and March marked",
            [grid] {
              QTableWidget* g = grid();
              return g && g->item(1, 4)->text() == QLatin1String("Y") && g->item(2, 4)->text() == QLatin1String("Y");
            },
            [window] { Press(window(), QStringLiteral("对账")); })
      .Then("both months checked",
            [grid] {
              QTableWidget* g = grid();
              return g && g->isEnabled() && !g->item(1, 2)->text().isEmpty() && !g->item(2, 2)->text().isEmpty();
            },
            [&, grid, window] {
              result2 = grid()->item(1, 2)->text();
              result3 = grid()->item(2, 2)->text();
              Shot(QStringLiteral("reconciliation_checked"));
              Press(window(), QStringLiteral("显示对账错误"));
            });
  ThenLeave(steps, "frmDZErrMsg", "退出", QStringLiteral("reconciliation_errors"), errorsTitle)
      .Then("the reconciliation in front again", [window] { return window() != nullptr; },
            [grid, window] {
              grid()->setCurrentCell(2, 0);
              Press(window(), QStringLiteral("试算平衡"));
            });
  ThenLeave(steps, "frmSSPHb", "确认", QStringLiteral("reconciliation_trial"), trialTitle)
      .Then("the reconciliation in front at the end", [window] { return window() != nullptr; },
            [window] { Press(window(), QStringLiteral("退出")); });
  Walk(QStringLiteral("barDUIZ"), steps);
  ExpectBackAtTheDesktop();
  EXPECT_EQ(result2, QStringLiteral("错误"));
  EXPECT_EQ(result3, QStringLiteral("正确"));
  EXPECT_EQ(errorsTitle, QStringLiteral("对账错误信息表"));
  EXPECT_TRUE(trialTitle.contains(QStringLiteral("试算平衡"))) << trialTitle.toStdString();
  EXPECT_EQ(steps.messages, QStringList());
  // What each month's check stored.
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT bpri_check FROM GL_mend WHERE iperiod = 2")).toInt(), 0);
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT bpri_check FROM GL_mend WHERE iperiod = 3")).toInt(), 1);
}

// ---- closing ------------------------------------------------------------------

// The closing wizard walked through its pages up to the last: the month
// chosen, the check run, the report read (and printed into `pdf` when
// given); what the last page says.
struct Closing {
  QString lastPage;
  QStringList report;
  int page = -1;
};

class ClosingWalk : public PeriodEndWalk {
 protected:
  frmJZGuide* Wizard() { return static_cast<frmJZGuide*>(ModalOf("frmJZGuide")); }
  // Adds the pages from the first to the last, with the report printed
  // into `pdf` when given; the last page's text into `seen`.
  void ThroughThePages(ModalSteps& steps, Closing& seen, const QString& pdf, QStringList& printers) {
    steps.Then("the closing wizard in front", [this] { return Wizard() != nullptr; },
               [this] { Press(Wizard(), QStringLiteral("下一步")); })
        .Then("the check page", [this] { return Wizard() && Wizard()->Page() == 1; },
              [this] { Press(Wizard(), QStringLiteral("对账")); })
        .Then("the check done",
              [this] { return Wizard() && ButtonOf(Wizard(), QStringLiteral("下一步")) != nullptr; },
              [this] {
                Shot(QStringLiteral("closing_checked"));
                Press(Wizard(), QStringLiteral("下一步"));
              })
        .Then("the report page", [this] { return Wizard() && Wizard()->Page() == 2; },
              [this, &seen, pdf] {
                QTableWidget* g = Wizard()->ReportGrid();
                for (int r = 0; r < g->rowCount(); ++r)
                  seen.report << (g->item(r, 0) ? g->item(r, 0)->text() : QString()) + QLatin1Char('|') +
                                     (g->item(r, 1) ? g->item(r, 1)->text() : QString());
                Shot(QStringLiteral("closing_report"));
                Press(Wizard(), pdf.isEmpty() ? QStringLiteral("下一步") : QStringLiteral("打印月度工作报告"));
              });
    // The report's print shows its preview first; its 打印 prints it.
    if (!pdf.isEmpty())
      steps.Then("the report's preview in front",
                 [] {
                   QWidget* m = QApplication::activeModalWidget();
                   return m && m->inherits("CPreview") && OnScreenWithTheKeys(m);
                 },
                 [this] {
                   Shot(QStringLiteral("closing_report_preview"));
                   ActionOf(QApplication::activeModalWidget(), QStringLiteral("打印(&P)"))->trigger();
                 })
          .ThenPrinterDialog(CPreview::staticMetaObject, printers)
          .Then("the report printed", [pdf] { return QFile::exists(pdf); })
          .Then("the wizard in front again",
                [this] {
                  QWidget* m = QApplication::activeModalWidget();
                  if (m && m->inherits("CPreview") && OnScreenWithTheKeys(m) && !m->property("leaving").toBool()) {
                    m->setProperty("leaving", true);
                    QTimer::singleShot(0, m, [m] { ActionOf(m, QStringLiteral("退出(&E)"))->trigger(); });
                  }
                  return Wizard() != nullptr;
                },
                [this] { Press(Wizard(), QStringLiteral("下一步")); });
    steps.Then("the last page", [this] { return Wizard() && Wizard()->Page() >= 3; },
               [this, &seen] {
                 seen.page = Wizard()->Page();
                 seen.lastPage = Wizard()->PageText(seen.page)->text();
                 Shot(QStringLiteral("closing_last_page"));
               });
  }
};

TEST_F(ClosingWalk, AMonthWithAnUnpostedVoucherIsRefusedAndItsReportPrinted) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  Voucher(3, 104, {{"660202", 20, 0}, {"1001", 0, 20}});
  const QString pdf = Pdf(QStringLiteral("closing_report"));
  Closing seen;
  QStringList printers;
  {
    const PrintsOverMain prints(main_.get(), pdf);
    ModalSteps steps;
    ThroughThePages(steps, seen, pdf, printers);
    steps.Then("the wizard left", [this] { return Wizard() != nullptr; },
               [this] { Press(Wizard(), QStringLiteral("取消")); });
    Walk(QStringLiteral("barJIEZ"), steps);
    EXPECT_EQ(steps.messages, QStringList());
  }
  ExpectBackAtTheDesktop();
  EXPECT_EQ(seen.page, 4);
  EXPECT_EQ(seen.lastPage, QStringLiteral("2025年03月未通过工作检查，不可以结账！"));
  EXPECT_FALSE(Closed(3));
  EXPECT_TRUE(seen.report.contains(QStringLiteral("1.|本月未记账凭证 共1张凭证")))
      << seen.report.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(seen.report.contains(QStringLiteral("|    转账凭证104号")))
      << seen.report.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(printers.size(), 1);
  testpdf::Picture(pdf);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  ASSERT_FALSE(pages.isEmpty());
  EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("月度工作报告"), QStringLiteral("2025年03月工作报告"),
                                         QStringLiteral("转账凭证104号"), QStringLiteral("试算结果平衡")}),
            QStringList());
}

TEST_F(ClosingWalk, UnbalancedBooksAreRefused) {
  Unbalance(acc(), 3);
  Closing seen;
  QStringList printers;
  ModalSteps steps;
  ThroughThePages(steps, seen, {}, printers);
  steps.Then("the wizard left", [this] { return Wizard() != nullptr; },
             [this] { Press(Wizard(), QStringLiteral("取消")); });
  Walk(QStringLiteral("barJIEZ"), steps);
  ExpectBackAtTheDesktop();
  EXPECT_EQ(seen.page, 4);
  EXPECT_EQ(seen.lastPage, QStringLiteral("2025年03月未通过工作检查，不可以结账！"));
  EXPECT_FALSE(Closed(3));
  const QString report = seen.report.join(QLatin1Char('\n'));
  EXPECT_TRUE(report.contains(QStringLiteral("试算结果不平衡"))) << report.toStdString();
  EXPECT_TRUE(report.contains(QStringLiteral("总账与明细账不平"))) << report.toStdString();
  EXPECT_FALSE(report.contains(QStringLiteral("本月未记账凭证"))) << report.toStdString();
}

TEST_F(ClosingWalk, ABalancedPostedMonthClosesAndTheSupervisorReopensIt) {
  Closing seen;
  QStringList printers;
  ModalSteps steps;
  ThroughThePages(steps, seen, {}, printers);
  steps.Then("the closing", [this] { return Wizard() && Wizard()->FinishButton()->isEnabled(); },
             [this] { Press(Wizard(), QStringLiteral("结账")); });
  Walk(QStringLiteral("barJIEZ"), steps);
  EXPECT_EQ(steps.messages, QStringList());
  ExpectBackAtTheDesktop();
  EXPECT_EQ(seen.page, 3);
  EXPECT_TRUE(seen.lastPage.contains(QStringLiteral("可以结账"))) << seen.lastPage.toStdString();
  EXPECT_TRUE(Closed(3));
  EXPECT_TRUE(ZwMain::gLedgerEnv->Periods().Closed(2));

  // The undo: Ctrl+Shift+F6 on March, the supervisor's password.
  QString monthMark;
  ModalSteps undo;
  undo.Then("the closing wizard in front", [this] { return Wizard() != nullptr; },
            [this] {
              Wizard()->MonthGrid()->setCurrentCell(2, 1);
              platforminput::Key(Wizard(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
            })
      .Then("the password asked",
            [] {
              QWidget* m = QApplication::activeModalWidget();
              return m && ModalInFront(m) && m->inherits("frmInpt");
            },
            [this] {
              QWidget* m = QApplication::activeModalWidget();
              platforminput::Type(m, set_.supervisor().password);
              Press(m, QStringLiteral("确认"));
            })
      .Then("March open again", [this] { return Wizard() && Wizard()->MonthGrid()->item(2, 2)->text().isEmpty(); },
            [this, &monthMark] {
              monthMark = Wizard()->MonthGrid()->item(0, 2)->text();
              Shot(QStringLiteral("closing_undone"));
              Press(Wizard(), QStringLiteral("取消"));
            });
  Walk(QStringLiteral("barJIEZ"), undo);
  EXPECT_EQ(undo.messages, QStringList());
  ExpectBackAtTheDesktop();
  EXPECT_FALSE(Closed(3));
  EXPECT_TRUE(Closed(2));
  EXPECT_EQ(monthMark, QStringLiteral("Y"));
}

// ---- book cleanup ------------------------------------------------------------

TEST_F(PeriodEndWalk, BookCleanupIsRefusedToAnOperatorWhoIsNoSupervisor) {
  set_.withGrant(set_.plain().id, QStringLiteral("GL0201"));
  StartMainAs(&set_.plain());
  if (HasFatalFailure()) return;
  QStringList forms;
  ModalSteps steps;
  steps.Then("the main window again, every box closed",
             [&] {
               QWidget* m = QApplication::activeModalWidget();
               if (m && !qobject_cast<QMessageBox*>(m) && OnScreenWithTheKeys(m)) {
                 forms << m->windowTitle();
                 static_cast<QDialog*>(m)->reject();
               }
               return !m && !steps.messages.isEmpty();
             });
  Walk(QStringLiteral("barClear"), steps);
  EXPECT_EQ(steps.messages, QStringList{QStringLiteral("只有会计主管才能进行此功能")});
  EXPECT_EQ(forms, QStringList()) << "no password is asked";
  ExpectBackAtTheDesktop();
}

class CleanupWalk : public PeriodEndWalk {
 protected:
  // The steps up to the cleanup window's first question answered Yes.
  // `windowUp` runs once the window is in front, before its 清理.
  void UpToTheQuestion(ModalSteps& steps, std::function<void()> windowUp = {}) {
    steps.closeBoxes = false;
    ThenPassword(steps)
        .Then("the cleanup window in front", [] { return ModalOf("frmZBQL") != nullptr; },
              [this, windowUp] {
                Shot(QStringLiteral("cleanup_window"));
                if (windowUp) windowUp();
                Press(ModalOf("frmZBQL"), QStringLiteral("清理"));
              })
        .Then("the question", [] { return Box(QStringLiteral("执行账簿清理将丢失本账套年度数据")) != nullptr; },
              [this] {
                QMessageBox* box = Box(QStringLiteral("执行账簿清理将丢失本账套年度数据"));
                asked << box->text();
                platforminput::Click(box->button(QMessageBox::Yes));
              });
  }
  static QMessageBox* Box(const QString& start) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && OnScreenWithTheKeys(box) && box->text().startsWith(start) ? box : nullptr;
  }
  int Lines() { return acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt(); }
  QStringList asked;
};

// While the window is up no other station may begin work in the year; the
// cleanup, answered Yes, empties the year's vouchers and balances and opens
// every month.
TEST_F(CleanupWalk, TheCleanupHoldsTheYearAloneAndEmptiesIt) {
  ASSERT_GT(Lines(), 0);
  LoginSession other;
  LogInElsewhere(other);
  if (HasFatalFailure()) return;
  bool granted = true;
  int refusedWith = 0;
  QStringList said;
  ModalSteps steps;
  UpToTheQuestion(steps, [&] {
    other.TaskRequest(QStringLiteral("GL0101"), -1, 0, granted);
    refusedWith = other.ErrNumber();
  });
  steps.Then("the window gone, every box answered", [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && OnScreenWithTheKeys(box)) {
      if (!box->property("answered").toBool()) {
        box->setProperty("answered", true);
        said << box->text();
        QTimer::singleShot(0, box, [box] { platforminput::Click(box->buttons().first()); });
      }
      return false;
    }
    return QApplication::activeModalWidget() == nullptr;
  });
  Walk(QStringLiteral("barClear"), steps);
  EXPECT_FALSE(granted) << "another station began work beside the cleanup";
  EXPECT_EQ(refusedWith, 4) << other.ErrDescription().toStdString();
  EXPECT_EQ(asked.size(), 1);
  EXPECT_EQ(said, QStringList());
  ExpectBackAtTheDesktop();
  EXPECT_EQ(Lines(), 0);
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accsum")).toInt(), 0);
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mend WHERE bflag = 1")).toInt(), 0);
  for (int m = 1; m <= 12; ++m) EXPECT_FALSE(ZwMain::gLedgerEnv->Periods().Closed(m - 1)) << m;
  // The other station may work again.
  other.TaskRequest(QStringLiteral("GL0101"), -1, 0, granted);
  EXPECT_TRUE(granted) << other.ErrDescription().toStdString();
  other.TaskRequest(QStringLiteral("GL0101"), 0, 0, granted);
}

// Answered No, the question leaves the window up and the books as they are.
TEST_F(CleanupWalk, NoToTheQuestionKeepsTheBooks) {
  const int lines = Lines();
  ModalSteps steps;
  steps.closeBoxes = false;
  ThenPassword(steps)
      .Then("the cleanup window in front", [] { return ModalOf("frmZBQL") != nullptr; },
            [] { Press(ModalOf("frmZBQL"), QStringLiteral("清理")); })
      .Then("the question", [] { return Box(QStringLiteral("执行账簿清理将丢失本账套年度数据")) != nullptr; },
            [] { platforminput::Click(Box(QStringLiteral("执行账簿清理"))->button(QMessageBox::No)); })
      .Then("the cleanup window in front again", [] { return ModalOf("frmZBQL") != nullptr; },
            [] { Press(ModalOf("frmZBQL"), QStringLiteral("不清理")); });
  Walk(QStringLiteral("barClear"), steps);
  ExpectBackAtTheDesktop();
  EXPECT_EQ(Lines(), lines);
  EXPECT_TRUE(Closed(1));
}

// Another station at work before the cleanup is asked for: after the
// password the cleanup says so in its own words, and no window comes.
TEST_F(CleanupWalk, AnotherStationAtWorkBeforehandIsNamedAsTheReason) {
  LoginSession other;
  LogInElsewhere(other);
  if (HasFatalFailure()) return;
  bool granted = false;
  other.TaskRequest(QStringLiteral("GL0101"), -1, 0, granted);
  ASSERT_TRUE(granted);
  QStringList forms;
  ModalSteps steps;
  ThenPassword(steps)
      .Then("the main window again, every box closed",
            [&] {
              // This step waits from the password's first key on: the
              // password box is left to its own step.
              QWidget* m = QApplication::activeModalWidget();
              if (m && !qobject_cast<QMessageBox*>(m) && !m->inherits("frmPass") && OnScreenWithTheKeys(m)) {
                forms << m->windowTitle();
                static_cast<QDialog*>(m)->reject();
              }
              return !m && !steps.messages.isEmpty();
            });
  const int lines = Lines();
  Walk(QStringLiteral("barClear"), steps);
  EXPECT_EQ(steps.messages, QStringList{QStringLiteral("其他用户正在使用本账套，不能进行账簿清理！")});
  EXPECT_EQ(forms, QStringList());
  ExpectBackAtTheDesktop();
  EXPECT_EQ(Lines(), lines);
  other.TaskRequest(QStringLiteral("GL0101"), 0, 0, granted);
}

// ---- exchange gain and loss -----------------------------------------------------

// The dollar account holds 1000 dollars booked at 7.1; March's adjustment
// rate 7.2 makes it 7200 yuan: a gain of 100 into 6603.
TEST_F(PeriodEndWalk, TheExchangeTransferRevaluesTheDollarAccountAtTheMonthsRate) {
  acc().Execute(QStringLiteral("INSERT INTO exch (cexch_name, iperiod, itype, nflat) VALUES ('美元', 3, 2, 7.2)"));
  QString trialTitle;
  QStringList trial;
  ModalSteps def;
  const auto hdsy = [] { return ModalOf("frmHDSY"); };
  def.Then("the exchange definition in front", [hdsy] { return hdsy() != nullptr; },
           [hdsy] {
             QWidget* m = hdsy();
             // A receipt: the gain lands on the debit of a bank account, which
             // a transfer voucher may not hold.
             Pick(m->findChild<QComboBox*>(), QStringLiteral("收"));
             auto* grid = m->findChild<QTableWidget*>();
             for (int r = 0; r < grid->rowCount(); ++r)
               if (grid->item(r, 0)->text() == QLatin1String("100202")) {
                 grid->setCurrentCell(r, 0);
                 grid->setFocus();
                 platforminput::Key(m, Qt::Key_Space);
               }
             auto* entry = m->findChildren<QLineEdit*>().first();
             entry->setFocus();
             platforminput::Type(m, QStringLiteral("6603"));
           })
      .Then("100202 marked and 6603 typed",
            [hdsy] {
              QWidget* m = hdsy();
              if (!m) return false;
              auto* grid = m->findChild<QTableWidget*>();
              bool marked = false;
              for (int r = 0; r < grid->rowCount(); ++r)
                marked = marked || (grid->item(r, 0)->text() == QLatin1String("100202") &&
                                    grid->item(r, 3)->text() == QLatin1String("Y"));
              return marked && m->findChildren<QLineEdit*>().first()->text() == QLatin1String("6603");
            },
            [this, hdsy] {
              Shot(QStringLiteral("exchange_definition"));
              Press(hdsy(), QStringLiteral("确定"));
            });
  Walk(QStringLiteral("barHLSY"), def);
  EXPECT_EQ(def.messages, QStringList());
  ExpectBackAtTheDesktop();

  ModalSteps gen;
  ThenGenerateKind(gen, frmZZSC::kExchange);
  ThenTrialTable(gen, "frmHDSYzxssb", QStringLiteral("exchange_trial"), trialTitle, trial);
  ThenSaveVoucher(gen, QStringLiteral("exchange_voucher"), QStringLiteral("6603"));
  Walk(QStringLiteral("barZZSC"), gen);
  EXPECT_EQ(gen.messages, QStringList());
  ExpectBackAtTheDesktop();
  EXPECT_EQ(trialTitle, QStringLiteral("汇兑损益试算表"));
  ASSERT_EQ(trial.size(), 1) << trial.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(trial.first().startsWith(QStringLiteral("100202|"))) << trial.first().toStdString();
  EXPECT_TRUE(trial.first().contains(QStringLiteral("|7.2"))) << trial.first().toStdString();
  EXPECT_EQ(UnpostedLines(), (QStringList{QStringLiteral("100202 100.00 0.00"), QStringLiteral("6603 0.00 100.00")}));
}

// ---- cost of sales ----------------------------------------------------------------

// 200 pieces bought into stock for 16000, 20 of them sold: with the cost
// booked earlier (6000 without pieces) the stock holds 10000 for 200
// pieces, 50 a piece, and the 20 sold cost 1000.
class CostWalk : public PeriodEndWalk {
 protected:
  void SetUp() override {
    PeriodEndWalk::SetUp();
    if (HasFatalFailure()) return;
    acc().Execute(QStringLiteral("UPDATE code SET cmeasure = '件' WHERE ccode IN ('1405', '6001', '6401')"));
    Voucher(3, 105, {{"1405", 16000, 0, 0, 200}, {"100201", 0, 16000}});
    Voucher(3, 106, {{"1122", 5000, 0}, {"6001", 0, 5000, 0, 20}});
    PostMonth(3);
    if (HasFatalFailure()) return;
    StartMain();
  }
};

TEST_F(CostWalk, TheCostOfSalesIsDefinedAndCarriesThePiecesSoldAtTheStocksAveragePrice) {
  ModalSteps def;
  const auto window = [] { return ModalOf("frmXSJZdy"); };
  def.Then("the cost-of-sales definition in front", [window] { return window() != nullptr; },
           [window] {
             QWidget* m = window();
             Pick(m->findChild<QComboBox*>(), QStringLiteral("转"));
             const QList<QLineEdit*> boxes = m->findChildren<QLineEdit*>();
             const char* codes[] = {"1405", "6001", "6401"};
             for (int i = 0; i < 3 && i < boxes.size(); ++i) {
               boxes[i]->setFocus();
               platforminput::Type(m, QString::fromLatin1(codes[i]));
             }
           })
      .Then("the three accounts typed",
            [window] {
              QWidget* m = window();
              if (!m) return false;
              const QList<QLineEdit*> boxes = m->findChildren<QLineEdit*>();
              return boxes.size() >= 3 && boxes[0]->text() == QLatin1String("1405") &&
                     boxes[1]->text() == QLatin1String("6001") && boxes[2]->text() == QLatin1String("6401");
            },
            [this, window] {
              Shot(QStringLiteral("cost_definition"));
              Press(window(), QStringLiteral("确定"));
            });
  Walk(QStringLiteral("barXSCBJZ"), def);
  EXPECT_EQ(def.messages, QStringList());
  ExpectBackAtTheDesktop();
  // The three roles as stored.
  QStringList roles;
  auto rs = acc().OpenRecordset(QStringLiteral("SELECT ccode, itrans FROM code WHERE itrans IN (?, ?, ?) ORDER BY itrans"),
                                0, {int(TransferDef::kStock), int(TransferDef::kRevenue), int(TransferDef::kCost)});
  for (; !rs->Eof(); rs->MoveNext()) roles << rs->Fields(0).toString();
  EXPECT_EQ(roles, (QStringList{QStringLiteral("1405"), QStringLiteral("6001"), QStringLiteral("6401")}));

  QString overviewTitle;
  QStringList overview;
  ModalSteps gen;
  ThenGenerateKind(gen, frmZZSC::kCostOfSales);
  ThenTrialTable(gen, "frmXSJZdy1", QStringLiteral("cost_overview"), overviewTitle, overview);
  ThenSaveVoucher(gen, QStringLiteral("cost_voucher"), QStringLiteral("6401"));
  Walk(QStringLiteral("barZZSC"), gen);
  EXPECT_EQ(gen.messages, QStringList());
  ExpectBackAtTheDesktop();
  EXPECT_EQ(overviewTitle, QStringLiteral("销售成本结转一览表"));
  ASSERT_EQ(overview.size(), 1) << overview.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(overview.first().startsWith(QStringLiteral("6401|"))) << overview.first().toStdString();
  EXPECT_EQ(UnpostedLines(), (QStringList{QStringLiteral("1405 0.00 1000.00"), QStringLiteral("6401 1000.00 0.00")}));
}

// ---- 文件 › 退出 with a month-end window up --------------------------------------

// A window of the month end brought to where a user leaves it: the steps
// that open its way there (from the menu item `bar`), then 文件 › 退出.
struct LeftOpen {
  const char* name;
  const char* bar;
  const char* cls;  // the window in front when 退出 is chosen
  // The steps up to there (the window's own first step included).
  void (*upTo)(ModalSteps& steps, std::function<QWidget*()> front);
};

void WizardAtTheLastPage(ModalSteps& steps, std::function<QWidget*()> front) {
  const auto wizard = [front] { return static_cast<frmJZGuide*>(front()); };
  steps.Then("the wizard", [wizard] { return wizard() != nullptr; },
             [wizard] { Press(wizard(), QStringLiteral("下一步")); })
      .Then("the check page", [wizard] { return wizard() && wizard()->Page() == 1; },
            [wizard] { Press(wizard(), QStringLiteral("对账")); })
      .Then("the check done", [wizard] { return wizard() && ButtonOf(wizard(), QStringLiteral("下一步")); },
            [wizard] { Press(wizard(), QStringLiteral("下一步")); })
      .Then("the report", [wizard] { return wizard() && wizard()->Page() == 2; },
            [wizard] { Press(wizard(), QStringLiteral("下一步")); })
      .Then("the closing page, 结账 offered",
            [wizard] { return wizard() && wizard()->Page() == 3 && wizard()->FinishButton()->isEnabled(); });
}

void ReconciliationChecked(ModalSteps& steps, std::function<QWidget*()> front) {
  const auto grid = [front] { return front() ? front()->findChild<QTableWidget*>() : nullptr; };
  steps.Then("the reconciliation", [front] { return front() != nullptr; },
             [front, grid] {
               grid()->setCurrentCell(2, 0);
               Press(front(), QStringLiteral("选择对账期间"));
               Press(front(), QStringLiteral("对账"));
             })
      .Then("March checked", [grid] { return grid() && grid()->isEnabled() && !grid()->item(2, 2)->text().isEmpty(); });
}

void DefinitionEdited(ModalSteps& steps, std::function<QWidget*()> front) {
  steps.Then("the definition", [front] { return front() != nullptr; },
             [front] {
               // The profit account typed over the stored one, not yet confirmed.
               auto* box = front()->findChild<QLineEdit*>(QStringLiteral("txtLrKm"));
               box->setFocus();
               box->selectAll();
               platforminput::Type(front(), QStringLiteral("4001"));
             })
      .Then("the account typed", [front] {
        return front() && front()->findChild<QLineEdit*>(QStringLiteral("txtLrKm"))->text() == QLatin1String("4001");
      });
}

void CleanupWindowUp(ModalSteps& steps, std::function<QWidget*()>) {
  steps.Then("the password asked", [] { return ModalOf("frmPass") != nullptr; },
             [] {
               QWidget* m = ModalOf("frmPass");
               m->findChild<QLineEdit*>(QStringLiteral("Text1"))->setFocus();
               platforminput::Type(m, QStringLiteral("sup-Secret-1"));
               platforminput::Key(m, Qt::Key_Return);
             })
      .Then("the cleanup window", [] { return ModalOf("frmZBQL") != nullptr; });
}

class ExitWithAWindowUp : public PeriodEndWalk, public ::testing::WithParamInterface<LeftOpen> {
  void SetUp() override {
    PeriodEndWalk::SetUp();
    if (HasFatalFailure()) return;
    // The profit-and-loss transfer as the accountant defined it.
    TransferDef::SaveProfitLoss(acc(), QStringLiteral("转"),
                                {{QStringLiteral("6001"), QStringLiteral("4103")},
                                 {QStringLiteral("6401"), QStringLiteral("4103")},
                                 {QStringLiteral("660201"), QStringLiteral("4103")}},
                                QStringLiteral("4103"));
    current_ = this;
  }

 public:
  // 转账生成 of the profit-and-loss transfer, its voucher saved in the
  // voucher window and that window left up: the generation waits
  // underneath for it to close.
  static void GeneratedVoucherUp(ModalSteps& steps, std::function<QWidget*()>) {
    ThenGenerateKind(steps, frmZZSC::kProfitLoss)
        .Then("the voucher window with the generated voucher", [] { return VoucherWindow() != nullptr; },
              [] { Press(VoucherWindow(), QStringLiteral("保存")); })
        .Then("the voucher stored", [] {
          return current_->acc().Exists(QStringLiteral("SELECT 1 FROM GL_accvouch WHERE iperiod = 3 AND ccode = '4103'"));
        });
  }

 private:
  static inline ExitWithAWindowUp* current_ = nullptr;
  void TearDown() override {
    current_ = nullptr;
    PeriodEndWalk::TearDown();
  }
};

TEST_P(ExitWithAWindowUp, EndsTheProgramAndLeavesNothingHalfDoneNorHeld) {
  const LeftOpen& l = GetParam();
  ASSERT_EQ(set_.supervisor().password, QStringLiteral("sup-Secret-1"));
  const QString session = ZwMain::gLoginSession->SessionId();
  const int lines = acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt();
  const QString cls = QString::fromLatin1(l.cls);
  const auto front = [cls] { return ModalOf(cls.toLatin1().constData()); };
  bool reached = false;
  ModalSteps steps;
  l.upTo(steps, front);
  steps.Then("where 退出 is chosen", [] { return true; },
             [this, &reached, l] {
               reached = true;
               Shot(QStringLiteral("exit_over_%1").arg(QString::fromLatin1(l.name)));
               main_->Bar(QStringLiteral("barExit"))->trigger();
             })
      .Then("every window gone", [] {
        for (QWidget* w : QApplication::topLevelWidgets())
          if (w->isVisible() && qobject_cast<QDialog*>(w)) return false;
        return true;
      })
      // A command that was running under the windows ends first; the login
      // ends after it.
      .Then("the login ended", [] { return !ZwMain::gLoginSession; });
  MessageRecorder boxes;
  Walk(QString::fromLatin1(l.bar), steps);
  EXPECT_TRUE(reached);
  EXPECT_EQ(steps.messages + boxes.Texts(), QStringList());
  EXPECT_FALSE(main_->isVisible()) << "the main window stays after 退出";
  EXPECT_FALSE(ZwMain::gLoginSession) << "the login did not end";
  EXPECT_EQ(set_.sys().Scalar(QStringLiteral("SELECT COUNT(*) FROM ua_task WHERE cSession = ?"), {session}).toInt(), 0)
      << "functions still held";
  // Nothing half done: March open, the books as they were (and the
  // generated voucher saved before 退出 stored whole, once).
  EXPECT_FALSE(Closed(3));
  if (std::string(l.name) == "generated_voucher")
    EXPECT_EQ(UnpostedLines(), (QStringList{QStringLiteral("4103 0.00 3865.00"), QStringLiteral("6001 10000.00 0.00"),
                                           QStringLiteral("6401 0.00 6000.00"),
                                           QStringLiteral("660201 0.00 135.00 01")}));
  else
    EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")).toInt(), lines);
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_bautotran WHERE iType = ? AND cCode = '4001'"),
                         {int(TransferDef::kProfitLoss)})
                .toInt(),
            0)
      << "a definition left unconfirmed was stored";
}

INSTANTIATE_TEST_SUITE_P(Desktop, ExitWithAWindowUp,
                         ::testing::Values(LeftOpen{"closing", "barJIEZ", "frmJZGuide", &WizardAtTheLastPage},
                                           LeftOpen{"reconciliation", "barDUIZ", "frmSSPH", &ReconciliationChecked},
                                           LeftOpen{"definition", "barQJSJ", "frmSYJZdy", &DefinitionEdited},
                                           LeftOpen{"cleanup", "barClear", "frmZBQL", &CleanupWindowUp},
                                           LeftOpen{"generated_voucher", "barZZSC", "frmPz",
                                                    &ExitWithAWindowUp::GeneratedVoucherUp}),
                         [](const ::testing::TestParamInfo<LeftOpen>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace desktopwalk
