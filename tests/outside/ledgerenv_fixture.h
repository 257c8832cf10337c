// A small account set for the ledger environment tests: a system database
// with two operators (one the supervisor), account set 001 of 2026 with a
// 4-2-2 chart, a few archives, and an environment bound to it.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "outside/AccSchema.h"
#include "outside/DataPaths.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/SysDb.h"

class LedgerEnvTest : public ::testing::Test {
 protected:
  static constexpr int kYear = 2026;
  static constexpr char kAccFile[] = "acc.sqlite";
  static inline QTemporaryDir* templateDir = nullptr;

  // The databases are built once per test program (password hashing and the
  // schema take a while) and copied for each test.
  static void SetUpTestSuite() {
    templateDir = new QTemporaryDir;
    ASSERT_TRUE(templateDir->isValid());
    DbConnection sysConn;
    SysDb::OpenSystemDb(sysConn, templateDir->filePath(QStringLiteral("system.sqlite")));
    SysDb::AddUser(sysConn, QStringLiteral("zhang"), QStringLiteral("张会计"), QStringLiteral("pw-zhang-1"));
    SysDb::AddUser(sysConn, QStringLiteral("li"), QStringLiteral("李主管"), QStringLiteral("pw-li-1"));
    SysDb::AccountSet set;
    set.accId = QStringLiteral("001");
    set.name = QStringLiteral("演示账套");
    set.year = kYear;
    set.startMonth = 1;
    set.supervisorId = QStringLiteral("li");
    set.curCode = QStringLiteral("RMB");
    set.curName = QStringLiteral("人民币");
    set.unitName = QStringLiteral("岚禾演示有限公司");
    set.industryType = 1;
    set.industryName = QStringLiteral("新会计准则");
    set.codeScheme = QStringLiteral("4-2-2");
    SysDb::RegisterAccountSet(sysConn, set);
    sysConn.Close();
    DbConnection accConn;
    accConn.Open(DataPaths::SqliteConnText(templateDir->filePath(kAccFile)));
    AccSchema::CreateAccountDb(accConn);
    FillArchives(accConn);
    accConn.Close();
  }

  static void TearDownTestSuite() {
    delete templateDir;
    templateDir = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    oldDataDir = qgetenv("GL_DATA_DIR");
    qputenv("GL_DATA_DIR", dir.path().toUtf8());
    const QString sysPath = dir.filePath(QStringLiteral("system.sqlite"));
    const QString accPath = DataPaths::AccountDbPath(QStringLiteral("001"), kYear);
    ASSERT_TRUE(QFile::copy(templateDir->filePath(QStringLiteral("system.sqlite")), sysPath));
    ASSERT_TRUE(QFile::copy(templateDir->filePath(kAccFile), accPath));
    sys.Open(DataPaths::SqliteConnText(sysPath));
    accConnStr = DataPaths::SqliteConnText(accPath);
    acc.Open(accConnStr);
  }

  void TearDown() override {
    env.reset();
    acc.Close();
    sys.Close();
    if (oldDataDir.isNull()) {
      qunsetenv("GL_DATA_DIR");
    } else {
      qputenv("GL_DATA_DIR", oldDataDir);
    }
  }

  static void AddAccount(DbConnection& acc, const QString& code, const QString& name, int grade, bool end,
                         const QString& cls, const QString& flags = {}) {
    acc.Execute(
        QStringLiteral("INSERT INTO code (ccode, ccode_name, igrade, bend, cclass) VALUES (?, ?, ?, ?, ?)"),
        {code, name, grade, end ? 1 : 0, cls});
    for (const QString& f : flags.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      acc.Execute(
          QStringLiteral("UPDATE code SET %1 = ? WHERE ccode = ?").arg(DbConnection::CheckIdentifier(f)),
          {f == QLatin1String("cass_item") ? QVariant(QStringLiteral("00")) : QVariant(1), code});
    }
  }

  void AddAccount(const QString& code, const QString& name, int grade, bool end, const QString& cls,
                  const QString& flags = {}) {
    AddAccount(acc, code, name, grade, end, cls, flags);
  }

  static void FillArchives(DbConnection& acc) {
    AddAccount(acc, QStringLiteral("1001"), QStringLiteral("库存现金"), 1, true, QStringLiteral("资产"),
               QStringLiteral("bcash"));
    AddAccount(acc, QStringLiteral("1002"), QStringLiteral("银行存款"), 1, false, QStringLiteral("资产"),
               QStringLiteral("bbank"));
    AddAccount(acc, QStringLiteral("100201"), QStringLiteral("工商银行"), 2, false, QStringLiteral("资产"),
               QStringLiteral("bbank"));
    AddAccount(acc, QStringLiteral("10020101"), QStringLiteral("基本户"), 3, true, QStringLiteral("资产"),
               QStringLiteral("bbank"));
    AddAccount(acc, QStringLiteral("1122"), QStringLiteral("应收账款"), 1, true, QStringLiteral("资产"),
               QStringLiteral("bcus"));
    AddAccount(acc, QStringLiteral("1604"), QStringLiteral("在建工程"), 1, true, QStringLiteral("资产"),
               QStringLiteral("bitem cass_item"));
    AddAccount(acc, QStringLiteral("2202"), QStringLiteral("应付账款"), 1, true, QStringLiteral("负债"),
               QStringLiteral("bsup"));
    AddAccount(acc, QStringLiteral("6602"), QStringLiteral("管理费用"), 1, true, QStringLiteral("损益"),
               QStringLiteral("bdept"));
    acc.Execute(QStringLiteral("UPDATE code SET bproperty = 0 WHERE ccode IN ('2202')"));

    acc.Execute(
        QStringLiteral("INSERT INTO Department (cDepCode, cDepName, iDepGrade, bDepEnd) VALUES "
                       "('01', '综合部', 1, 0), ('0101', '财务科', 2, 1)"));
    acc.Execute(
        QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES ('P001', '王出纳', "
                       "'0101')"));
    acc.Execute(
        QStringLiteral("INSERT INTO Customer (cCusCode, cCusName, cCusAbbName) VALUES ('C01', "
                       "'上海华东贸易有限公司', '华东贸易')"));
    acc.Execute(
        QStringLiteral("INSERT INTO Vendor (cVenCode, cVenName, cVenAbbName) VALUES ('V01', "
                       "'北京燕山材料厂', '燕山材料')"));
    acc.Execute(QStringLiteral("INSERT INTO fitem (citem_class, citem_text) VALUES ('00', '基建项目')"));
    AccSchema::CreateProjectClassTables(acc, QStringLiteral("00"));
    acc.Execute(
        QStringLiteral("INSERT INTO fitemss00class (cItemCcode, cItemCname, iItemCgrade, bItemCend) "
                       "VALUES ('1', '厂房', 1, 1)"));
    acc.Execute(
        QStringLiteral("INSERT INTO fitemss00 (citemcode, citemname, citemccode, bclose) VALUES "
                       "('P01', '一号厂房', '1', 0)"));
  }

  // Binds a fresh environment for `user`.
  LedgerEnv& Bind(const QString& user = QStringLiteral("zhang"),
                  const QDate& loginDate = QDate(kYear, 3, 15)) {
    env = std::make_unique<LedgerEnv>();
    env->Init(&sys, accConnStr, QStringLiteral("001"), kYear, user, loginDate);
    return *env;
  }

  QTemporaryDir dir;
  QByteArray oldDataDir;
  DbConnection sys;
  DbConnection acc;
  QString accConnStr;
  std::unique_ptr<LedgerEnv> env;
};
