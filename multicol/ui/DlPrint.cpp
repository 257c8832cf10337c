// Printing of the multi-column ledgers; see DlPrint.h.
#include "multicol/ui/DlPrint.h"

#include <QCoreApplication>
#include <QDate>
#include <optional>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/TdPaper.h"
#include "outside/DbRecordset.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "bookframe/basXDll.h"
#include "books/DigestTails.h"
#include "books/PrintSpool.h"
#include "multicol/ui/DlPrintGrid.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace basPrnUse {

using basDLZ::DlPrintKind;

basDLZ::DlHeadingNames DlNames(LedgerEnv& env, DlPrintKind kind, const QString& accountCode,
                               const QString& ledgerNameOrDept, const QString& itemClass, const QString& item,
                               const QString& person) {
  basDLZ::DlHeadingNames n;
  n.accountCode = accountCode;
  n.accountName = env.GetKmName(accountCode);
  n.currency = env.Options().CurName();
  n.company = env.Options().UnitName().trimmed();
  n.user = env.User().UserName.trimmed();
  n.today = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
  if (kind == DlPrintKind::General) {
    n.ledgerName = ledgerNameOrDept;
  } else if (!ledgerNameOrDept.isEmpty()) {
    n.deptName = basXDll::GetBmName(env, ledgerNameOrDept);
  }
  if (kind == DlPrintKind::Project) n.itemName = basXDll::GetXmName(env, itemClass, item);
  if (kind == DlPrintKind::Person) n.personName = basXDll::GetGrName(env, person);
  return n;
}

void BindDl(LedgerEnv& env, TablePrintControl& ctl, IPrintGrid* grid, IPrintHeader* header, DlPrintKind kind,
            const QString& workTable) {
  const PrnBindEnv bind = PrnBindEnv::From(env);
  // The fixed columns (date, voucher, summary) repeat on every page across.
  InitPrnCtl(ctl, workTable, grid, basDLZ::DlPrintFormat(kind), bind, header, 0,
             basDLZ::DlLayout::kFixedCols);
  UseDlTemplates(ctl, bind);
  ctl.SetlngrtpBorderType(1);
  FitBookPage(ctl, basDLZ::DlPrintFormat(kind), bind);
}

void UseDlTemplates(TablePrintControl& ctl, const PrnBindEnv& bind) {
  auto own = [&bind](const QString& file) {
    return file.isEmpty() || file.endsWith(QLatin1String("/printdef.rep"))
               ? TemplatePath(bind.programDir, QStringLiteral("dlledger"))
               : file;
  };
  ctl.SetstrrtpTitleTempletFile(own(ctl.strrtpTitleTempletFile()));
  ctl.SetstrrtpTailTempletFile(own(ctl.strrtpTailTempletFile()));
}

namespace {

// The print control's codes of a print the user cancelled (aborted, or
// the set-up dialog closed): the batch stops there.
bool Cancelled(int code) { return code == 1000 || code == 1003; }

void Tell(const QString& text, QWidget* parent) {
  ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, parent);
}

void TellFailure(const std::exception& e, QWidget* parent) {
  Log::Failure(glBooks, e);
  ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印失败：") + QString::fromUtf8(e.what()),
                 ZwMain::kCaptionInfo, parent);
}

// Runs the bound control; its code is shown unless silent. The set-up
// dialog shows before the first print into a document unless `setup` says.
int Run(TablePrintControl& ctl, books::PrintMode mode, QWidget* parent, const QString& pdf,
        TablePrintDocument* document, std::optional<bool> setup = std::nullopt, bool quiet = false) {
  int code = 0;
  if (!pdf.isEmpty()) ctl.SetPdfOutput(pdf);
  if (mode == books::PrintMode::Preview) {
    ctl.rtpSetParent(parent);
    code = ctl.rtpPrintPreviewAndWait();
  } else {
    ctl.SetbrtpUseSetupDialog(pdf.isEmpty() && setup.value_or(!(document && document->IsOpen())));
    ctl.SetDocument(document);
    code = ctl.rtpPrinting();
  }
  if (!quiet) ZwMain::ShowPrnError(code, mode == books::PrintMode::Preview ? PrnAction::Preview : PrnAction::Print);
  return code;
}

}  // namespace

bool CheckDlTdFormat(LedgerEnv& env) {
  try {
    auto rs = env.Conn().OpenRecordset(QStringLiteral("SELECT itable_id FROM GL_mybooktype WHERE itable_id = 18"),
                                       dbOpenSnapshot);
    if (!rs->Eof()) return true;
    rs.reset();
    env.Conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id = 13 OR itable_id = 14"));
    return TdPaper::ReloadTdFormat(env);
  } catch (const std::exception& e) {
    Log::Failure(glBooks, e);
    return false;
  }
}

int PrintDl(LedgerEnv& env, const DlPrintRequest& r) {
  if (!r.ledger || r.ledger->Layout().ColumnCount() == 0) return -1;
  try {
    basDLZ::DlHeadingNames names =
        DlNames(env, r.kind, r.accountCode, r.ledgerNameOrDept, r.itemClass, r.item, r.person);
    names.title = r.title;
    const QStringList texts = basDLZ::DlPrintHeading(r.kind, r.headingText, names);
    const books::TitleTable table(env, QStringLiteral("DLCX"), texts);
    basDLZ::DlPrintGrid grid(*r.ledger);
    TablePrintControl ctl;
    BindDl(env, ctl, &grid, &grid, r.kind, table.Name());
    ctl.SetstrrtpQueueName(texts.value(5));
    return Run(ctl, r.mode, r.parent, r.pdf, nullptr);
  } catch (const std::exception& e) {
    TellFailure(e, r.parent);
    return -1;
  }
}

namespace {

// One ledger of a batch: computed, spooled with its carry rows, planned,
// and printed unless no page of it is left.
enum class LedgerEnd { Printed, Nothing, Failed };
struct LedgerOut {
  LedgerEnd end = LedgerEnd::Nothing;
  int code = 0;
  int pages = 0;
  int startPage = 1;
};

// The print onto the pre-printed forms: a pass over the rows per form page,
// each with that page's columns at the form's widths. In front, or with the
// analysis on the main page alone, one pass; else from the main page (the
// user asked to change the paper before the first second page) or from the
// first second page, whose pass alone shows the set-up dialog. A preview
// shows the first page of the sequence. Answers the passes printed (the
// last code in `code`), nullopt when the form's widths are missing (said).
std::optional<int> PrintOnForms(LedgerEnv& env, basDLZ::DlPrintGrid& grid, const QString& workTable,
                                const DlBatchRequest& r, bool fromMain, int rowsPerPage, int startPage,
                                TablePrintDocument* document, int& code) {
  const basDLZ::DlLayout& layout = grid.Layout();
  QList<int> base;
  for (const basDLZ::DlGridColumn& c : layout.columns) base << c.width;
  QList<QList<int>> pages(1 + static_cast<qsizetype>(layout.tdSecondPages.size()), base);
  WidgetReporter reporter(r.parent);
  const auto reload = [&env] { return TdPaper::ReloadTdFormat(env); };
  if (layout.inFront) {
    if (!TdPaper::LoadTdColWidths(env.Conn(), 20, pages[0], reload, reporter)) return std::nullopt;
  } else {
    QList<std::pair<int, int>> pageCols{{0, -1}};
    for (const auto& p : layout.tdSecondPages) pageCols << p;
    if (!TdPaper::LoadTdPageWidths(env.Conn(), pages, pageCols, reload, reporter)) return std::nullopt;
  }
  const PrnBindEnv bind = PrnBindEnv::From(env);
  TablePrintControl ctl;
  // Page flag: none for the in-front form, 1 the main page, 2 second pages.
  auto bindPage = [&](std::optional<int> flag) {
    InitPrnCtl(ctl, workTable, &grid, basDLZ::DlPrintFormat(r.kind), bind, &grid, 0, 0,
               PrePrintedLayout{0, true, flag, {}});
    ctl.SetlngrtpBodyRows(rowsPerPage);
    ctl.SetlngrtpStartPageNo(startPage);
    ctl.SetstrrtpQueueName(r.ledgerName);
  };
  auto apply = [&](int page) {
    grid.SetWidths(pages[page]);
    for (int c = 0; c < pages[page].size(); ++c) ctl.rtpSetFitPrintColumn(c, pages[page][c], grid.ColAlignment(c));
  };
  const std::optional<int> mainFlag = layout.inFront ? std::nullopt : std::optional<int>(1);
  const int first = fromMain ? 0 : 1;
  const int last = r.mode == books::PrintMode::Preview ? first : static_cast<int>(pages.size()) - 1;
  // The passes of one print are one document.
  TablePrintDocument own;
  if (r.mode == books::PrintMode::Print && !document) document = &own;
  int passes = 0;
  for (int page = first; page <= last; ++page) {
    bool setup = true;
    if (page == 0) {
      bindPage(mainFlag);
    } else {
      if (fromMain && page == 1 && r.mode == books::PrintMode::Print)
        Tell(QStringLiteral("请换多栏账副页！"), r.parent);
      // The paper's set-up is asked once: with the main page, or with the
      // first second page when the print starts there.
      setup = !fromMain && page == 1;
      bindPage(2);
    }
    apply(page);
    code = Run(ctl, r.mode, r.parent, r.pdf, document, setup && !(document && document->IsOpen()), r.quietFailure);
    ++passes;
    // A print the user cancelled ends the sequence: no paper change is
    // asked for pages nobody wants.
    if (Cancelled(code)) break;
  }
  if (document == &own) {
    const int end = own.End();
    if (end != 0 && code == 0) code = end;
  }
  return passes;
}

LedgerOut ComputeAndPrint(LedgerEnv& env, basDLZ::DlLedger& ledger, const DlBatchRequest& r, bool numberByYear,
                          const basDLZ::DlQuery& q, const QStringList& heading, TablePrintDocument* document) {
  LedgerOut out;
  WidgetReporter reporter(r.parent);
  // On the forms the page's rows are the form's; with second pages the
  // user says first whether the print starts on the main page. The rows a
  // page holds are known before the ledger is computed, so that its rows go
  // to the print spool as they are made, never held.
  const basDLZ::DlLayout& layout = ledger.Layout();
  const bool forms = r.prePrinted && layout.prePrinted;
  const bool seconds = forms && !layout.inFront && !layout.tdSecondPages.empty();
  const bool fromMain =
      !seconds || ZwMain::AskYesNo(QStringLiteral("是否从套打主页开始打？\t\r若是想只打副页,请选择否！"),
                                   ZwMain::kCaptionInfo, r.parent);
  const int formLayout = layout.inFront ? 20 : (fromMain ? 18 : 19);
  const int rowsPerPage = forms ? TdPaper::GetTdLines(env.Conn(), formLayout)
                          : env.Options().MnyMulPrnLn() >= 3 ? env.Options().MnyMulPrnLn()
                                                             : 30;
  books::PrintSpool spool;
  books::BookResult run;
  const basDLZ::DlSpooled spooled =
      basDLZ::LoadSpooledDl(ledger, q, reporter, rowsPerPage, numberByYear ? r.startMonth : 0, spool, run);
  if (!run.IsComplete()) {
    // A ledger cut short is no book to print.
    Tell(QStringLiteral("多栏账未计算完整，不能打印！") + run.message, r.parent);
    out.end = LedgerEnd::Failed;
    return out;
  }
  const basDLZ::DlPagePlan plan = basDLZ::PlanDlPages(spooled, rowsPerPage, r.printPartialLast);
  if (plan.rows == 0) return out;
  const books::TitleTable table(env, QStringLiteral("DLZB"), heading);
  basDLZ::DlPrintGrid grid(ledger.Layout(), spool, plan.firstRow, plan.rows);
  const int pagesOfPass = (plan.rows + rowsPerPage - 1) / rowsPerPage;
  if (forms) {
    const std::optional<int> passes = PrintOnForms(env, grid, table.Name(), r, fromMain, rowsPerPage,
                                                   plan.startPage, document, out.code);
    if (!passes) {
      out.end = LedgerEnd::Failed;
      return out;
    }
    out.pages = *passes * pagesOfPass;
  } else {
    TablePrintControl ctl;
    BindDl(env, ctl, &grid, &grid, r.kind, table.Name());
    ctl.SetstrrtpQueueName(heading.value(5));
    ctl.SetlngrtpBodyRows(rowsPerPage);
    ctl.SetlngrtpStartPageNo(plan.startPage);
    out.code = Run(ctl, r.mode, r.parent, r.pdf, document, std::nullopt, r.quietFailure);
    out.pages = pagesOfPass;
  }
  if (spool.ReadFailed()) {
    Tell(QStringLiteral("打印数据读取失败，打印结果不完整！"), r.parent);
    out.code = -1;
  }
  out.end = LedgerEnd::Printed;
  out.startPage = plan.startPage;
  return out;
}

basDLZ::DlQuery BatchQuery(LedgerEnv& env, const DlBatchRequest& r, bool numberByYear) {
  basDLZ::DlQuery q;
  q.startMonth = basDLZ::DlFirstComputedMonth(r.startMonth, numberByYear, env.StartDate().StartYear,
                                              env.StartDate().StartPeriod, env.LoginDate().Year);
  q.endMonth = r.endMonth;
  q.quanDecimals = env.Options().QuanDecDgt();
  q.priceDecimals = env.Options().PriceDecDgt();
  q.digest = r.digest;
  return q;
}

void Progress(const DlBatchRequest& r, const QString& text) {
  if (r.progress) r.progress(text);
}

// "没有可打印的数据！" told, the progress cleared; the batch's result then.
DlBatchResult NothingToPrint(const DlBatchRequest& r) {
  Tell(QStringLiteral("没有可打印的数据！"), r.parent);
  Progress(r, {});
  return {};
}

// One ledger of a keyed batch: its key, the names of its heading and its
// query.
struct BatchKey {
  QString key;
  basDLZ::DlHeadingNames names;
  QString progress;
  QString ledger;  // the ledger as a failure names it
  basDLZ::DlQuery query;
};

// The ledgers of `keys` that qualify, computed and printed in code order
// into one document (its own when the request gives none); a preview shows
// the first with something to print, and a cancelled print ends the batch.
// `single`: the request named one ledger, which then prints or says
// "没有可打印的数据！".
DlBatchResult PrintKeyedBatch(LedgerEnv& env, basDLZ::DlLedger& ledger, const DlBatchRequest& r,
                              const basDLZ::DlBatchChoice& choice, const QStringList& keys, bool single,
                              const std::function<bool(const QString&)>& qualifies,
                              const std::function<BatchKey(const QString&)>& keyOf) {
  DlBatchResult out;
  const auto progress = [&r](const QString& text) { Progress(r, text); };
  const auto nothing = [&r] { return NothingToPrint(r); };
  if (keys.isEmpty()) return nothing();
  TablePrintDocument own;
  TablePrintDocument* document =
      r.mode == books::PrintMode::Print ? (r.document ? r.document : &own) : nullptr;
  bool any = false, failed = false;
  DlBatchRequest each = r;
  each.quietFailure = true;
  WidgetReporter reporter(r.parent);
  for (const QString& key : keys) {
    if (!qualifies(key)) continue;
    const BatchKey k = keyOf(key);
    progress(k.progress);
    QCoreApplication::processEvents();
    const QStringList heading = basDLZ::DlBatchHeading(r.kind, r.startText, r.endText, k.names);
    const LedgerOut one = ComputeAndPrint(env, ledger, each, choice.numberByYear, k.query, heading, document);
    if (one.end == LedgerEnd::Failed) {
      failed = true;
      break;
    }
    if (one.code != 0 && !Cancelled(one.code) && !ZwMain::PrnErrorMessage(one.code).isEmpty()) {
      // Said with the ledger; the rest follows when the user wants it and
      // what was printed is still whole.
      const bool more = r.mode == books::PrintMode::Print && !(document && document->Failed()) && &key != &keys.last();
      out.code = one.code;
      failed = true;
      if (ZwMain::BatchPrnFailure(reporter, k.ledger, one.code, more)) continue;
      break;
    }
    if (one.end == LedgerEnd::Nothing) {
      if (single) return nothing();
      continue;
    }
    if (!any) out.startPage = one.startPage;
    any = true;
    out.code = one.code;
    out.pages += one.pages;
    if (r.mode == books::PrintMode::Preview || Cancelled(one.code)) break;
  }
  if (document == &own) {
    const int end = own.End();
    if (end != 0 && out.code == 0) out.code = end;
  }
  if (!any && !failed && out.code == 0) return nothing();
  out.printed = any;
  progress({});
  return out;
}

DlBatchResult PrintDeptBatch(LedgerEnv& env, basDLZ::DlLedger& ledger, const DlBatchRequest& r,
                             const basDLZ::DlBatchChoice& choice) {
  const QString account = ledger.Columns().KmCode();
  const QStringList depts = basDLZ::DlBatchDepts(env.Conn(), account, r.dept);
  if (depts.isEmpty()) return NothingToPrint(r);
  // A chosen department is one ledger that takes in the sub-departments
  // listed under it.
  const QStringList keys = r.dept.isEmpty() ? depts : QStringList{r.dept};
  return PrintKeyedBatch(
      env, ledger, r, choice, keys, !r.dept.isEmpty(),
      [&](const QString& key) { return basDLZ::DlDeptLedgerPrints(env.Conn(), account, key, r.startMonth, choice); },
      [&](const QString& key) {
        BatchKey k;
        k.names = DlNames(env, DlPrintKind::Dept, account, key);
        k.progress = QStringLiteral("正在打印部门：") + k.names.deptName + QStringLiteral("...");
        k.ledger = QStringLiteral("科目") + account + QStringLiteral(",部门：") + k.names.deptName;
        k.query = BatchQuery(env, r, choice.numberByYear);
        k.query.deptCode = key;
        return k;
      });
}

// The project kind: each project of the class with balances under the
// account (of the chosen department), or the project chosen.
DlBatchResult PrintProjectBatch(LedgerEnv& env, basDLZ::DlLedger& ledger, const DlBatchRequest& r,
                                const basDLZ::DlBatchChoice& choice) {
  const QString account = ledger.Columns().KmCode();
  const QStringList keys =
      r.item.isEmpty() ? basDLZ::DlBatchProjects(env.Conn(), account, r.itemClass, r.dept) : QStringList{r.item};
  return PrintKeyedBatch(
      env, ledger, r, choice, keys, !r.item.isEmpty(),
      [&](const QString& key) {
        return basDLZ::DlProjectLedgerPrints(env.Conn(), account, r.itemClass, key, r.dept, r.startMonth, choice);
      },
      [&](const QString& key) {
        BatchKey k;
        k.names = DlNames(env, DlPrintKind::Project, account, r.dept, r.itemClass, key);
        k.progress = QStringLiteral("正在打印项目：") + k.names.itemName + QStringLiteral("...");
        k.ledger = QStringLiteral("科目") + account + QStringLiteral(",项目：") + k.names.itemName;
        k.query = BatchQuery(env, r, choice.numberByYear);
        k.query.itemClass = r.itemClass;
        k.query.itemCode = key;
        k.query.deptCode = r.dept;
        return k;
      });
}

}  // namespace

DlBatchResult PrintDlBatch(LedgerEnv& env, basDLZ::DlLedger& ledger, const DlBatchRequest& r) {
  DlBatchResult out;
  const auto progress = [&r](const QString& text) { Progress(r, text); };
  const auto nothing = [&r] { return NothingToPrint(r); };
  try {
    basDLZ::DlBatchChoice choice = r.choice;
    choice.numberByYear = env.Options().DatOutStl();
    // The summaries are composed as the ledgers' lines stream.
    if (r.digest) r.digest->ReadAhead({ledger.Columns().KmCode()});
    if (r.kind == DlPrintKind::Dept) return PrintDeptBatch(env, ledger, r, choice);
    if (r.kind == DlPrintKind::Project) return PrintProjectBatch(env, ledger, r, choice);
    if (!basDLZ::DlLedgerPrints(env.Conn(), ledger.Columns().Cols(), r.startMonth, choice)) return nothing();
    progress(QStringLiteral("正在打印：") + r.ledgerName + QStringLiteral("..."));
    QCoreApplication::processEvents();
    const QStringList heading =
        basDLZ::DlBatchHeading(DlPrintKind::General, r.startText, r.endText,
                               DlNames(env, DlPrintKind::General, ledger.Columns().KmCode(), r.ledgerName),
                               r.prePrinted && ledger.Layout().prePrinted, env.LoginDate().Year);
    const LedgerOut one =
        ComputeAndPrint(env, ledger, r, choice.numberByYear, BatchQuery(env, r, choice.numberByYear), heading,
                        r.document);
    if (one.end == LedgerEnd::Nothing) return nothing();
    out.printed = one.end == LedgerEnd::Printed;
    out.code = one.code;
    out.pages = one.pages;
    out.startPage = one.startPage;
  } catch (const std::exception& e) {
    TellFailure(e, r.parent);
  }
  progress({});
  return out;
}

}  // namespace basPrnUse
