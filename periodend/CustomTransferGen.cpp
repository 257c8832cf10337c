// Custom transfer generation; see CustomTransferGen.h.
#include "periodend/CustomTransferGen.h"

#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "periodend/FormulaCalc.h"
#include "periodend/FormulaEval.h"
#include "periodend/PeriodendLog.h"
#include "periodend/TransferDefStore.h"
#include "periodend/TransferGen.h"
#include "periodend/VouchTemp.h"
#include "periodend/basZZ.h"

namespace CustomTransferGen {

namespace {

using Icon = EngineReporter::Icon;

// One stored line of a custom transfer.
struct DefLine {
  // Position in the definition: it names the line in messages and restores the order after
  // computing.
  int inid = 0;
  QString code, digest;
  bool debit = true;
  QString formula, formulaF, formulaS;
  AuxExpansion::LineItems items;
};

// Reads the lines of one transfer; an unknown number gives an empty vector, which Generate skips.
std::vector<DefLine> readLines(DbConnection& conn, const QString& number) {
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT inid, cCode, cDigest, bd_c, cformula, cformula_f, cformula_s, cDept_id, cPerson_id, "
                     "ccus_id, csup_id, cItem_id FROM GL_bautotran WHERE iType = ? AND ctran_id = ? ORDER BY inid"),
      dbOpenSnapshot, {int(TransferDef::kCustom), number});
  std::vector<DefLine> out;
  for (; !rs->Eof(); rs->MoveNext()) {
    DefLine l;
    l.inid = static_cast<int>(rs->Int(QStringLiteral("inid")));
    l.code = rs->Text(QStringLiteral("cCode")).trimmed();
    l.digest = rs->Text(QStringLiteral("cDigest"));
    // Anything but 0 counts as debit.
    l.debit = rs->Int(QStringLiteral("bd_c")) != 0;
    // Trimming makes a formula of blanks empty, so Transfer's test for a missing formula catches
    // it too.
    l.formula = rs->Text(QStringLiteral("cformula")).trimmed();
    l.formulaF = rs->Text(QStringLiteral("cformula_f")).trimmed();
    l.formulaS = rs->Text(QStringLiteral("cformula_s")).trimmed();
    l.items.dept = rs->Text(QStringLiteral("cDept_id")).trimmed();
    l.items.person = rs->Text(QStringLiteral("cPerson_id")).trimmed();
    l.items.cus = rs->Text(QStringLiteral("ccus_id")).trimmed();
    l.items.sup = rs->Text(QStringLiteral("csup_id")).trimmed();
    l.items.item = rs->Text(QStringLiteral("cItem_id")).trimmed();
    out.push_back(l);
  }
  return out;
}

// Where a line is computed, by the calls of its amount formula. A formula
// that does not parse counts as ordinary: its check fails when computed.
basZZ::LineOrder orderOf(const QString& formula) {
  FormulaCalc calc;
  int err = 0;
  QString calls;
  // Parse is used only for the list of calls, from which OrderOf tells the line's place.
  calc.Parse(formula, err, calls);
  return err == 0 ? basZZ::OrderOf(calls) : basZZ::LineOrder::Ordinary;
}

// One Run serves all numbers of a generation. ev_ and number_ hold the state of the latest
// Transfer, so Lines must be called after it and before the next one.
class Run {
 public:
  Run(LedgerEnv& env, EngineReporter& reporter, int month, AuxExpansion::Mode mode)
      : env_(env), rep_(reporter), ev_(env, month), mode_(mode) {}

  // Computes one transfer; true when it left lines to write.
  bool Transfer(const QString& number, const std::vector<DefLine>& lines, bool& written) {
    written = false;
    // The evaluator is shared between transfers, so each voucher starts by resetting it.
    ev_.ResetVoucher();
    number_ = number;
    // These point into the caller's `lines`, which stays unchanged for the whole call.
    std::vector<const DefLine*> ordinary, counters;
    const DefLine* difference = nullptr;
    bool failed = false;
    // All lines are sorted by kind before any is computed, so an empty formula or a second
    // difference line stops the transfer with nothing calculated.
    for (const DefLine& l : lines) {
      if (l.formula.isEmpty()) {
        rep_.Show(Icon::Information, TransferGen::kCaption,
                  QStringLiteral("第 %1 号自定义转账凭证第 %2 条分录金额公式为空").arg(number).arg(l.inid));
        failed = true;
        break;
      }
      switch (orderOf(l.formula)) {
        case basZZ::LineOrder::Ordinary:
          ordinary.push_back(&l);
          break;
        case basZZ::LineOrder::Counter:
          counters.push_back(&l);
          break;
        case basZZ::LineOrder::Difference:
          // A voucher balances on one line; a second would be dropped or
          // would balance twice.
          if (difference) {
            rep_.Show(Icon::Error, TransferGen::kCaption,
                      QStringLiteral("第 %1 号自定义转账凭证第 %2 分录与第 %3 分录都取借贷平衡差额(CE)，"
                                     "一张凭证只能有一条")
                          .arg(number)
                          .arg(difference->inid)
                          .arg(l.inid));
            failed = true;
          }
          difference = &l;
          break;
      }
      // The break statements inside the switch leave only the switch; this one ends the loop after
      // a second difference line.
      if (failed) break;
    }
    bool carried = false;
    // After a failure the remaining lines are passed over. A kZero result changes neither flag, so
    // a zero line does not spoil a transfer in which another line carried something.
    const auto compute = [this, &failed, &carried](const DefLine* l) {
      if (failed) return;
      const int r = line(*l);
      if (r == FormulaEvaluator::kFailed) failed = true;
      if (r == FormulaEvaluator::kWritten) carried = true;
    };
    for (const DefLine* l : ordinary) compute(l);
    for (const DefLine* l : counters) compute(l);
    if (difference) compute(difference);
    // One failed line drops the whole transfer, since a voucher lacking a line must not reach the
    // table.
    if (failed || !carried) {
      rep_.Show(Icon::Information, TransferGen::kCaption,
                QStringLiteral("第 %1 号自定义转账凭证有公式不合法或余额均为零").arg(number));
      return false;
    }
    // kWritten does not promise a row: amounts below 0.01 are not stored. The result is then true
    // with `written` false, and Generate skips the transfer without a message.
    written = !ev_.Rows().empty();
    return true;
  }

  // The computed lines of the transfer in the definition's order.
  QList<GeneratedLine> Lines(const QString& sign) const {
    // A copy is sorted, so the evaluator's own rows keep their order.
    std::vector<OneTempRow> rows = ev_.Rows();
    // inidsub orders the rows that one open line gave for its several items; rows equal in both
    // keep the order they were computed in.
    std::stable_sort(rows.begin(), rows.end(), [](const OneTempRow& a, const OneTempRow& b) {
      return a.inid != b.inid ? a.inid < b.inid : a.inidsub < b.inidsub;
    });
    QList<GeneratedLine> out;
    for (const OneTempRow& r : rows) {
      GeneratedLine g;
      g.csign = sign;
      g.coutsign = QStringLiteral("自定义转账");
      // Comes from the latest Transfer, like the rows themselves.
      g.coutno_id = number_;
      g.cdigest = r.cdigest;
      g.ccode = r.ccode;
      g.cexch_name = r.cexch_name;
      g.md = r.md;
      g.mc = r.mc;
      g.md_f = r.md_f;
      g.mc_f = r.mc_f;
      g.nfrat = r.nfrat;
      g.nd_s = r.nd_s;
      g.nc_s = r.nc_s;
      g.cdept_id = r.cdept_id;
      g.cperson_id = r.cperson_id;
      g.ccus_id = r.ccus_id;
      g.csup_id = r.csup_id;
      g.citem_id = r.citem_id;
      g.citem_class = r.citem_class;
      out << g;
    }
    return out;
  }

 private:
  QString where(int inid) const { return QStringLiteral("第 %1 号自定义转账凭证第 %2 分录").arg(number_).arg(inid); }

  // One definition line: kWritten, kZero or kFailed (its message shown).
  int line(const DefLine& l) {
    KmInfo km;
    if (!env_.GetKmInfo(l.code, km)) {
      rep_.Show(Icon::Error, TransferGen::kCaption, where(l.inid) + QStringLiteral("的科目“%1”不存在").arg(l.code));
      return FormulaEvaluator::kFailed;
    }
    AuxExpansion::LineFormulas f;
    f.amount = l.formula;
    // A foreign or quantity formula counts only where the account keeps one.
    if (!km.CurrencyName.isEmpty()) f.foreign = l.formulaF;
    if (!km.Measure.isEmpty()) f.quantity = l.formulaS;
    // The entries are references into `f`, so the call lists found by the check land directly in
    // the structure that FormulaExec receives.
    const struct {
      const QString& formula;
      QString& calls;
      const char* prefix;
    } checks[] = {{f.amount, f.amountCalls, "金额公式不合法:"},
                  {f.foreign, f.foreignCalls, "外币公式不合法:"},
                  {f.quantity, f.quantityCalls, "数量公式不合法:"}};
    for (const auto& c : checks) {
      // Only foreign and quantity can be empty here; Transfer has already refused an empty amount
      // formula.
      if (c.formula.isEmpty()) continue;
      // 0 means the formula is valid. The first invalid one ends the line, so a single message is
      // shown for it.
      const int code = basZZ::CheckFormula(env_, c.formula, c.calls);
      if (code != 0) {
        rep_.Show(Icon::Error, TransferGen::kCaption,
                  where(l.inid) + QStringLiteral("\r\n") + QString::fromUtf8(c.prefix) + basZZ::GetFormulaErr(code));
        return FormulaEvaluator::kFailed;
      }
    }
    // Must come before FormulaExec, which computes whatever line is set on the evaluator.
    ev_.SetLine({l.inid, l.code, l.digest, l.debit});
    const int r = AuxExpansion::FormulaExec(ev_, env_, km, l.code, l.items, mode_, f);
    // Only a failure is shown here; kZero is returned silently and weighed in Transfer together
    // with the other lines.
    if (r == FormulaEvaluator::kFailed) {
      QString text = where(l.inid) + QStringLiteral("TY()公式不合法或KVO()公式不合法或有计算错误或辅助项不合法");
      if (!ev_.LastError().isEmpty()) text += QStringLiteral("\r\n") + ev_.LastError();
      rep_.Show(Icon::Error, TransferGen::kCaption, text);
    }
    return r;
  }

  // Held by reference: both the environment and the reporter must outlive the Run.
  LedgerEnv& env_;
  EngineReporter& rep_;
  FormulaEvaluator ev_;
  AuxExpansion::Mode mode_;
  QString number_;
};

}  // namespace

std::vector<Transfer> List(LedgerEnv& env) {
  std::vector<Transfer> out;
  for (const TransferDef::CustomHead& h : TransferDef::ListCustomForGeneration(env.Conn())) {
    Transfer t;
    t.number = h.tranId;
    t.text = h.text;
    t.sign = h.sign;
    LedgerEnv::PzlbInfo type;
    // When the voucher type is not found, the bare sign is shown, so the transfer still appears in
    // the list.
    t.typeText = env.GetPzlbInfo(h.sign, type) ? h.sign + QLatin1Char(' ') + type.TypeName : h.sign;
    out.push_back(t);
  }
  return out;
}

Outcome Generate(LedgerEnv& env, EngineReporter& reporter, const QStringList& numbers, int month,
                 AuxExpansion::Mode mode, VouchTemp& table, const std::function<void(const QString&)>& progress) {
  // This check and the question about unposted vouchers come before Rebuild, so leaving at either
  // point does not touch the table.
  if (numbers.isEmpty()) {
    reporter.Show(Icon::Information, TransferGen::kCaption, QStringLiteral("请选择要结转的凭证"));
    return Outcome::NothingMarked;
  }
  DbConnection& conn = env.Conn();
  if (!TransferGen::ConfirmUnposted(conn, reporter, month)) return Outcome::Declined;
  table.Rebuild(VouchTemp::Variant::Plain);
  Run run(env, reporter, month, mode);
  for (const QString& number : numbers) {
    // A database error ends only the current number: it is logged and shown, and the loop goes on
    // with the next.
    try {
      const std::vector<DefLine> lines = readLines(conn, number);
      if (lines.empty()) continue;
      // `progress` may be empty, and calling an empty std::function throws, hence the test.
      if (progress) progress(QStringLiteral("正在生成编号为：") + number + QStringLiteral(" 的凭证"));
      bool written = false;
      // Transfer has shown its own message when it returns false, so nothing is added here.
      if (!run.Transfer(number, lines, written) || !written) continue;
      // The sign is taken from the transfer's first line by inid and applied to all its generated
      // lines.
      const QString sign = conn.Scalar(QStringLiteral("SELECT cSign FROM GL_bautotran WHERE iType = ? AND ctran_id = ? "
                                                      "ORDER BY inid"),
                                       {int(TransferDef::kCustom), number})
                               .toString();
      table.AddVoucher(run.Lines(sign));
    } catch (const DbError& e) {
      Log::Failure(glPeriodend, e);
      reporter.Show(Icon::Error, TransferGen::kCaption,
                    QStringLiteral("第 %1 号自定义转账凭证没有生成：").arg(number) + e.Text());
    }
  }
  // An empty text marks the end of the progress messages, also when nothing was generated.
  if (progress) progress(QString());
  // The table's rows decide the outcome: if two of three numbers fail and one is added, the result
  // is still Generated.
  if (table.RowCount() == 0) {
    reporter.Show(Icon::Information, TransferGen::kCaption, QStringLiteral("没有生成自定义结转转账凭证"));
    return Outcome::NothingGenerated;
  }
  return Outcome::Generated;
}

}  // namespace CustomTransferGen
