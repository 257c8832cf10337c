// Printing of the multi-column ledgers; see DlPrint.h.
#include "multicol/ui/DlPrint.h"

#include <QCoreApplication>
#include <QDate>

#include "bookframe/PrnBindEnv.h"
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
  // The shared default title knows six fields of another order; the
  // multi-column heading row has its own.
  auto own = [&bind](const QString& file) {
    return file.isEmpty() || file.endsWith(QLatin1String("/printdef.rep"))
               ? TemplatePath(bind.programDir, QStringLiteral("dlledger"))
               : file;
  };
  ctl.SetstrrtpTitleTempletFile(own(ctl.strrtpTitleTempletFile()));
  ctl.SetstrrtpTailTempletFile(own(ctl.strrtpTailTempletFile()));
  ctl.SetlngrtpBorderType(1);
}

namespace {

void Tell(const QString& text, QWidget* parent) {
  ZwMain::MsgBox(QMessageBox::Information, text, ZwMain::kCaptionInfo, parent);
}

void TellFailure(const std::exception& e, QWidget* parent) {
  Log::Failure(glBooks, e);
  ZwMain::MsgBox(QMessageBox::Critical, QStringLiteral("打印失败：") + QString::fromUtf8(e.what()),
                 ZwMain::kCaptionInfo, parent);
}

// Runs the bound control; its code is shown unless silent.
int Run(TablePrintControl& ctl, books::PrintMode mode, QWidget* parent, const QString& pdf,
        TablePrintDocument* document) {
  int code = 0;
  if (!pdf.isEmpty()) ctl.SetPdfOutput(pdf);
  if (mode == books::PrintMode::Preview) {
    ctl.rtpSetParent(parent);
    code = ctl.rtpPrintPreviewAndWait();
  } else {
    ctl.SetbrtpUseSetupDialog(pdf.isEmpty() && !(document && document->IsOpen()));
    ctl.SetDocument(document);
    code = ctl.rtpPrinting();
  }
  ZwMain::ShowPrnError(code, mode == books::PrintMode::Preview ? PrnAction::Preview : PrnAction::Print);
  return code;
}

}  // namespace

int PrintDl(LedgerEnv& env, const DlPrintRequest& r) {
  if (!r.ledger || r.ledger->Layout().ColumnCount() == 0) return -1;
  try {
    const QStringList texts = basDLZ::DlPrintHeading(
        r.kind, r.headingText,
        DlNames(env, r.kind, r.accountCode, r.ledgerNameOrDept, r.itemClass, r.item, r.person));
    const books::TitleTable table(env, QStringLiteral("DLCX"), texts);
    basDLZ::DlPrintGrid grid(*r.ledger);
    TablePrintControl ctl;
    BindDl(env, ctl, &grid, &grid, r.kind, table.Name());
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

LedgerOut ComputeAndPrint(LedgerEnv& env, basDLZ::DlLedger& ledger, const DlBatchRequest& r, bool numberByYear,
                          const basDLZ::DlQuery& q, const QStringList& heading, TablePrintDocument* document) {
  LedgerOut out;
  WidgetReporter reporter(r.parent);
  const books::BookResult run = ledger.LoadDlData(q, reporter);
  if (!run.IsComplete()) {
    // A ledger cut short is no book to print.
    Tell(QStringLiteral("多栏账未计算完整，不能打印！") + run.message, r.parent);
    out.end = LedgerEnd::Failed;
    return out;
  }
  const int rowsPerPage = env.Options().MnyMulPrnLn() >= 3 ? env.Options().MnyMulPrnLn() : 30;
  books::PrintSpool spool;
  const basDLZ::DlSpooled spooled = basDLZ::SpoolDlRows(
      ledger, rowsPerPage, basDLZ::CarryColumnsOf(ledger.Layout()), numberByYear ? r.startMonth : 0, spool);
  const basDLZ::DlPagePlan plan = basDLZ::PlanDlPages(spooled, rowsPerPage, r.printPartialLast);
  if (plan.rows == 0) return out;
  const books::TitleTable table(env, QStringLiteral("DLZB"), heading);
  basDLZ::DlPrintGrid grid(ledger.Layout(), spool, plan.firstRow, plan.rows);
  TablePrintControl ctl;
  BindDl(env, ctl, &grid, &grid, r.kind, table.Name());
  ctl.SetlngrtpBodyRows(rowsPerPage);
  ctl.SetlngrtpStartPageNo(plan.startPage);
  out.code = Run(ctl, r.mode, r.parent, r.pdf, document);
  if (spool.ReadFailed()) {
    Tell(QStringLiteral("打印数据读取失败，打印结果不完整！"), r.parent);
    out.code = -1;
  }
  out.end = LedgerEnd::Printed;
  out.startPage = plan.startPage;
  out.pages = (plan.rows + rowsPerPage - 1) / rowsPerPage;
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

// The print control's codes of a print the user cancelled (aborted, or
// the set-up dialog closed): the batch stops there.
bool Cancelled(int code) { return code == 1000 || code == 1003; }

// One ledger of a keyed batch: its key, the names of its heading and its
// query.
struct BatchKey {
  QString key;
  basDLZ::DlHeadingNames names;
  QString progress;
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
  for (const QString& key : keys) {
    if (!qualifies(key)) continue;
    const BatchKey k = keyOf(key);
    progress(k.progress);
    QCoreApplication::processEvents();
    const QStringList heading = basDLZ::DlBatchHeading(r.kind, r.startText, r.endText, k.names);
    const LedgerOut one = ComputeAndPrint(env, ledger, r, choice.numberByYear, k.query, heading, document);
    if (one.end == LedgerEnd::Failed) {
      failed = true;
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
    if (r.kind == DlPrintKind::Dept) return PrintDeptBatch(env, ledger, r, choice);
    if (r.kind == DlPrintKind::Project) return PrintProjectBatch(env, ledger, r, choice);
    if (!basDLZ::DlLedgerPrints(env.Conn(), ledger.Columns().Cols(), r.startMonth, choice)) return nothing();
    progress(QStringLiteral("正在打印：") + r.ledgerName + QStringLiteral("..."));
    QCoreApplication::processEvents();
    const QStringList heading =
        basDLZ::DlBatchHeading(DlPrintKind::General, r.startText, r.endText,
                               DlNames(env, DlPrintKind::General, ledger.Columns().KmCode(), r.ledgerName));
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
