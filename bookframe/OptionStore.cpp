// Loading, checking and storing the options of the options window.
#include "bookframe/OptionStore.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/TdPaper.h"
#include "bookframe/ZwMainBooks.h"
#include "bookframe/modFun.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace OptionStore {

namespace {

// Moves the account-set options between the running program and a map of texts that a window
// shows. Load fills the map, Check refuses bad input, and Save compares the shown map with the
// kept one, gathers the rows to write and commits them in one transaction. After the commit Save
// brings the options in memory, the start date, the closed periods and the print widths into line.
// The paper import and the currency texts come last, as separate steps whose failure leaves the
// commit standing.
const QString kGL = QStringLiteral("GL");
const QString kAA = QStringLiteral("AA");
const QString kCaption = QStringLiteral("提示信息");

// The spelling matters: changes are found by comparing texts, and Save tests bPrnNewVer and
// bProofFitPrt against exactly "True".
QString Bool(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// One option row waiting to be stored. Save runs through the same list twice, first into the
// database and after the commit into AccOptions, so both receive the same values in the same
// order.
struct Write {
  QString sys;
  QString key;
  QString value;
};

// A number outside 16 bits falls to low, not to the nearer bound. With 25..60, "70" gives 60, but
// "40000" gives 25, as does "abc".
int Clamp(const QString& text, int low, int high) {
  const QString t = text.trimmed();
  bool any =
      !t.isEmpty() && (t[0].isDigit() || ((t[0] == u'-' || t[0] == u'+') && t.size() > 1 && t[1].isDigit()));
  // A sign counts only when a digit follows it, so "-" and "+x" end here.
  if (!any) return low;
  const int n = AccOptions::LeadingNumber(t, low);
  if (n < -32768 || n > 32767) return low;
  return n < low ? low : (n > high ? high : n);
}

}  // namespace

// The order is shared: Load pairs each key with the value at the same index, and Save takes the
// last two as voucher cells. A new book key must go before those two, with its value at the same
// place in Load.
const QStringList& LineKeys() {
  static const QStringList keys{QStringLiteral("iMnyPrtLn"),        QStringLiteral("iFgnCurPrnLn"),
                                QStringLiteral("iQuanMnyPrnLn"),    QStringLiteral("iQuanFgnCurPrnLn"),
                                QStringLiteral("iMnyDryPrnLn"),     QStringLiteral("iFgnCurDryPrnLn"),
                                QStringLiteral("iQuanMnyDryPrnLn"), QStringLiteral("iQuanFgnDryPrnLn"),
                                QStringLiteral("iMnyMulPrnLn"),     QStringLiteral("iMnyPzPrnLn"),
                                QStringLiteral("iQuanFgnPzPrnLn")};
  return keys;
}

// Load pairs these keys by index with its own list of widths, so a change of order here needs the
// same change there.
const QStringList& WidthKeys() {
  static const QStringList keys{QStringLiteral("iBreifWdth"),  QStringLiteral("iFgnCurDgt"),
                                QStringLiteral("iQuanDgt"),    QStringLiteral("iMnyDgt"),
                                QStringLiteral("iExchLength"), QStringLiteral("iPriceLength")};
  return keys;
}

int ClampBookLines(const QString& text) { return Clamp(text, 25, 60); }
int ClampVoucherLines(const QString& text) { return Clamp(text, 5, 20); }

int BoxNumber(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  while (i < t.size() && (t[i].isDigit() || t[i] == u'.')) ++i;
  bool ok = false;
  const double v = t.left(i).toDouble(&ok);
  // The limit of a million keeps the rounded value well inside an int.
  if (!ok || !std::isfinite(v) || std::fabs(v) > 1e6) return 0;
  return static_cast<int>(std::lround(v));
}

// The result serves as the kept side of Save's comparison, where a different spelling of the same
// value already counts as a change.
Form Load(LedgerEnv& env) {
  const AccOptions& o = env.Options();
  Form f;
  f[QStringLiteral("bMakShtSort")] = Bool(o.MakShtSort());
  f[QStringLiteral("bCurRed")] = Bool(o.CurRed());
  f[QStringLiteral("bOthCtlSubj")] = Bool(o.OthCtlSubj());
  f[QStringLiteral("bProofModify")] = Bool(o.ProofModify());
  f[QStringLiteral("bCheque")] = Bool(o.Cheque());
  f[QStringLiteral("bVouchCode")] = Bool(o.VouchCode());
  f[QStringLiteral("bMakShtCtl")] = Bool(o.MakShtCtl());
  // Shown as "1" or "0", unlike the True and False of its neighbours.
  f[QStringLiteral("iPlanCtlStl")] = o.PlanCtlStl() ? QStringLiteral("1") : QStringLiteral("0");
  f[QStringLiteral("iXchgRateStl")] = Bool(o.XchgRateStl());
  f[QStringLiteral("iCtlStlCust")] = Bool(o.CtlStlCust());
  f[QStringLiteral("iCtlStlProvid")] = Bool(o.CtlStlProvid());
  // Two controls start from one option value; Save writes both of them to bProofSndSprt.
  f[QString::fromLatin1(kVoicePrompt)] = Bool(o.ManualProofNo());
  f[QStringLiteral("bProofSndSprt")] = Bool(o.ManualProofNo());
  f[QStringLiteral("bProofFoldNote")] = Bool(o.ProofFoldNote());
  f[QStringLiteral("bProofVert")] = Bool(o.ProofVert());
  f[QStringLiteral("bProofSign")] = Bool(o.ProofSign());
  f[QStringLiteral("bQryCtlSubj")] = Bool(o.QryCtlSubj());
  f[QStringLiteral("bAlgnWithBlk")] = Bool(o.AlgnWithBlk());
  f[QStringLiteral("bProofFitPrt")] = Bool(o.ProofFitPrt());
  const QString newVer = env.GetOption(kGL, QStringLiteral("bPrnNewVer"));
  // Any text other than these two spellings, an empty one included, shows as False.
  f[QStringLiteral("bPrnNewVer")] = Bool(newVer == QLatin1String("True") || newVer == QLatin1String("true"));
  f[QStringLiteral("iDatOutStl")] = Bool(o.DatOutStl());
  const QList<int> widths{o.BreifWdth(), o.FgnCurDgt(),  o.QuanDgt(),
                          o.MnyDgt(),    o.ExchLength(), o.PriceLength()};
  for (int i = 0; i < WidthKeys().size(); ++i) f[WidthKeys()[i]] = QString::number(widths[i]);
  const QList<int> lines{o.MnyPrtLn(),    o.FgnCurPrnLn(),    o.QuanMnyPrnLn(),    o.QuanFgnCurPrnLn(),
                         o.MnyDryPrnLn(), o.FgnCurDryPrnLn(), o.QuanMnyDryPrnLn(), o.QuanFgnDryPrnLn(),
                         o.MnyMulPrnLn(), o.MnyPzPrnLn(),     o.QuanFgnPzPrnLn()};
  for (int i = 0; i < LineKeys().size(); ++i) f[LineKeys()[i]] = QString::number(lines[i]);
  f[QString::fromLatin1(kStartDate)] = env.DateToStr(env.StartDate().StartDate);
  f[QStringLiteral("iQuanDecDgt")] = QString::number(o.QuanDecDgt());
  f[QStringLiteral("iPriceDecDgt")] = QString::number(o.PriceDecDgt());
  f[QStringLiteral("iMoneyDecDgt")] = env.GetOption(kGL, QStringLiteral("iMoneyDecDgt"));
  f[QString::fromLatin1(kCurCode)] = o.CurCode();
  f[QString::fromLatin1(kCurName)] = o.CurName();
  // The shown digit is not the number in memory: 1 shows as "0" and any other value as "1". The
  // same holds for the two lines below.
  f[QStringLiteral("iDepSrtStl")] = o.DepSrtStl() == 1 ? QStringLiteral("0") : QStringLiteral("1");
  f[QStringLiteral("iPerSrtStl")] = o.PerSrtStl() == 1 ? QStringLiteral("0") : QStringLiteral("1");
  f[QStringLiteral("iItmSrtStl")] = o.ItmSrtStl() == 1 ? QStringLiteral("0") : QStringLiteral("1");
  f[QString::fromLatin1(kPaperFamily)] = QString::number(ZwMain::GetTdFormat(env));
  const int zb = AccOptions::LeadingNumber(env.GetOption(kGL, QStringLiteral("iZBMsg")), 0);
  // A stored number outside 1..4 shows as "0", so a 7 reads as none chosen.
  f[QString::fromLatin1(kSpecialEdition)] = QString::number(zb >= 1 && zb <= 4 ? zb : 0);
  return f;
}

// The year is compared first, so another login year costs no query, and the chain stops at the
// first table that holds a matching row. Period-1 rows whose mb is zero do not block the change.
bool CanChangeStartDate(LedgerEnv& env) {
  if (env.LoginDate().Year != env.StartDate().StartYear) return false;
  DbConnection& c = env.Conn();
  return !c.Exists(QStringLiteral("SELECT 1 FROM exch")) &&
         !c.Exists(QStringLiteral("SELECT 1 FROM GL_accvouch")) &&
         !c.Exists(QStringLiteral("SELECT 1 FROM GL_accsum WHERE iperiod = 1 AND mb <> 0")) &&
         !c.Exists(QStringLiteral("SELECT 1 FROM GL_accass WHERE iperiod = 1 AND mb <> 0"));
}

bool HasCustomerAccounts(DbConnection& acc) {
  return acc.Exists(QStringLiteral("SELECT 1 FROM code WHERE bcus = 1 AND bend = 1"));
}
bool HasSupplierAccounts(DbConnection& acc) {
  return acc.Exists(QStringLiteral("SELECT 1 FROM code WHERE bsup = 1 AND bend = 1"));
}

// Tests the date, then the decimals, then the widths, and returns at the first refusal, so one
// call yields one message. The date is tested only when its control is enabled, the numbers on
// each call.
Refusal Check(LedgerEnv& env, const Form& shown, const Context& ctx) {
  const QString dateKey = QString::fromLatin1(kStartDate);
  const QString dateText = shown.value(dateKey);
  if (ctx.startDateEnabled) {
    // -1 is the accepting answer of CheckDate. The test comes first so that StrToDate below gets
    // only a text that passed.
    if (env.CheckDate(dateText) != -1) return {QStringLiteral("请输入正确的启用日期！"), dateKey};
    if (env.LoginDate().Year == env.StartDate().StartYear) {
      const QDate d = env.StrToDate(dateText);
      const KjqjInfo& p = env.Periods();
      // Periods count from 0 here, and the second argument picks the first (0) or last (1) day:
      // the span runs from the start of period 1 to the end of period 12.
      if (d < p.PeriodDate(0, 0) || d > p.PeriodDate(11, 1))
        return {QStringLiteral("您输入的启用日期必须在本会计年度内！"), dateKey};
      // An accStartDate that the caller left invalid sets no lower limit.
      if (ctx.accStartDate.isValid() && d < ctx.accStartDate)
        return {QStringLiteral("您输入的启用日期必须在系统启用日期后！"), dateKey};
    }
  }
  const struct {
    const char* key;
    int low, high;
    const char* message;
  } ranges[] = {
      {"iQuanDecDgt", 2, 6, "数量小数位取值范围应在2~6之间。"},
      {"iPriceDecDgt", 2, 8, "单价小数位取值范围应在2~8之间。"},
      {"iMoneyDecDgt", 0, 2, "本位币精度取值范围应在0~2之间。"},
  };
  for (const auto& r : ranges) {
    // An empty box counts as 0, which the lower limit of 2 refuses for quantity and price, while
    // iMoneyDecDgt accepts 0.
    const int n = BoxNumber(shown.value(QString::fromLatin1(r.key)));
    if (n < r.low || n > r.high) return {QString::fromUtf8(r.message), QString::fromLatin1(r.key)};
  }
  // The widths are kept in byte-sized properties: a width the printing
  // could not hold is refused rather than cut.
  for (const QString& k : WidthKeys()) {
    // The default of -1 makes a box without a number fail the range test; a default of 0 would let
    // it pass.
    const int n = AccOptions::LeadingNumber(shown.value(k), -1);
    if (n < 0 || n > 255) return {QStringLiteral("打印位数宽度取值范围应在0~255之间。"), k};
  }
  return {};
}

// The order is the rule here: gather the rows, commit them, change memory, then import paper and
// store the currency. A failure after the commit is reported, and stored stays true.
Outcome Save(LedgerEnv& env, const Form& kept, const Form& shown, const Context& ctx,
             EngineReporter& reporter) {
  Outcome out;
  // A key absent from a form reads as an empty text, so one absent from both forms is unchanged.
  auto changed = [&](const QString& k) { return shown.value(k) != kept.value(k); };
  QList<Write> writes;
  // formKey serves a control whose form key differs from its option key, as with kVoicePrompt.
  auto when = [&](const QString& sys, const QString& key, const QString& formKey = {}) {
    const QString k = formKey.isEmpty() ? key : formKey;
    if (changed(k)) writes.append({sys, key, shown.value(k)});
  };

  // Read before the transaction: options are never read inside a storing
  // transaction (a read there held up concurrent saves on a server).
  const int currentFamily = ZwMain::GetTdFormat(env);
  // A callback that is not set counts as not hiding.
  const bool hide = ctx.hideCurrentAccounts ? ctx.hideCurrentAccounts() : false;

  for (const char* k : {"bMakShtSort", "bCurRed", "bOthCtlSubj", "bProofModify", "bCheque", "bVouchCode",
                        "bMakShtCtl", "iPlanCtlStl"})
    when(kGL, QString::fromLatin1(k));
  when(kAA, QStringLiteral("iXchgRateStl"));
  // The plain bProofSndSprt control is appended further down, so when both controls changed, its
  // row is stored and applied last.
  when(kGL, QStringLiteral("bProofSndSprt"), QString::fromLatin1(kVoicePrompt));
  for (const char* k : {"bProofFoldNote", "bProofVert", "bProofSign"}) when(kGL, QString::fromLatin1(k));
  // Set from the comparison, before anything is written, so it has a meaning only when stored is
  // true as well.
  out.customerStored = changed(QStringLiteral("iCtlStlCust"));
  when(kAA, QStringLiteral("iCtlStlCust"));
  out.supplierStored = changed(QStringLiteral("iCtlStlProvid"));
  when(kAA, QStringLiteral("iCtlStlProvid"));
  // A print width is stored as its number: a text after it would read back
  // as another value in every other place that reads the option.
  for (const QString& k : WidthKeys())
    if (changed(k)) writes.append({kGL, k, QString::number(AccOptions::LeadingNumber(shown.value(k), 0))});
  when(kGL, QStringLiteral("iDatOutStl"));
  when(kGL, QStringLiteral("bProofSndSprt"));
  // The text is normalised: whatever is not exactly "True" is stored as "False".
  writes.append({kGL, QStringLiteral("bPrnNewVer"),
                 shown.value(QStringLiteral("bPrnNewVer")) == QLatin1String("True")
                     ? QStringLiteral("True")
                     : QStringLiteral("False")});
  when(kGL, QStringLiteral("bProofFitPrt"));
  when(kGL, QStringLiteral("bQryCtlSubj"));
  when(kGL, QStringLiteral("bAlgnWithBlk"));
  for (int i = 0; i < LineKeys().size(); ++i) {
    const QString& k = LineKeys()[i];
    if (!changed(k)) continue;
    // With eleven keys, indexes 9 and 10 are the voucher cells. A typed 30 is stored as 20 there,
    // but stays 30 in a book cell.
    const bool voucher = i >= LineKeys().size() - 2;
    const int n = voucher ? ClampVoucherLines(shown.value(k)) : ClampBookLines(shown.value(k));
    writes.append({kGL, k, QString::number(n)});
  }
  const struct {
    const char* key;
    int low, high;
  } decimals[] = {{"iQuanDecDgt", 2, 6}, {"iPriceDecDgt", 2, 8}, {"iMoneyDecDgt", 0, 2}};
  // The limits of Check are applied once more, so a value outside them cannot reach the rows: a
  // quantity box of "9" is stored as 6.
  for (const auto& d : decimals) {
    const QString k = QString::fromLatin1(d.key);
    if (changed(k))
      writes.append({kGL, k, QString::number(std::clamp(BoxNumber(shown.value(k)), d.low, d.high))});
  }
  const int special = AccOptions::LeadingNumber(shown.value(QString::fromLatin1(kSpecialEdition)), 0);
  // The edition is not compared with the kept form: a shown 1..4 is stored on each save that meets
  // the conditions, and 0 leaves the stored one alone.
  const bool storeSpecial = ctx.specialFrameVisible && ctx.isSupervisor && special >= 1 && special <= 4;
  for (const char* k : {"iDepSrtStl", "iPerSrtStl", "iItmSrtStl"}) when(kGL, QString::fromLatin1(k));

  // The start date.
  const QString dateKey = QString::fromLatin1(kStartDate);
  QDate start;
  int startPeriod = 0;
  // Unless all three conditions hold, start stays invalid and startPeriod 0, which is how the
  // later blocks know that the start has not moved.
  if (ctx.startDateEnabled && changed(dateKey) && env.CheckDate(shown.value(dateKey)) == -1) {
    start = env.StrToDate(shown.value(dateKey));
    startPeriod = env.GetPeriod(start);
    // The start is moved back to the first day of its period. Periods are numbered from 1 but
    // PeriodDate counts from 0, so a date within period 3 becomes PeriodDate(2, 0).
    if (startPeriod != 0) start = env.Periods().PeriodDate(startPeriod - 1, 0);
    writes.append({kGL, dateKey, start.toString(QStringLiteral("yyyy-MM-dd"))});
  }

  DbConnection& conn = env.Conn();
  try {
    // An exception below skips Commit, and txn is destroyed before the handler runs, so logging
    // and reporting happen after the transaction object is gone.
    DbTransaction txn(conn);
    for (const Write& w : writes) LedgerEnv::StoreOptionRow(conn, w.sys, w.key, w.value);
    if (storeSpecial) {
      const QString v = QString::number(special);
      // An UPDATE alone would store nothing in an account set that has no iZBMsg row yet.
      if (conn.Exists(
              QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID = 'GL' AND cName = 'iZBMsg'")))
        conn.Execute(
            QStringLiteral("UPDATE AccInformation SET cValue = ? WHERE cSysID = 'GL' AND cName = 'iZBMsg'"),
            {v});
      else
        conn.Execute(
            QStringLiteral("INSERT INTO AccInformation (cSysID, cID, cName, cCaption, cType, cValue, "
                           "cDefault, bVisible, bEnable) VALUES ('GL', '49', 'iZBMsg', ?, 'Integer', ?, "
                           "'0', 0, 0)"),
            {QStringLiteral("专版信息"), v});
    }
    if (start.isValid() && startPeriod > 0) {
      // Periods before the start count as closed. With startPeriod 4, periods 1 to 3 get 1, and
      // those from 4 on get 0.
      conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod < ?"), {startPeriod});
      conn.Execute(QStringLiteral("UPDATE GL_mend SET bflag = 0 WHERE iperiod >= ?"), {startPeriod});
    }
    txn.Commit();
  } catch (const DbError& e) {
    Log::Failure(glBookframe, e);
    reporter.Error(kCaption, QStringLiteral("选项保存失败，所有改动均未保存：") + e.Text());
    return out;
  }
  out.stored = true;

  // The running program follows the committed rows.
  for (const Write& w : writes) env.Options().ApplyOption(w.sys, w.key, w.value);
  // Must come after ApplyOption, so that the answer follows the new choice; the hiding flag
  // overrides it.
  out.customerMenus = !hide && env.Options().CtlStlCust();
  out.supplierMenus = !hide && env.Options().CtlStlProvid();
  if (storeSpecial) {
    out.specialStored = true;
    out.specialEdition = special;
  }
  if (start.isValid() && startPeriod > 0) {
    env.StartDate().StartDate = start;
    env.StartDate().StartPeriod = startPeriod;
    // Repeats the GL_mend flags in memory. Index i is period i + 1, so startPeriod 4 closes
    // indexes 0 to 2 and opens the rest.
    for (int i = 0; i < 12; ++i) env.Periods().SetClosed(i, i < startPeriod - 1);
    modFun::InitStartMonth(env);  // the customer and supplier books count from the new start
    const QDate loginStart(env.LoginDate().Year, startPeriod, 1);
    // The rows are already committed, so a refusal only warns. A start in period 1 passes 0 as the
    // last closed month.
    if (ctx.tellLogin && !ctx.tellLogin(loginStart, startPeriod - 1))
      reporter.Warning(kCaption, QStringLiteral("启用日期已保存，但未能通知系统管理，请重新登录后再试。"));
  }
  // Takes the widths from the options, so it has to follow the ApplyOption loop.
  PubMod1::InitPrnWidths(env.Options());

  // The pre-printed paper, when the box is ticked and another family is chosen.
  const int chosen = AccOptions::LeadingNumber(shown.value(QString::fromLatin1(kPaperFamily)), 7);
  if (shown.value(QStringLiteral("bProofFitPrt")) == QLatin1String("True") && chosen >= 0 && chosen <= 6 &&
      chosen != currentFamily) {
    if (TdPaper::InputBookTypeTable(env, chosen)) {
      out.paperImported = true;
    } else {
      out.paperFailed = true;
      reporter.Error(QStringLiteral("提示"), QStringLiteral("套打纸型设置失败，请用手工引入的方法"));
    }
  }

  // The currency texts of the system database, last.
  const struct {
    const char* key;
    const char* column;
  } currency[] = {{kCurCode, "cCurCode"}, {kCurName, "cCurName"}};
  // These texts go through SysConn, outside the transaction above. A failure ends the loop, so a
  // failed code leaves the name unwritten too.
  for (const auto& c : currency) {
    const QString k = QString::fromLatin1(c.key);
    if (!changed(k)) continue;
    try {
      // A placeholder cannot stand for a column name, so the column comes from the fixed list
      // above, while the typed text is bound as a value.
      env.SysConn().Execute(
          QStringLiteral("UPDATE UA_Account SET %1 = ? WHERE cAcc_Id = ?").arg(QLatin1String(c.column)),
          {shown.value(k), env.Options().AccId()});
      // Reached only when Execute did not throw, so memory keeps the old text after a failure.
      if (k == QLatin1String(kCurCode))
        env.Options().SetCurCode(shown.value(k));
      else
        env.Options().SetCurName(shown.value(k));
    } catch (const DbError& e) {
      Log::Failure(glBookframe, e);
      out.currencyFailed = true;
      reporter.Error(kCaption, QStringLiteral("本位币保存失败：") + e.Text());
      break;
    }
  }
  return out;
}

}  // namespace OptionStore
