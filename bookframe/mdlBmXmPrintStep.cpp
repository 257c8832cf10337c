// Print hand-over of the department, project and individual ledgers and
// the three-column batch print step; see mdlBmXmPrintStep.h.
#include "bookframe/mdlBmXmPrintStep.h"

#include <QFont>
#include <cmath>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/PubMod1Prn.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "outside/LedgerEnv.h"
#include "printctl/IPrintGrid.h"
#include "printctl/IPrintUi.h"
#include "printctl/PrintTypes.h"
#include "printctl/TablePrintControl.h"

namespace mdlBmXmPrint {
namespace {

const QString kQuantityForeign = QStringLiteral("数量外币式");

// Paper, orientation and margins of stored settings.
void ApplySettings(TablePrintControl& ctl, const QStringList& set) {
  if (const int paper = set.value(0).trimmed().toInt(); paper > 0) ctl.SetlngrtpPaperSize(paper);
  ctl.SetlngrtpPaperOrient(set.value(1) == QLatin1String("True") ? 1 : 0);
  if (!set.value(2).isEmpty()) {
    auto whole = [&](int i) { return static_cast<int>(std::lround(set.value(i).toDouble())); };
    ctl.rtpSetMargin(whole(2), whole(3), whole(4), whole(5));
  }
}

void BindTemplates(TablePrintControl& ctl, const PrnBindEnv& bind, const QString& formatName,
                   const WorkTables& tables) {
  const QStringList names = LedgerTemplates(bind, formatName);
  ctl.SetlngrtpType(1);
  ctl.SetstrrtpTempBase(bind.workDbPath);
  ctl.SetstrrtpTitleTempletFile(basPrnUse::TemplatePath(bind.programDir, names.value(0)));
  ctl.SetstrrtpTitleTempTable(tables.Head());
  ctl.SetstrrtpTailTempletFile(basPrnUse::TemplatePath(bind.programDir, names.value(1)));
  ctl.SetstrrtpTailTempTable(tables.Tail());
}

// The print job, and the PDF and its file, are named by the book's title.
void NameDocument(TablePrintControl& ctl, const WorkRow& head) {
  ctl.SetstrrtpQueueName(head.Value(QStringLiteral("Header")).toString().trimmed());
}

int Run(LedgerOutput* output, TablePrintControl& ctl, int action) {
  LedgerOutput own;
  LedgerOutput& out = output ? *output : own;
  return action == kPreview ? out.Preview(ctl) : out.Print(ctl);
}

PrnAction ActionOf(int action) { return action == kPreview ? PrnAction::Preview : PrnAction::Print; }

}  // namespace

// The preview draws its pages from the caller's grid and from the heading
// work tables, which go when the print returns: it holds the call until it
// closes (a modeless one was shut, or read a destroyed grid, at once).
int LedgerOutput::Preview(TablePrintControl& ctl) { return ctl.rtpPrintPreviewAndWait(); }
int LedgerOutput::Print(TablePrintControl& ctl) { return ctl.rtpPrinting(); }

QStringList LedgerTemplates(LedgerEnv& env, const QString& formatName) {
  return LedgerTemplates(PrnBindEnv::From(env), formatName);
}

QStringList LedgerTemplates(const PrnBindEnv& bind, const QString& formatName) {
  QStringList names{QString(), QString(), QString()};
  PubMod1::GetPrintTemplate(formatName, names, bind);
  // The dunning letters print their letter text, which no ledger has.
  const QString own =
      formatName == QLatin1String("GLGrCkd") ? QStringLiteral("auxletter") : QStringLiteral("auxledger");
  auto pick = [&](const QString& n) { return n.isEmpty() || n == QLatin1String("printdef") ? own : n; };
  return {pick(names.value(1)), pick(names.value(2))};
}

bool PrintProcess(LedgerEnv& env, const QString& key, const WindowTexts& window, const QString& style,
                  int action, const PrintArgs& args, const PrintTarget& target, int zbMsg,
                  const QDate& today) {
  TablePrintControl& ctl = *target.ctl;
  ctl.rtpSetParent(nullptr);
  const WorkRow head = HeaderRow(env, key, style, window, args, zbMsg);
  const WorkTables tables(env, key, head, TailRow(env, today));
  const QString formatName = TemplateName(key, style);
  PrnBindEnv bind = PrnBindEnv::From(env);
  bind.ui = target.ui;
  const QStringList set = env.GetPrnSet(formatName);
  BindTemplates(ctl, bind, formatName, tables);
  NameDocument(ctl, head);

  int repeatEnd = 0;
  IPrintHeader* header = nullptr;
  if (key == QLatin1String("BmSZ")) {
    header = target.header;
    repeatEnd = 1;
  } else if (key == QLatin1String("XmTJ")) {
    header = target.header;
    repeatEnd = target.bBmXm ? 1 : 0;
  } else {
    repeatEnd = args.lastRepeat ? *args.lastRepeat : (target.grid ? target.grid->FixedCols() - 1 : -1);
  }
  ctl.SetobjrtpHeader(header);
  ctl.SetobjrtpBodyGrid(target.grid);
  ctl.SetlngrtpBodyRepeatBegin(0);
  ctl.SetlngrtpBodyRepeatEnd(repeatEnd);
  ctl.SetlngrtpStressOrPagedFlag(1);
  ctl.SetbFitPrintFlag(false);
  QFont font(QStringLiteral("宋体"), 10);
  font.setBold(true);
  ctl.SetrtpPrintFont(font);
  ApplySettings(ctl, set);
  basPrnUse::FitBookPage(ctl, formatName, bind);
  ctl.SetbrtpUseSetupDialog(true);
  if (action != kPreview && action != kPrint) return true;
  const int code = Run(target.output, ctl, action);
  if (code == 0) return true;
  if (target.failed)
    target.failed(code);
  else
    ZwMain::ShowPrnError(code, ActionOf(action), target.ui);
  return false;
}

void PrnSetup(LedgerEnv& env, TablePrintControl& ctl, const QString& key, const QString& style) {
  const QString formatName = TemplateName(key, style.isEmpty() ? QStringLiteral("金额式") : style);
  basPrnUse::PageSetup(formatName, ctl, PrnBindEnv::From(env));
}

bool PrintSLMxz(LedgerEnv& env, BatchWindow& w, const QString& account, const QString& code,
                const QString& itemClass, const QString& style, int action, const PaperChoice& paper,
                const QDate& today, const QString& person) {
  if (w.bShutDown) return false;
  const bool project = !itemClass.isEmpty();
  const bool individual = !person.isEmpty();
  TablePrintControl& ctl = *w.ctl;
  ctl.rtpSetParent(nullptr);
  bool prePrinted = paper.proofFitPrt && style != kQuantityForeign;
  // 金额式, 外币金额式, 数量金额式 have layouts 21-23 (department) and 24-26.
  // The individual ledgers' are 27 (金额式), 28 (外币金额式) and 29.
  basPrnUse::PrePrintedLayout pl;
  pl.layout = (style == QStringLiteral("金额式") ? 1 : style == QStringLiteral("外币金额式") ? 2 : 3) +
              (individual ? 26 : project ? 23 : 20);
  const PrnBindEnv bind = PrnBindEnv::From(env);
  if (prePrinted && !basPrnUse::HasPrePrintedLayout(bind, pl)) {
    // No form for this style in the account set: the ledger prints plain,
    // and the run says so once rather than printing a bare grid unsaid.
    prePrinted = false;
    if (!w.noFormSaid) {
      w.noFormSaid = true;
      IPrintUi* ui = bind.ui ? bind.ui : TablePrintControl::DefaultUi();
      if (ui)
        ui->Message(QStringLiteral("提示信息"), QStringLiteral("无法采用套打格式,请选择非套打方式！"),
                    IPrintUi::Information);
    }
  }
  const bool yearLine = prePrinted && paper.tdFormat != 0 && paper.tdFormat != 5 && paper.tdFormat != 6;
  const QString key = individual ? QStringLiteral("GrZb")
                      : project  ? QStringLiteral("XmSLMxz")
                                 : QStringLiteral("BmSLMxz");
  WorkRow head = BatchHeaderRow(env, w.texts, account, code, itemClass, style, yearLine, person);
  WorkRow tail = TailRow(env, today, true);
  if (prePrinted) AddPrePrintedBlanks(env, w.texts, account, head, tail, today);
  const WorkTables tables(env, key, head, tail);
  NameDocument(ctl, head);
  const QString formatName = (individual ? QStringLiteral("GLGrMxz")
                              : project  ? QStringLiteral("GLXmMxz")
                                         : QStringLiteral("GLBmMxz")) +
                             StyleSuffix(style);
  if (prePrinted) {
    pl.tailTable = tables.Tail();
    basPrnUse::InitPrnCtl(ctl, tables.Head(), w.grid, formatName, bind, w.header, 0, 0, pl);
  }
  const QStringList set = env.GetPrnSet(formatName);
  if (!prePrinted) {
    BindTemplates(ctl, bind, formatName, tables);
    ctl.SetobjrtpHeader(w.header);
    ctl.SetobjrtpBodyGrid(w.grid);
    ctl.SetlngrtpStressOrPagedFlag(1);
    ctl.SetbFitPrintFlag(false);
    QFont font(QStringLiteral("宋体"), 9);
    font.setBold(true);
    ctl.SetrtpPrintFont(font);
    ctl.SetlngrtpBodyRepeatBegin(0);
    ctl.SetlngrtpBodyRepeatEnd(individual ? 11 : project ? 12 : 9);
    ApplySettings(ctl, set);
    basPrnUse::FitBookPage(ctl, formatName, bind);
    ctl.SetlngrtpBodyRows(w.oneLines);
  }
  ctl.SetlngrtpStartPageNo(w.startPageNum);
  // The control's setup dialog for the first ledger of a run only.
  const bool firstOfRun = !w.dialogShowFirstFlag;
  ctl.SetbrtpUseSetupDialog(firstOfRun);
  w.dialogShowFirstFlag = true;
  ctl.SetbrtpDelRowHeightIs0(true);
  if (!project && w.processEvents) w.processEvents();
  if (w.bShutDown) return false;
  if (prePrinted) {
    for (int i = 0; i < w.tdWidths.size(); ++i) {
      if (w.setColWidth) w.setColWidth(i, w.tdWidths[i]);
      ctl.rtpSetFitPrintColumn(i, w.tdWidths[i], w.grid ? w.grid->ColAlignment(i) : 0);
    }
  }
  if (action != kPreview && action != kPrint) return true;
  // The first ledger's templates are read before the setup dialog asks for
  // a printer: a run without them is refused before that.
  int result = firstOfRun ? ZwMain::TemplateError(ctl) : 0;
  if (result == 0) result = Run(w.output, ctl, action);
  if (result == 0) {
    w.haveDataFlag = true;
    return true;
  }
  if (result == RtpCode::kNoDataRows) return false;
  if (w.failed) {
    if (!w.failed(result)) w.bShutDown = true;
    return false;
  }
  ZwMain::ShowPrnError(result, ActionOf(action), bind.ui);
  w.bShutDown = true;
  return false;
}

}  // namespace mdlBmXmPrint
