// Account-set creation across the system database and the account database.
#include "outside/AccountSetBuilder.h"

#include <QDate>
#include <QRegularExpression>

#include "outside/AccDefaults.h"
#include "outside/AccSchema.h"
#include "outside/AccountDbBuild.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/Industry.h"
#include "outside/SysDb.h"

// Stops at the first fault, so the operator sees one message at a time. Create runs it before
// touching any database, and PrepareAccountDb runs it again because it can be called on its own.
void AccountSetBuilder::Check(const AccountSetSpec& spec) {
  if (!QRegularExpression(QStringLiteral("^[0-9]{1,3}$")).match(spec.accId).hasMatch()) {
    throw ArchiveError(QStringLiteral("账套号[") + spec.accId + QStringLiteral("]应为一到三位数字"));
  }
  if (spec.name.trimmed().isEmpty()) throw ArchiveError(QStringLiteral("账套名称不能为空"));
  if (spec.year < 1900 || spec.year > 9999) throw ArchiveError(QStringLiteral("年度无效"));
  if (spec.startMonth < 1 || spec.startMonth > 12) throw ArchiveError(QStringLiteral("启用月份只能是1到12"));
  // The validity test comes first, so only a usable scheme is measured. The length is that of a
  // code at the deepest grade: "4-2-2-2" gives 4+2+2+2 = 10, within the limit of 15.
  const CodeScheme scheme = CodeScheme::Parse(spec.codeScheme);
  if (!scheme.IsValid() || scheme.CodeLength(scheme.GradeCount()) > 15) {
    throw ArchiveError(QStringLiteral("科目编码规则[") + spec.codeScheme + QStringLiteral("]无效"));
  }
  // PrepareAccountDb and Create dereference the result of the same lookup without a null test,
  // relying on this refusal.
  if (!Industry::Find(spec.industryType)) {
    throw ArchiveError(QStringLiteral("行业性质[") + QString::number(spec.industryType) +
                       QStringLiteral("]不存在"));
  }
  // Only an empty id is caught here, as there is no connection to look it up with; Create checks
  // that the operator exists.
  if (spec.supervisorId.isEmpty()) throw ArchiveError(QStringLiteral("必须指定账套主管"));
}

ArchiveWriter::Schemes AccountSetBuilder::Schemes(const AccountSetSpec& spec) {
  ArchiveWriter::Schemes s;
  s.accounts = CodeScheme::Parse(spec.codeScheme);
  return s;
}

void AccountSetBuilder::PrepareAccountDb(DbConnection& accConn, const AccountSetSpec& spec) {
  Check(spec);
  AccSchema::CreateAccountDb(accConn);
  const IndustryDef* industry = Industry::Find(spec.industryType);
  DbTransaction trans(accConn);
  // A class's number is its place in the industry's list, counted from 1, so reordering that list
  // would renumber the classes of new sets. A number already in the table keeps its row, which
  // lets a repeated run fill in only what is missing.
  int order = 1;
  for (const AccountClassDef& c : industry->classes) {
    accConn.Execute(
        QStringLiteral("INSERT INTO AccountClass (iClass, cClassName, cClassEngl, bDebit) SELECT ?,?,?,? "
                       "WHERE NOT EXISTS (SELECT 1 FROM AccountClass WHERE iClass=?)"),
        {order, c.name, c.engName, c.debit ? 1 : 0, order});
    ++order;
  }
  if (spec.startLedger) {
    AccDefaults::SetStartMonth(accConn, spec.startMonth);
    // An UPDATE adds no row, so the dGLStartDate setting must already be there. Year 2024 with
    // start month 3 stores 2024-03-01.
    accConn.Execute(
        QStringLiteral("UPDATE AccInformation SET cValue=? WHERE cSysID='GL' AND cName='dGLStartDate'"),
        {QDate(spec.year, spec.startMonth, 1).toString(QStringLiteral("yyyy-MM-dd"))});
  }
  trans.Commit();
}

QString AccountSetBuilder::Create(DbConnection& sysConn, const AccountSetSpec& spec, const QString& accDbPath,
                                  const std::function<void(DbConnection&)>& fill,
                                  const std::function<void(DbConnection&)>& registered,
                                  const std::function<void(const QString&)>& waiting) {
  Check(spec);
  // Refused before anything is written: nothing of another set is touched,
  // and a bad supervisor is not found only once the database is made.
  if (SysDb::FindAccountSet(sysConn, spec.accId))
    throw ArchiveError(QStringLiteral("账套已经存在：") + spec.accId);
  if (!SysDb::FindUser(sysConn, spec.supervisorId))
    throw SysDbError(QStringLiteral("账套主管不存在：") + spec.supervisorId);
  const QString text = accDbPath.isEmpty() ? DataPaths::AccountDbConnText(spec.accId, spec.year)
                                            : DataPaths::SqliteConnText(accDbPath);
  const IndustryDef* industry = Industry::Find(spec.industryType);
  SysDb::AccountSet set;
  set.accId = spec.accId;
  set.name = spec.name.trimmed();
  set.year = spec.year;
  set.startMonth = spec.startMonth;
  set.supervisorId = spec.supervisorId;
  set.curCode = spec.curCode;
  set.curName = spec.curName;
  // Falls back on the trimmed name, so set.name has to be assigned before this.
  set.unitName = spec.unitName.isEmpty() ? set.name : spec.unitName;
  set.industryType = industry->type;
  set.industryName = industry->name;
  set.codeScheme = CodeScheme::Parse(spec.codeScheme).Text();
  // Declared outside the block below: when a step in there throws, the connection is destroyed
  // first and only then does this object remove the database.
  AccountDbBuild build(sysConn, spec.accId, spec.year, text, accDbPath.isEmpty(), waiting);
  {
    DbConnection::CreateDatabase(build.BuildText());
    DbConnection acc;
    acc.Open(build.BuildText());
    PrepareAccountDb(acc, spec);
    if (fill) fill(acc);
    // Closed before Finish, which renames a SQLite file.
    acc.Close();
  }
  build.Finish();
  // Registering the set, with its ledger's start, is the last step: a run
  // that stops before it leaves no set without its database, and the
  // database it leaves is nobody's (AccountDbBuild::RemoveUnowned).
  SysDb::RegisterAccountSet(sysConn, set, spec.startLedger ? QDate(spec.year, spec.startMonth, 1) : QDate(),
                            registered);
  // Until this call an exception, including one from the registration, still makes the destructor
  // remove the database, even though it already bears its final name.
  build.Keep();
  return DataPaths::AccountDbShownName(text);
}
