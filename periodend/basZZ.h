// Transfer formulas as the definition window and generation check them: the
// readers of the call list, the error texts, and the checker that decides
// whether a formula can be evaluated.
#pragma once

#include <QString>

class LedgerEnv;

namespace basZZ {

// ---- readers of one call-list entry (name CR LF, args CR LF, Tab CR LF) ----
// The function name, trimmed and upper-cased; "" when the entry has no CR LF
// or begins with one. The entry is left-trimmed in place.
QString GetCallName(QString& entry);
// The number of CR LF in the (trimmed) entry minus one, never below 0.
int GetCallArgCount(QString& entry);
// Argument k (from 1), trimmed and lower-cased; "" when absent.
QString GetCallArg(QString& entry, int k);
// Argument k trimmed, its case kept: file names, table names and the query
// of TY, the report file of KVO.
QString GetCallArgRaw(QString& entry, int k);
// Takes the first entry off the list (the text before the first Tab CR LF,
// trimmed); the list keeps what follows. No Tab CR LF: "" and an empty list.
QString PopCall(QString& list);
// The number of Tab CR LF in the (trimmed) list; 0 when the first stands at
// position 1 or 2.
int CountCalls(QString& list);

// The text of a formula error code; "" for a code without one.
QString GetFormulaErr(int code);

// Error codes of the checker (1 to 3 are FormulaCalc's own).
enum FormulaError {
  kArgCount = 10,
  kBadAccount = 11,
  kBadPeriod = 12,
  kBadSide = 13,
  kNoDatabase = 14,
  kDatabaseMissing = 15,
  kNoTable = 16,
  kNoExpression = 17,
  kUnknownFunction = 18,
  kNoReportFile = 19,
  kReportFileMissing = 20,
  kNoRow = 21,
  kNoColumn = 22,
  kBadKeyword = 23,
  kNoKeywordValue = 24,
};

// Function families of the formula language.
enum class Family { Balance, Movement, Net, Counter, Difference, Ty, Kvo, Unknown };
Family FamilyOf(const QString& upperName);

// 0 when the formula can be evaluated, else a code (FormulaCalc's 1 to 3,
// or 10 to 24 from CheckCall, the first faulty call deciding). When the
// formula parses, calls a function and every call passes, `callList`
// receives its call list whatever the test computation gives; otherwise it
// is left as it was. Every call stands for the same test value, so a
// division by the difference of two calls is a calculation error.
int CheckFormula(LedgerEnv& env, const QString& formula, QString& callList);
// Checks one entry's arguments; 0 or 10 to 24. Accounts resolve through
// env.FindKm (mode 2); auxiliary arguments are not looked at.
int CheckCall(LedgerEnv& env, const QString& entry);

// Where generation puts a line among the lines of its voucher, by the calls
// of its amount formula (never by a text that merely contains "CE" or "JG"):
// ordinary lines first, then lines calling a counter function, the line
// calling a difference function last.
enum class LineOrder { Ordinary = 0, Counter = 1, Difference = 2 };
LineOrder OrderOf(const QString& amountCallList);

// The test value every call stands for while a formula is checked.
inline constexpr const char* kTestValue = "15204139679.8502";

}  // namespace basZZ
