// General ledger conditions; see ZzConditions.h.
#include "books/ZzConditions.h"

#include "outside/CodeRules.h"
#include "outside/CondFields.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace {
// Checks the general ledger's conditions and turns them into a list of accounts. CheckZzConditions
// writes the resolved codes back into the conditions, and ZzAccounts depends on that: it compares
// kmStart and kmEnd with ccode as they stand, so a name left there would not work as a bound. The
// same kZzFields table serves saving and restoring, which keeps the item numbers alike both ways.
const QString kCaption = QStringLiteral("提示信息");
int Grade(const QString& t) { return t.trimmed().toInt(); }
}  // namespace

ZzConditions::Field CheckZzConditions(LedgerEnv& env, ZzConditions& c, EngineReporter& reporter) {
  using Field = ZzConditions::Field;
  // A blank grade is an open bound and skips the comparison. As numbers 9 to 10 passes, while as
  // text "9" would sort after "10".
  if (!c.gradeStart.trimmed().isEmpty() && !c.gradeEnd.trimmed().isEmpty() &&
      Grade(c.gradeStart) > Grade(c.gradeEnd)) {
    reporter.Info(kCaption, QStringLiteral("起始级次不能大于终止级次！"));
    return Field::Grade;
  }
  const int bad = ResolveAccountRange(env, c.kmStart, c.kmEnd, reporter, EngineReporter::Icon::Information);
  // A reversed range (3) points at the first box, like a bad first account (1).
  return bad == 0 ? Field::None : (bad == 2 ? Field::KmEnd : Field::KmStart);
}

int ResolveAccountRange(LedgerEnv& env, QString& start, QString& end, EngineReporter& reporter,
                        EngineReporter::Icon badIcon) {
  // The boxes are resolved in place and in order, so when the second fails the first already holds
  // its code.
  for (QString* box : {&start, &end}) {
    *box = box->trimmed();
    if (box->isEmpty()) continue;
    const QString code = env.FindKm(*box, 2, false).trimmed();
    if (code.isEmpty()) {
      reporter.Show(badIcon, kCaption, QStringLiteral("科目输入非法！"));
      return box == &start ? 1 : 2;
    }
    *box = code;
  }
  // Both boxes hold codes by now, compared as text: "1002" to "1001" is refused, equal codes pass.
  if (!start.isEmpty() && !end.isEmpty() && start > end) {
    reporter.Info(kCaption, QStringLiteral("起始科目不能大于终止科目！"));
    return 3;
  }
  return 0;
}

QList<ZzAccount> ZzAccounts(DbConnection& conn, const ZzConditions& c) {
  // The constant condition lets each later one begin with AND. Values must be appended in the
  // order of their placeholders.
  QString sql = QStringLiteral("SELECT ccode, ccode_name FROM code WHERE 1 = 1");
  QVariantList params;
  if (!c.kmStart.trimmed().isEmpty()) {
    sql += QStringLiteral(" AND ccode >= ?");
    params << c.kmStart.trimmed();
  }
  const QString end = c.kmEnd.trimmed();
  if (!end.isEmpty()) {
    // With "1001" as the end this takes in "100101" too, which a plain text comparison would place
    // after it.
    const CodeRules::SqlPredicate upTo = CodeRules::UpToWithSubs(QStringLiteral("ccode"), end);
    sql += QStringLiteral(" AND ") + upTo.text;
    params << upTo.params;
  }
  // End accounts only: the grades are ignored here even when they are filled in.
  if (c.allEnd) {
    sql += QStringLiteral(" AND bend = 1");
  } else {
    if (!c.gradeStart.trimmed().isEmpty()) {
      sql += QStringLiteral(" AND igrade >= ?");
      params << Grade(c.gradeStart);
    }
    if (!c.gradeEnd.trimmed().isEmpty()) {
      sql += QStringLiteral(" AND igrade <= ?");
      params << Grade(c.gradeEnd);
    }
  }
  sql += QStringLiteral(" ORDER BY ccode");
  QList<ZzAccount> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext())
    out.append({rs->Text(QStringLiteral("ccode")), rs->Text(QStringLiteral("ccode_name"))});
  return out;
}

bool CanQueryAccount(DbConnection& conn, const QString& user, const QString& code) {
  if (user.isEmpty()) return true;
  // The code must match exactly; a row for "1001" gives no right to "100101".
  return conn.Exists(
      QStringLiteral("SELECT 1 FROM GL_mcodeauth WHERE iType = 1 AND UserName = ? AND cauth = ?"), {user, code});
}

namespace {
// The grades come after the end-accounts box's number but before it.
const CondField<ZzConditions> kZzFields[] = {{1, nullptr, &ZzConditions::kmStart},
                                             {2, nullptr, &ZzConditions::kmEnd},
                                             {4, nullptr, &ZzConditions::gradeStart},
                                             {5, nullptr, &ZzConditions::gradeEnd},
                                             {3, nullptr, &ZzConditions::allEnd, nullptr, kCondTrueFalse},
                                             {6, nullptr, &ZzConditions::include, nullptr, kCondTrueFalse}};
}  // namespace

QList<CondItem> ZzItems(const ZzConditions& c) { return CondItems(kZzFields, c); }

void ZzFromItems(const QList<CondItem>& items, ZzConditions& c) { FromCondItems(kZzFields, items, c); }
