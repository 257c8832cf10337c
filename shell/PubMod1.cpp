// Account-set preparation and the guarded upgrade steps of the system and
// account-set databases.
#include "shell/PubMod1.h"

#include <QCoreApplication>
#include <functional>

#include "bookframe/modFun.h"
#include "outside/AccDefaults.h"
#include "outside/AccSchema.h"
#include "outside/ClassGrades.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/DetailRights.h"
#include "outside/LedgerEnv.h"
#include "voucher/MonthTotals.h"
#include "voucher/VoucherLineIndexes.h"

namespace PubMod1 {

namespace {

// The account-set upgrade's record: raised whenever a step is added or
// changed, so that every set runs the new steps once.
constexpr int kAccUpgradeLevel = 8;
const QString kAccUpgradeName = QStringLiteral("UpgradeAccDb");

// Runs one step in its own transaction; a failure is rolled back and noted.
void RunStep(DbConnection& conn, const QString& name, UpgradeResult& result,
             const std::function<void()>& step) {
  try {
    DbTransaction txn(conn);
    step();
    txn.Commit();
  } catch (const DbError& e) {
    result.failures << name + QStringLiteral(": ") + e.Text();
  } catch (const std::exception& e) {
    result.failures << name + QStringLiteral(": ") + QString::fromUtf8(e.what());
  }
}

// The step, in its own transaction, only when `needed` (asked outside any
// transaction) says so: a database already up to date is only read, and a
// start does not queue behind another station's write. The step itself stays
// guarded, for a station that did the same in between.
void RunStepWhen(DbConnection& conn, const QString& name, UpgradeResult& result,
                 const std::function<bool()>& needed, const std::function<void()>& step) {
  try {
    if (!needed()) return;
  } catch (const DbError& e) {
    result.failures << name + QStringLiteral(": ") + e.Text();
    return;
  }
  RunStep(conn, name, result, step);
}

// Adds an AccInformation row of system `sysId` unless `guardSql` (with its
// values) finds one.
void InsertOptionUnless(DbConnection& conn, const QString& guardSql, const QVariantList& guardParams,
                        const QVariantList& row) {
  conn.Execute(QStringLiteral("INSERT INTO AccInformation (cSysID,cID,cName,cCaption,cType,cValue,cDefault,"
                              "bVisible,bEnable) SELECT ?,?,?,?,?,?,?,?,? WHERE NOT EXISTS (") +
                   guardSql + QLatin1Char(')'),
               QVariantList(row) << guardParams);
}

void AddColumnWhenMissing(DbConnection& conn, const QString& table, const QString& column,
                          const QString& type) {
  if (conn.ColumnExists(table, column)) return;
  conn.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                   .arg(DbConnection::CheckIdentifier(table), DbConnection::CheckIdentifier(column), type));
}

// The description of a table the upgrade creates: the schema's own when it
// has one, so that a database upgraded here looks like a new one.
TableDef UpgradeTable(const QString& name, const QString& fallbackColumns) {
  const std::vector<TableDef> tables = AccSchema::Tables();
  if (const TableDef* t = AccSchema::FindTable(tables, name)) return *t;
  return TableDef(name, fallbackColumns);
}

}  // namespace

UpgradeResult PrepareAccountSet(LedgerEnv& env, const QString& programDir) {
  QString folder = (programDir.isEmpty() ? QCoreApplication::applicationDirPath() : programDir).trimmed();
  while (folder.endsWith(QLatin1Char('/'))) folder.chop(1);
  folder += QLatin1Char('/');
  PathInfo& paths = env.Paths();
  paths.HelpPath = folder;
  paths.ProgPath = folder;
  paths.RepPath = folder + QStringLiteral("rep/");
  env.DbInfo().HelpFile = folder + QStringLiteral("help/index.html");
  modFun::InitStartMonth(env);

  UpgradeResult result = UpgradeSysDb(env.SysConn());
  result.failures << UpgradeAccDb(env.Conn()).failures;
  return result;
}

UpgradeResult UpgradeSysDb(DbConnection& sysConn) {
  UpgradeResult result;
  RunStepWhen(
      sysConn, QStringLiteral("GL_ItemStructure"), result,
      [&] {
        return sysConn.TableExists(QStringLiteral("GL_ItemStructure")) &&
               sysConn.Exists(
                   QStringLiteral("SELECT 1 FROM GL_ItemStructure WHERE cField_Name=? AND iLength=30"),
                   {QStringLiteral("cInvName")});
      },
      [&] {
        sysConn.Execute(
            QStringLiteral("UPDATE GL_ItemStructure SET iLength=60 WHERE cField_Name=? AND iLength=30"),
            {QStringLiteral("cInvName")});
      });
  const QList<std::pair<QString, QString>> rights{
      {QStringLiteral("GL0088"), QStringLiteral("账簿管理")},
      {QStringLiteral("GL120701"), QStringLiteral("在建工程项目开支查询")},
      {QStringLiteral("GL120702"), QStringLiteral("项目资产明细表")}};
  for (const auto& [id, name] : rights) {
    RunStepWhen(
        sysConn, QStringLiteral("UA_Auth ") + id, result,
        [&] { return !sysConn.Exists(QStringLiteral("SELECT 1 FROM UA_Auth WHERE cAuth_id=?"), {id}); },
        [&] {
          sysConn.Execute(
              QStringLiteral("INSERT INTO UA_Auth (cAuth_id,cAuth_name) SELECT ?,? WHERE NOT EXISTS "
                             "(SELECT 1 FROM UA_Auth WHERE cAuth_id=?)"),
              {id, name, id});
        });
  }
  return result;
}

int AccUpgradeLevel() { return kAccUpgradeLevel; }

UpgradeResult UpgradeAccDb(DbConnection& conn) {
  UpgradeResult result;
  // A set whose record cannot be read is upgraded again: every step is
  // idempotent, and the failure is said.
  int done = 0;
  try {
    done = AccSchema::UpgradeLevel(conn, kAccUpgradeName);
  } catch (const DbError& e) {
    result.failures << QStringLiteral("GL_UpgradeLevel: ") + e.Text();
  }
  if (done >= kAccUpgradeLevel) return result;

  RunStep(conn, QStringLiteral("bPrnNewVer"), result, [&] {
    InsertOptionUnless(conn, QStringLiteral("SELECT 1 FROM AccInformation WHERE cName=? AND cSysID=?"),
                       {QStringLiteral("bPrnNewVer"), QStringLiteral("GL")},
                       {QStringLiteral("GL"), QStringLiteral("75"), QStringLiteral("bPrnNewVer"),
                        QStringLiteral("使用最新版"), QStringLiteral("Boolean"), QStringLiteral("True"),
                        QStringLiteral("True"), 1, 1});
  });

  // The new row's number is the numeric maximum plus one: comparing the
  // numbers as texts would put "99" above "100" and repeat a number.
  RunStep(conn, QStringLiteral("KmDCCtrl"), result, [&] {
    if (conn.Exists(QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID=? AND cName=?"),
                    {QStringLiteral("GL"), QStringLiteral("KmDCCtrl")}))
      return;
    const qint64 next =
        conn.Scalar(QStringLiteral(
                        "SELECT COALESCE(MAX(CAST(cID AS INTEGER)),0) FROM AccInformation WHERE cSysID=?"),
                    {QStringLiteral("GL")})
            .toLongLong() +
        1;
    conn.Execute(QStringLiteral("INSERT INTO AccInformation (cSysID,cID,cName,cCaption,cType,cValue,cDefault,"
                                "bVisible,bEnable) VALUES (?,?,?,?,?,?,?,?,?)"),
                 {QStringLiteral("GL"), QString::number(next), QStringLiteral("KmDCCtrl"),
                  QStringLiteral("科目方向控制"), QStringLiteral("Boolean"), QStringLiteral("False"),
                  QStringLiteral("False"), 0, 0});
  });

  // The auxiliary balances' indexes as this release keeps them: the
  // full-table forms of older releases go, the ones holding only the rows of
  // their dimension are made, and on a server the balance key of plain
  // columns is made again on the terms posting seeks it by (level 7). The
  // old key is dropped and the new one built in the step's one transaction:
  // a start killed on the way leaves the old key and the level unrecorded,
  // and the next start builds it again.
  RunStep(conn, QStringLiteral("GL_accass"), result, [&] {
    const std::vector<TableDef> tables = AccSchema::Tables();
    AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_accass")));
  });

  // The voucher lines' indexes in this engine's form (on the server the
  // walking index without the posting mark, and pages with room for a
  // month's rewritten marks); asked first, so that a set already there is
  // only read.
  RunStepWhen(
      conn, QStringLiteral("GL_accvouch"), result,
      [&] { return conn.TableExists(QStringLiteral("GL_accvouch")) && !VoucherLineIndexes::Current(conn); },
      [&] {
        const std::vector<TableDef> tables = AccSchema::Tables();
        AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_accvouch")));
      });

  // The running totals of each month's lines, which the month's limit is
  // checked against: made from the lines, whatever an older release (which
  // wrote lines without them) left.
  RunStep(conn, QStringLiteral("GL_vouchtotal"), result, [&] {
    if (!conn.TableExists(QStringLiteral("GL_accvouch"))) return;
    const std::vector<TableDef> tables = AccSchema::Tables();
    AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_vouchtotal")));
    MonthTotals::Rebuild(conn);
  });

  // Tables of later releases that an older set lacks.
  RunStep(conn, QStringLiteral("GL_bmulti"), result, [&] {
    const std::vector<TableDef> tables = AccSchema::Tables();
    AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_bmulti")));
  });

  RunStep(conn, QStringLiteral("GL_accvouch.dt_date"), result, [&] {
    conn.Execute(QStringLiteral("UPDATE GL_accvouch SET dt_date=NULL WHERE dt_date=?"),
                 {QStringLiteral("1899-12-30")});
  });

  // Item names of 60 characters. Text columns of this engine have no length
  // of their own, so only the recorded lengths change; a project class
  // without its item table is skipped instead of stopping the upgrade.
  for (const QString& table : {QStringLiteral("fitemstructure"), QStringLiteral("fitemstrumode")}) {
    RunStep(conn, table, result, [&] {
      if (!conn.TableExists(table)) return;
      conn.Execute(QStringLiteral("UPDATE %1 SET iLength=60 WHERE cField_name=? AND iLength<>60").arg(table),
                   {QStringLiteral("citemname")});
    });
  }

  RunStep(conn, QStringLiteral("code"), result, [&] {
    AddColumnWhenMissing(conn, QStringLiteral("code"), QStringLiteral("iViewItem"),
                         QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    AddColumnWhenMissing(conn, QStringLiteral("code"), QStringLiteral("bGCJS"),
                         QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
  });
  // The chart's indexes of this release (the end accounts of a project
  // class, of the persons or kept by department, read without the rest of
  // the chart; the last from level 8), made in the step's one transaction:
  // a start killed on the way leaves none of them and the level
  // unrecorded, and the next start makes them all.
  RunStep(conn, QStringLiteral("code indexes"), result, [&] {
    const std::vector<TableDef> tables = AccSchema::Tables();
    for (const QString& sql : AccSchema::CreateIndexSql(*AccSchema::FindTable(tables, QStringLiteral("code")),
                                                        conn.IsSqlite() ? SqlDialect::Sqlite : SqlDialect::Postgres))
      conn.Execute(sql);
  });

  // An existing table keeps its rows; missing columns are added.
  RunStep(conn, QStringLiteral("GL_ViewItem"), result, [&] {
    AccSchema::EnsureTable(conn,
                           UpgradeTable(QStringLiteral("GL_ViewItem"),
                                        QStringLiteral("iID:i! cTitleName! cQcQmName! cTJFS! cCode1 cCode2 "
                                                       "cCode3 cCode4 cCode5")));
  });
  RunStep(conn, QStringLiteral("GL_XmZcDetail"), result, [&] {
    AccSchema::EnsureTable(
        conn, UpgradeTable(
                  QStringLiteral("GL_XmZcDetail"),
                  QStringLiteral("iID! iPeriod! cSign! iNo_id! inid! dbill_date isignseq cCode! cPerson_id "
                                 "cDept_id cCus_id cSup_id cItem_id cItem_class cStructure cArea "
                                 "curBuildCost:m cName cType cUnit iNumber:n curInstall:m "
                                 "curEquipment:m bIfInstall!")));
  });

  // One row per right: duplicates left by older releases are merged before
  // the unique key is made.
  RunStep(conn, QStringLiteral("GL_mcodeauth"), result, [&] {
    if (!conn.TableExists(QStringLiteral("GL_mcodeauth"))) return;
    DetailRights::MergeDuplicates(conn);
    AccSchema::EnsureTable(
        conn, UpgradeTable(QStringLiteral("GL_mcodeauth"), QStringLiteral("iType:i! cauth! UserName!")));
  });

  RunStep(conn, QStringLiteral("PrintEx"), result, [&] {
    if (!conn.TableExists(QStringLiteral("PrintEx"))) return;
    if (conn.Exists(QStringLiteral("SELECT 1 FROM PrintEx WHERE cSystemName=? AND cTableCode=?"),
                    {QStringLiteral("GL"), QStringLiteral("GLStZb")}))
      return;
    // Sixteen values in the table's column order.
    const QVariantList values{QStringLiteral("GL"),
                              QVariant(),
                              143,
                              QStringLiteral("松涛专版"),
                              QStringLiteral("GLStZb"),
                              QStringLiteral("9"),
                              0,
                              2,
                              QStringLiteral("GLStZbU"),
                              QStringLiteral("GLStZbD"),
                              0,
                              0,
                              0,
                              0,
                              0,
                              0};
    auto cols = conn.OpenRecordset(QStringLiteral("SELECT * FROM PrintEx LIMIT 0"));
    QStringList names = cols->FieldNames();
    if (names.size() < values.size())
      throw DbError(0, QStringLiteral("PrintEx 只有 %1 列").arg(names.size()));
    names = names.mid(0, values.size());
    for (const QString& n : names) DbConnection::CheckIdentifier(n);
    conn.Execute(
        QStringLiteral("INSERT INTO PrintEx (%1) VALUES (%2)")
            .arg(names.join(QLatin1Char(',')), QStringList(values.size(), QStringLiteral("?")).join(',')),
        values);
  });

  // The print formats of later releases: each a print asks for gets its row
  // on the default templates; the rows a set has stay as they are.
  RunStep(conn, QStringLiteral("PrintEx GL"), result, [&] {
    if (conn.TableExists(QStringLiteral("PrintEx"))) AccDefaults::InsertPrintTemplates(conn);
  });

  // Customer classes, supplier classes and districts were once stored each
  // as a top end class whatever its code: their grades and end flags follow
  // from the codes, so that a class with lower ones holds no partners of its
  // own in the analyses by class.
  RunStep(conn, QStringLiteral("class grades"), result, [&] {
    for (const ArchiveKind kind : ClassGrades::Kinds()) ClassGrades::Recompute(conn, kind);
  });

  // Recorded only when every step went through, so that a failed one is
  // tried again on the next start.
  if (result.Ok()) {
    RunStep(conn, QStringLiteral("GL_UpgradeLevel"), result,
            [&] { AccSchema::RecordUpgradeLevel(conn, kAccUpgradeName, kAccUpgradeLevel); });
  }
  return result;
}

UpgradeResult upDb(DbConnection& conn) {
  UpgradeResult result;
  struct Size {
    int id;
    const char* name;
    const char* caption;
    const char* value;
  };
  const Size sizes[] = {{93, "cY5SelfDefineSize", "Y5套打连续纸自定义尺寸", "3830,2930"},
                        {94, "cY5SelfDefineSize1", "Y5套打一般账簿尺寸", "3120,2032"},
                        {95, "cY5SelfDefineSize2", "Y5套打数量外币尺寸", "3720,2540"}};
  // The guard is the number: a row 93 of another name blocks the insert.
  const QString guard =
      QStringLiteral("SELECT 1 FROM AccInformation WHERE cSysID=? AND CAST(cID AS INTEGER)=?");
  for (const Size& s : sizes) {
    const QVariantList guardParams{QStringLiteral("GL"), s.id};
    RunStepWhen(
        conn, QString::fromUtf8(s.name), result, [&] { return !conn.Exists(guard, guardParams); },
        [&] {
          InsertOptionUnless(conn, guard, guardParams,
                             {QStringLiteral("GL"), QString::number(s.id), QString::fromUtf8(s.name),
                              QString::fromUtf8(s.caption), QStringLiteral("String"),
                              QString::fromUtf8(s.value), QString::fromUtf8(s.value), 0, 0});
        });
    if (!result.Ok()) break;
  }
  return result;
}

UpgradeResult CreatePrimaryKeys(DbConnection& conn) {
  UpgradeResult result;
  const QList<std::pair<QString, QString>> keys{
      {QStringLiteral("GL_bage"), QStringLiteral("inum")},
      {QStringLiteral("GL_btext"), QStringLiteral("ctext")},
      {QStringLiteral("GL_mend"), QStringLiteral("iperiod")},
      {QStringLiteral("GL_mpostcond1"), QStringLiteral("iperiod,isignseq,ino_id")},
      {QStringLiteral("GL_myaccount"), QStringLiteral("i_id")},
      {QStringLiteral("GL_myoutput"), QStringLiteral("cauth,cfieldnum")},
      {QStringLiteral("GL_ViewItem"), QStringLiteral("iId")},
      {QStringLiteral("GL_XmZcDetail"), QStringLiteral("iId")}};
  for (const auto& [table, columns] : keys) {
    RunStep(conn, table, result, [&] {
      if (!conn.TableExists(table)) throw DbError(0, QStringLiteral("表不存在"));
      conn.Execute(
          QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS PrimaryKey_%1 ON %1(%2)").arg(table, columns));
    });
  }
  return result;
}

}  // namespace PubMod1
