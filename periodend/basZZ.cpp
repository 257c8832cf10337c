// Call-list readers, error texts and the formula checker; see basZZ.h.
#include "periodend/basZZ.h"

#include <QFileInfo>

#include "outside/LedgerEnv.h"
#include "periodend/FormulaCalc.h"

namespace basZZ {

namespace {

// Reads call lists, the texts in which FormulaCalc names the functions a formula calls, and
// decides from them whether that formula can be evaluated. CheckFormula parses the formula, takes
// entries off the list with PopCall, has CheckCall test each one, and then calculates with one
// test value per call. FamilyOf picks the argument rules there and the line order in OrderOf. The
// readers trim the string they are given, so callers pass a modifiable copy when the original must
// stay as it is.
const QString kCrLf = QStringLiteral("\r\n");
// Holds a CR LF itself, so an entry has to be cut off before this mark; otherwise GetCallArgCount
// would count one argument too many.
const QString kEntryEnd = QStringLiteral("\t\r\n");

// Trims blanks only: a Tab CR LF at the end of a list must survive.
QString trimBlanks(const QString& s) {
  qsizetype a = 0, b = s.size();
  while (a < b && s[a] == QLatin1Char(' ')) ++a;
  while (b > a && s[b - 1] == QLatin1Char(' ')) --b;
  return s.mid(a, b - a);
}

QString leftTrimBlanks(const QString& s) {
  qsizetype a = 0;
  while (a < s.size() && s[a] == QLatin1Char(' ')) ++a;
  return s.mid(a);
}

bool isPeriod(const QString& a) {
  if (a == QStringLiteral("年") || a == QStringLiteral("月")) return true;
  // Numbers are compared by value, so "03" passes as 3; 0 and 13 fall outside the range.
  bool ok = false;
  const double v = a.toDouble(&ok);
  return ok && v >= 1 && v <= 12;
}

bool isSide(const QString& upper) {
  // Upper-case forms only. GetCallArg lower-cases what it returns, so CheckCall has to upper-case
  // the side first or "DR" would never match.
  static const QStringList sides = {QStringLiteral("借"), QStringLiteral("贷"), QStringLiteral("DR"),
                                    QStringLiteral("CR"), QStringLiteral("J"),  QStringLiteral("D")};
  return sides.contains(upper);
}

// `arg` as written, not lower-cased: an account named in Latin letters keeps
// its case in the chart.
bool accountMissing(LedgerEnv& env, const QString& arg) {
  // An omitted account is no error here; only a code that FindKm does not resolve counts as
  // missing.
  return !arg.isEmpty() && env.FindKm(arg, 2, false).isEmpty();
}

bool fileMissing(const QString& path) {
  // A directory counts as missing too, and a relative path is taken from the current working
  // directory.
  const QFileInfo f(path);
  return !f.exists() || !f.isFile();
}

}  // namespace

QString GetCallName(QString& entry) {
  entry = leftTrimBlanks(entry);
  const qsizetype at = entry.indexOf(kCrLf);
  // Both cases end as Family::Unknown in CheckCall, because FamilyOf matches no empty name.
  if (at <= 0) return {};
  return entry.left(at).trimmed().toUpper();
}

int GetCallArgCount(QString& entry) {
  entry = trimBlanks(entry);
  // The name has a CR LF of its own, hence minus one: "FS", "1001" and "3", each closed by CR LF,
  // give 3 - 1 = 2. The lower bound covers an entry without any CR LF.
  return std::max(0, static_cast<int>(entry.count(kCrLf)) - 1);
}

QString GetCallArgRaw(QString& entry, int k) {
  entry = trimBlanks(entry);
  if (k < 1) return {};
  // Starting at -2 makes the first search begin at 0. In "QC\r\n1001\r\n3\r\n" argument 2 follows
  // the second CR LF, at 8, and ends at the third, at 11, so mid(10, 1) gives "3".
  qsizetype at = -2;
  for (int i = 0; i < k; ++i) {
    at = entry.indexOf(kCrLf, at + 2);
    if (at < 0) return {};
  }
  const qsizetype end = entry.indexOf(kCrLf, at + 2);
  // An argument without its closing CR LF is treated as absent, which agrees with GetCallArgCount,
  // where it is not counted either.
  if (end < 0) return {};
  return entry.mid(at + 2, end - at - 2).trimmed();
}

QString GetCallArg(QString& entry, int k) { return GetCallArgRaw(entry, k).toLower(); }

QString PopCall(QString& list) {
  list = leftTrimBlanks(list);
  const qsizetype at = list.indexOf(kEntryEnd);
  if (at < 0) {
    // Emptying the list here ends the callers' loops, which run until nothing is left; an
    // unterminated tail is dropped.
    list.clear();
    return {};
  }
  const QString entry = trimBlanks(list.left(at));
  list = list.mid(at + kEntryEnd.size());
  return entry;
}

int CountCalls(QString& list) {
  list = trimBlanks(list);
  const qsizetype first = list.indexOf(kEntryEnd);
  // Positions count from 0 here. A first entry of at most one character makes the whole list count
  // as empty, whatever follows it.
  if (first >= 0 && first <= 1) return 0;
  return static_cast<int>(list.count(kEntryEnd));
}

QString GetFormulaErr(int code) {
  switch (code) {
    case 1: return QStringLiteral("词法或语法错误");
    case 2: return QStringLiteral("计算错误");
    case 3: return QStringLiteral("未知错误");
    case kArgCount: return QStringLiteral("参数个数错误");
    case kBadAccount: return QStringLiteral("非法科目");
    case kBadPeriod: return QStringLiteral("非法月份");
    case kBadSide: return QStringLiteral("借贷方错误");
    case kNoDatabase: return QStringLiteral("未指定数据库");
    case kDatabaseMissing: return QStringLiteral("数据库不存在");
    case kNoTable: return QStringLiteral("未指定表名或查询名");
    case kNoExpression: return QStringLiteral("未指定计算表达式");
    case kUnknownFunction: return QStringLiteral("未知函数名");
    case kNoReportFile: return QStringLiteral("未指定KVO报表文件");
    case kReportFileMissing: return QStringLiteral("KVO报表文件不存在");
    case kNoRow: return QStringLiteral("未指定行号");
    case kNoColumn: return QStringLiteral("未指定列号");
    case kBadKeyword:
      return QStringLiteral("关键字不合法，只允许输入'单位名称','单位编号','年','季','月','日','自定义'。");
    case kNoKeywordValue: return QStringLiteral("指定关键字后必须输入关键字值。");
    default: return {};
  }
}

// Names match exactly and in upper case, as GetCallName returns them; a name merely containing
// "CE" stays Unknown.
Family FamilyOf(const QString& n) {
  static const QStringList balance = {QStringLiteral("QC"), QStringLiteral("WQC"), QStringLiteral("SQC"),
                                      QStringLiteral("QM"), QStringLiteral("WQM"), QStringLiteral("SQM")};
  static const QStringList movement = {QStringLiteral("FS"),  QStringLiteral("WFS"),  QStringLiteral("SFS"),
                                       QStringLiteral("LFS"), QStringLiteral("WLFS"), QStringLiteral("SLFS")};
  if (balance.contains(n)) return Family::Balance;
  if (movement.contains(n)) return Family::Movement;
  if (n == QLatin1String("JE") || n == QLatin1String("WJE") || n == QLatin1String("SJE")) return Family::Net;
  if (n == QLatin1String("JG") || n == QLatin1String("WJG") || n == QLatin1String("SJG")) return Family::Counter;
  if (n == QLatin1String("CE") || n == QLatin1String("WCE") || n == QLatin1String("SCE"))
    return Family::Difference;
  if (n == QLatin1String("TY")) return Family::Ty;
  if (n == QLatin1String("KVO")) return Family::Kvo;
  return Family::Unknown;
}

int CheckCall(LedgerEnv& env, const QString& entryIn) {
  // The readers trim in place, so they work on this copy. Checks run from the argument count
  // onwards, and the first failure gives the code.
  QString e = entryIn;
  const QString name = GetCallName(e);
  const int n = GetCallArgCount(e);
  const auto arg = [&e](int k) { return GetCallArg(e, k); };
  switch (FamilyOf(name)) {
    case Family::Balance:
    case Family::Movement: {
      // Only the upper limit is tested: missing arguments read as "" and pass. QC with account
      // 1001 and period 13 has n = 2 and, if the account exists, ends as kBadPeriod.
      if (n > 5) return kArgCount;
      if (accountMissing(env, GetCallArgRaw(e, 1))) return kBadAccount;
      if (!arg(2).isEmpty() && !isPeriod(arg(2))) return kBadPeriod;
      const QString side = arg(3).toUpper();
      if (side.isEmpty()) return 0;
      return isSide(side) ? 0 : kBadSide;
    }
    case Family::Net:
      if (n > 4) return kArgCount;
      if (accountMissing(env, GetCallArgRaw(e, 1))) return kBadAccount;
      if (arg(2).isEmpty()) return 0;
      return isPeriod(arg(2)) ? 0 : kBadPeriod;
    case Family::Counter:
      if (n > 1) return kArgCount;
      return accountMissing(env, GetCallArgRaw(e, 1)) ? kBadAccount : 0;
    case Family::Difference:
      // Empty brackets may arrive as one blank argument, which is accepted like none.
      return (n == 0 || (n == 1 && arg(1).isEmpty())) ? 0 : kArgCount;
    case Family::Ty:
      if (n != 3 && n != 4) return kArgCount;
      // Tested before the file itself, since an empty path would otherwise be reported as a
      // missing database.
      if (GetCallArgRaw(e, 1).isEmpty()) return kNoDatabase;
      if (fileMissing(GetCallArgRaw(e, 1))) return kDatabaseMissing;
      if (arg(2).isEmpty()) return kNoTable;
      if (arg(3).isEmpty()) return kNoExpression;
      return 0;
    case Family::Kvo: {
      // Exactly six, so optional arguments left blank still need their own CR LF. Argument 2 is
      // not checked.
      if (n != 6) return kArgCount;
      if (GetCallArgRaw(e, 1).isEmpty()) return kNoReportFile;
      if (fileMissing(GetCallArgRaw(e, 1))) return kReportFileMissing;
      if (arg(3).isEmpty()) return kNoRow;
      if (arg(4).isEmpty()) return kNoColumn;
      static const QStringList keywords = {QStringLiteral("单位名称"), QStringLiteral("单位编号"),
                                           QStringLiteral("年"),       QStringLiteral("季"),
                                           QStringLiteral("月"),       QStringLiteral("日"),
                                           QStringLiteral("自定义")};
      // The keyword may be blank, and argument 6 is then not looked at; once a keyword is given,
      // its value is required.
      if (!keywords.contains(arg(5))) return arg(5).isEmpty() ? 0 : kBadKeyword;
      return arg(6).isEmpty() ? kNoKeywordValue : 0;
    }
    case Family::Unknown:
      break;
  }
  return kUnknownFunction;
}

LineOrder OrderOf(const QString& amountCallList) {
  LineOrder order = LineOrder::Ordinary;
  QString rest = amountCallList;
  while (!rest.isEmpty()) {
    QString entry = PopCall(rest);
    const Family f = FamilyOf(GetCallName(entry));
    // Difference outranks everything, so the scan can stop. Counter is only remembered, because a
    // later call may still be a difference: JG followed by CE gives Difference.
    if (f == Family::Difference) return LineOrder::Difference;
    if (f == Family::Counter) order = LineOrder::Counter;
  }
  return order;
}

int CheckFormula(LedgerEnv& env, const QString& formula, QString& callList) {
  FormulaCalc calc;
  int error = 0;
  QString list = callList;
  calc.Parse(formula, error, list);
  if (error != 0) return error;
  // Without calls the formula is accepted on its parse alone, with no test calculation.
  if (list.isEmpty()) return 0;
  QString rest = list;
  QString values;
  while (!rest.isEmpty()) {
    const QString entry = PopCall(rest);
    // Nothing is left to check. An empty entry with more text behind it does go to CheckCall and
    // fails as an unknown function.
    if (entry.isEmpty() && rest.isEmpty()) break;
    const int code = CheckCall(env, entry);
    if (code != 0) return code;
    // One value per call, in call order and each closed like an entry, so that Calc finds as many
    // values as the formula has calls.
    values += QLatin1String(kTestValue) + kEntryEnd;
  }
  // The result is not used; the test calculation is run for its error code, which is fetched
  // before Clear.
  double result = 0;
  calc.Calc(formula, result, values);
  const int code = calc.ErrNo();
  calc.Clear();
  callList = list;
  return code;
}

}  // namespace basZZ
