// Account-set creation across the system database and the account database.
#include "outside/AccountSetBuilder.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>

#include "outside/AccDefaults.h"
#include "outside/AccSchema.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/Industry.h"
#include "outside/Log.h"
#include "outside/PrivateFiles.h"
#include "outside/SysDb.h"

void AccountSetBuilder::Check(const AccountSetSpec& spec) {
  if (!QRegularExpression(QStringLiteral("^[0-9]{1,3}$")).match(spec.accId).hasMatch()) {
    throw ArchiveError(QStringLiteral("账套号[") + spec.accId + QStringLiteral("]应为一到三位数字"));
  }
  if (spec.name.trimmed().isEmpty()) throw ArchiveError(QStringLiteral("账套名称不能为空"));
  if (spec.year < 1900 || spec.year > 9999) throw ArchiveError(QStringLiteral("年度无效"));
  if (spec.startMonth < 1 || spec.startMonth > 12) throw ArchiveError(QStringLiteral("启用月份只能是1到12"));
  const CodeScheme scheme = CodeScheme::Parse(spec.codeScheme);
  if (!scheme.IsValid() || scheme.CodeLength(scheme.GradeCount()) > 15) {
    throw ArchiveError(QStringLiteral("科目编码规则[") + spec.codeScheme + QStringLiteral("]无效"));
  }
  if (!Industry::Find(spec.industryType)) {
    throw ArchiveError(QStringLiteral("行业性质[") + QString::number(spec.industryType) +
                       QStringLiteral("]不存在"));
  }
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
    accConn.Execute(
        QStringLiteral("UPDATE AccInformation SET cValue=? WHERE cSysID='GL' AND cName='dGLStartDate'"),
        {QDate(spec.year, spec.startMonth, 1).toString(QStringLiteral("yyyy-MM-dd"))});
  }
  trans.Commit();
}

QString AccountSetBuilder::Create(DbConnection& sysConn, const AccountSetSpec& spec,
                                  const QString& accDbPath) {
  Check(spec);
  // Refused before anything is written: the start below goes to the system
  // database ahead of the registration and must never touch another set.
  if (SysDb::FindAccountSet(sysConn, spec.accId))
    throw ArchiveError(QStringLiteral("账套已经存在：") + spec.accId);
  const QString text = accDbPath.isEmpty() ? DataPaths::AccountDbConnText(spec.accId, spec.year)
                                            : DataPaths::SqliteConnText(accDbPath);
  const QString shown = DataPaths::AccountDbShownName(text);
  if (DbConnection::DatabaseExists(text)) {
    if (SysDb::AccountYears(sysConn, spec.accId).contains(spec.year))
      throw ArchiveError(QStringLiteral("账套数据库已经存在：") + shown);
    // Left by an earlier build that stopped before registering it.
    qCWarning(glOutside).noquote() << "removing the unregistered account-set database" << shown;
    DbConnection::DropDatabase(text);
    if (DbConnection::DatabaseExists(text)) throw ArchiveError(QStringLiteral("账套数据库已经存在：") + shown);
  }
  // A file is built under another name and takes its own only when complete,
  // so that a build killed half-way leaves nothing that looks finished; a
  // server database left half-made is unregistered and removed above.
  const QString filePrefix = QStringLiteral("QSQLITE:");
  const bool onFile = text.startsWith(filePrefix);
  const QString path = onFile ? text.mid(filePrefix.size()) : QString();
  const QString building = onFile ? path + QStringLiteral(".building") : QString();
  const QString buildText = onFile ? DataPaths::SqliteConnText(building) : text;
  if (onFile) PrivateFiles::RemoveDbFiles(building);
  const IndustryDef* industry = Industry::Find(spec.industryType);
  SysDb::AccountSet set;
  set.accId = spec.accId;
  set.name = spec.name.trimmed();
  set.year = spec.year;
  set.startMonth = spec.startMonth;
  set.supervisorId = spec.supervisorId;
  set.curCode = spec.curCode;
  set.curName = spec.curName;
  set.unitName = spec.unitName.isEmpty() ? set.name : spec.unitName;
  set.industryType = industry->type;
  set.industryName = industry->name;
  set.codeScheme = CodeScheme::Parse(spec.codeScheme).Text();
  try {
    {
      DbConnection::CreateDatabase(buildText);
      DbConnection acc;
      acc.Open(buildText);
      PrepareAccountDb(acc, spec);
      acc.Close();
    }
    if (onFile && !QFile::rename(building, path))
      throw ArchiveError(QStringLiteral("账套数据库不能改名为：") + path);
    // The start first: registering the account set is the last step, so
    // that a failure before it leaves no set registered without its
    // database.
    if (spec.startLedger) {
      SysDb::SetSubsysStart(sysConn, spec.accId, spec.year, QStringLiteral("GL"),
                            QDate(spec.year, spec.startMonth, 1));
    }
    SysDb::RegisterAccountSet(sysConn, set);
  } catch (...) {
    if (onFile) PrivateFiles::RemoveDbFiles(building);
    DataPaths::DropQuietly(text);
    throw;
  }
  return DataPaths::AccountDbShownName(text);
}
