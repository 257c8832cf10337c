// CSV import of archives: a file goes in whole or not at all, and a refusal
// names the file and the line.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include "outside/AccSchema.h"
#include "outside/AccountSetBuilder.h"
#include "outside/ArchiveImport.h"
#include "outside/ArchiveTables.h"
#include "outside/ArchiveWriter.h"
#include "outside/CsvReader.h"
#include "outside/DbConnection.h"
#include "outside/SysDb.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"
#include "support/TestPaths.h"

namespace {

class Import : public ::testing::Test {
 protected:
  int Count(const QString& sql) { return set.acc().Scalar(sql).toInt(); }
  int Run(ArchiveKind kind, const QByteArray& csv) {
    return ArchiveImport::ImportBytes(set.acc(), set.writer(), kind, QStringLiteral("chart.csv"), csv);
  }
  // The message of a refused import, "" when it was accepted.
  std::string Refusal(ArchiveKind kind, const QByteArray& csv) {
    try {
      Run(kind, csv);
    } catch (const ArchiveError& e) {
      return e.Text().toStdString();
    }
    return {};
  }

  TestAccountSet set = TestAccountSet::Create();
};

TEST_F(Import, AccountsWithCaptionsQuotesAndFlagsGoIn) {
  const QByteArray csv =
      "\xEF\xBB\xBF科目编码,科目名称,客户往来,部门核算,计量单位\r\n"
      "1123,预付账款,是,,\r\n"
      "1405,库存商品,,,\"件\"\r\n"
      "660203,\"业务招待费, 含礼品\",0,1,\r\n";
  EXPECT_EQ(Run(ArchiveKind::Accounts, csv), 3);
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT bcus FROM code WHERE ccode='1123'")).toInt(), 1);
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT cclass FROM code WHERE ccode='1123'")).toString(),
            QStringLiteral("资产"));
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT cmeasure FROM code WHERE ccode='1405'")).toString(),
            QStringLiteral("件"));
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT ccode_name FROM code WHERE ccode='660203'")).toString(),
            QStringLiteral("业务招待费, 含礼品"));
  EXPECT_EQ(set.acc().Scalar(QStringLiteral("SELECT bdept FROM code WHERE ccode='660203'")).toInt(), 1);
}

struct BadFile {
  const char* name;
  QByteArray csv;
  const char* message;  // the whole expected text
};

class ImportRefusal : public Import, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ImportRefusal, NothingOfTheFileIsImported) {
  const int before = Count(QStringLiteral("SELECT COUNT(*) FROM code"));
  EXPECT_EQ(Refusal(ArchiveKind::Accounts, GetParam().csv), std::string(GetParam().message));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code")), before);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE ccode='1123'")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Accounts, ImportRefusal,
    ::testing::Values(
        BadFile{"ParentMissing", "code,name\n1123,预付账款\n112301,甲\n113101,乙\n",
                "文件[chart.csv]第4行：科目编码[113101]的上级编码[1131]不存在"},
        BadFile{"DuplicateInFile", "code,name\n1123,预付账款\n1123,预付款\n",
                "文件[chart.csv]第3行：科目编码[1123]重复"},
        BadFile{"DuplicateOfStoredAccount", "code,name\n1123,预付账款\n1001,现金\n",
                "文件[chart.csv]第3行：科目编码[1001]重复"},
        BadFile{"LengthOutsideScheme", "code,name\n1123,预付账款\n11231,甲\n",
                "文件[chart.csv]第3行：科目编码[11231]不符合编码规则4-2-2-2"},
        BadFile{"NotDigits", "code,name\n1123,预付账款\n11A3,甲\n",
                "文件[chart.csv]第3行：科目编码[11A3]只能由数字组成"},
        BadFile{"EmptyName", "code,name\n1123,预付账款\n1124,\n", "文件[chart.csv]第3行：科目名称不能为空"},
        BadFile{"UnknownClass", "code,name,class\n1123,预付账款,\n1124,甲,费用\n",
                "文件[chart.csv]第3行：科目类型[费用]不存在"},
        BadFile{"BadFlag", "code,name,bank\n1123,预付账款,\n1124,甲,maybe\n",
                "文件[chart.csv]第3行：银行科目的值[maybe]应为是或否"},
        BadFile{"UnknownCurrency", "code,name,currency\n1123,预付账款,\n1124,甲,日元\n",
                "文件[chart.csv]第3行：币种[日元]不存在"},
        // A column without a caption is not stored: a quoted note there may
        // span lines, and the lines after it keep their numbers.
        BadFile{"AfterMultiLineField", "code,name,\n1123,预付账款,\"备\n注\"\n1124\n",
                "文件[chart.csv]第4行：科目名称不能为空"},
        BadFile{"UnknownColumn", "code,name,colour\n1123,预付账款,red\n",
                "文件[chart.csv]第1行：未知的列[colour]"},
        BadFile{"MissingColumn", "code\n1123\n", "文件[chart.csv]第1行：缺少列[科目名称]"},
        BadFile{"TooManyFields", "code,name\n1123,预付账款\n1124,甲,乙\n",
                "文件[chart.csv]第3行：列数多于标题行"},
        BadFile{"UnclosedQuote", "code,name\n1123,预付账款\n1124,\"甲\n",
                "文件[chart.csv]第3行：引号没有结束"},
        // Codes that voucher lines carry may be no wider than their columns
        // there (a double-byte character counts two bytes).
        BadFile{"CodeWiderThanAVoucherLine", "code,name\n1123,预付账款\n1123010101010101,甲\n",
                "文件[chart.csv]第3行：科目编码超过15个字节(现有16个字节)"},
        BadFile{"CurrencyNameWiderThanAVoucherLine", "code,name,currency\n1123,预付账款,\n1124,甲,新加坡元币\n",
                "文件[chart.csv]第3行：币种超过8个字节(现有10个字节)"},
        BadFile{"NulByte", QByteArray("code,name\n1123,预付") + '\0' + QByteArray("账款\n"), "文件[chart.csv]第2行：科目名称含有控制字符"},
        BadFile{"ControlCharacter", "code,name\n1123,预付账款\n1124,甲\x1b[2J\n",
                "文件[chart.csv]第3行：科目名称含有控制字符"},
        BadFile{"NotUtf8", "code,name\n1123,\xD4\xA4\xB8\xB6\n", "文件[chart.csv]第2行：科目名称不是UTF-8编码"},
        // Lines end in a CR alone, as old spreadsheets on another system
        // wrote them: they count as lines, inside quotes too.
        BadFile{"CrOnlyAfterMultiLineField", "code,name,\r1123,预付账款,\"备\r注\"\r1124\r",
                "文件[chart.csv]第4行：科目名称不能为空"},
        BadFile{"NotUtf8AfterCrOnlyLines", "code,name\r1123,预付账款\r\r1124,\xB8\xB6\r",
                "文件[chart.csv]第4行：科目名称不是UTF-8编码"},
        BadFile{"Empty", "\xEF\xBB\xBF\r\n\n", "文件[chart.csv]没有内容"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(Import, VoucherTypesWithTheirAccountLimits) {
  const QByteArray csv =
      "类别字,类别名称,限制类型,限制科目\n现,现金凭证,凭证必有,1001\n银,银行凭证,4,\"100201;100202\"\n";
  EXPECT_EQ(Run(ArchiveKind::VoucherTypes, csv), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT itype FROM dsign WHERE csign='现'")), 4);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM dsigns WHERE csign='银'")), 2);
  // Sequence numbers follow the existing types 收, 付, 转.
  EXPECT_EQ(Count(QStringLiteral("SELECT isignseq FROM dsign WHERE csign='银'")), 5);
  EXPECT_EQ(Refusal(ArchiveKind::VoucherTypes, "sign,text,limit,accounts\n记,记账凭证,1,9999\n"),
            std::string("文件[chart.csv]第2行：限制科目[9999]不存在"));
}

TEST_F(Import, ArchivesCheckTheirReferences) {
  EXPECT_EQ(Run(ArchiveKind::Departments, "部门编码,部门名称\n03,销售部\n0301,销售一部\n"), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT bDepEnd FROM Department WHERE cDepCode='03'")), 0);
  EXPECT_EQ(Refusal(ArchiveKind::Persons, "code,name,department\n003,王五,03\n"),
            std::string("文件[chart.csv]第2行：职员所属部门[03]不存在或不是末级部门"));
  EXPECT_EQ(Run(ArchiveKind::Persons, "code,name,department\n003,王五,0301\n"), 1);
  EXPECT_EQ(Refusal(ArchiveKind::Projects, "class,code,name\n07,001,甲\n"),
            std::string("文件[chart.csv]第2行：项目大类[07]不存在"));
  EXPECT_EQ(Run(ArchiveKind::Projects, "项目大类,项目编号,项目名称,所属分类\n01,003,食堂,01\n"), 1);
  EXPECT_EQ(Run(ArchiveKind::Rates, "currency,period,rate\n美元,3,7.25\n"), 1);
  EXPECT_DOUBLE_EQ(set.acc()
                       .Scalar(QStringLiteral("SELECT nflat FROM exch WHERE cexch_name='美元' AND iperiod=3"))
                       .toDouble(),
                   7.25);
}

// A name of exactly `bytes` bytes: double-byte characters, and one ASCII
// letter for an odd width.
QString NameOfWidth(int bytes) {
  return QString(bytes / 2, QChar(0x7532)) + (bytes % 2 ? QStringLiteral("x") : QString());
}

// Names once had no limit (a name of megabytes went in for every kind): a
// name may be as wide as its table and the voucher export give it, and one
// byte more refuses the file with the line, the good line before it
// included.
TEST_F(Import, NamesAreNoWiderThanTheirTablesForEveryKind) {
  const struct {
    ArchiveKind kind;
    const char* csv;  // %1 a name at the width, %2 one byte wider
    const char* caption;
    int bytes;
  } cases[] = {
      {ArchiveKind::Accounts, "code,name\n1123,%1\n1124,%2\n", "科目名称", 100},
      {ArchiveKind::VoucherTypes, "sign,text\n现,%1\n银,%2\n", "凭证类别名称", 20},
      {ArchiveKind::Departments, "code,name\n03,%1\n04,%2\n", "部门名称", 100},
      {ArchiveKind::Persons, "code,name,department\n009,%1,01\n010,%2,01\n", "职员名称", 20},
      {ArchiveKind::CustomerClasses, "code,name\n07,%1\n08,%2\n", "客户分类名称", 50},
      {ArchiveKind::VendorClasses, "code,name\n07,%1\n08,%2\n", "供应商分类名称", 50},
      {ArchiveKind::Districts, "code,name\n07,%1\n08,%2\n", "地区分类名称", 50},
      {ArchiveKind::Customers, "code,name\nC7,%1\nC8,%2\n", "客户名称", 98},
      {ArchiveKind::Customers, "code,name,shortname\nC5,甲,%1\nC6,乙,%2\n", "客户简称", 98},
      {ArchiveKind::Vendors, "code,name\nV7,%1\nV8,%2\n", "供应商名称", 60},
      {ArchiveKind::Vendors, "code,name,shortname\nV5,甲,%1\nV6,乙,%2\n", "供应商简称", 60},
      {ArchiveKind::ProjectClasses, "code,name\n07,%1\n08,%2\n", "项目大类名称", 50},
      {ArchiveKind::ProjectCategories, "class,code,name\n01,07,%1\n01,08,%2\n", "项目分类名称", 60},
      {ArchiveKind::Projects, "class,code,name\n01,007,%1\n01,008,%2\n", "项目名称", 60},
      {ArchiveKind::SettleStyles, "code,name\n7,%1\n8,%2\n", "结算方式名称", 50},
      {ArchiveKind::Currencies, "name,code\n欧元,%1\n英镑,%2\n", "币符", 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const ArchiveTable& t = ArchiveTables::Of(c.kind);
    const QString table = t.Table(QStringLiteral("01"));
    const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
    const QString csv = QString::fromUtf8(c.csv).arg(NameOfWidth(c.bytes), NameOfWidth(c.bytes + 1));
    EXPECT_EQ(Refusal(c.kind, csv.toUtf8()),
              QStringLiteral("文件[chart.csv]第3行：%1超过%2个字节(现有%3个字节)")
                  .arg(QString::fromUtf8(c.caption))
                  .arg(c.bytes)
                  .arg(c.bytes + 1)
                  .toStdString());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + table), before) << "nothing of the file stays";
    // The line at the width goes in by itself.
    const QString first = csv.section(QLatin1Char('\n'), 0, 1) + QLatin1Char('\n');
    EXPECT_EQ(Run(c.kind, first.toUtf8()), 1);
  }
  // Megabytes of name are refused as well, and quickly.
  EXPECT_EQ(Refusal(ArchiveKind::Departments, "code,name\n05," + QByteArray(10 << 20, 'x') + "\n"),
            "文件[chart.csv]第2行：部门名称超过100个字节(现有10485760个字节)");
}

// A code or name holds one line: a quoted line break (a name once went in
// with it and broke the grids, the prints and the one-line exports), like
// any other control character, refuses the file with the line, the good
// line before it included, for every kind.
TEST_F(Import, ALineBreakOrControlCharacterInACodeOrNameRefusesTheFileForEveryKind) {
  const struct {
    ArchiveKind kind;
    const char* csv;  // %1 the text with the control character, quoted
    const char* caption;
  } cases[] = {
      {ArchiveKind::Accounts, "code,name\n1123,预付账款\n1124,%1\n", "科目名称"},
      {ArchiveKind::Accounts, "code,name\n1123,预付账款\n%1,甲\n", "科目编码"},
      {ArchiveKind::VoucherTypes, "sign,text\n现,现金凭证\n银,%1\n", "类别名称"},
      {ArchiveKind::Departments, "code,name\n03,销售部\n04,%1\n", "部门名称"},
      {ArchiveKind::Persons, "职员编码,职员名称,所属部门\n009,李四,01\n010,%1,01\n", "职员名称"},
      {ArchiveKind::Persons, "职员编码,职员名称,所属部门\n009,李四,01\n%1,王五,01\n", "职员编码"},
      {ArchiveKind::CustomerClasses, "code,name\n07,甲\n08,%1\n", "分类名称"},
      {ArchiveKind::VendorClasses, "code,name\n07,甲\n08,%1\n", "分类名称"},
      {ArchiveKind::Districts, "code,name\n07,甲\n08,%1\n", "地区名称"},
      {ArchiveKind::Customers, "code,name\nC7,甲\nC8,%1\n", "客户名称"},
      {ArchiveKind::Customers, "code,name,shortname\nC5,甲,甲\nC6,乙,%1\n", "客户简称"},
      {ArchiveKind::Vendors, "code,name\nV7,甲\nV8,%1\n", "供应商名称"},
      {ArchiveKind::ProjectClasses, "code,name\n07,甲\n08,%1\n", "项目大类名称"},
      {ArchiveKind::ProjectCategories, "class,code,name\n01,07,甲\n01,08,%1\n", "分类名称"},
      {ArchiveKind::Projects, "class,code,name\n01,007,甲\n01,008,%1\n", "项目名称"},
      {ArchiveKind::Projects, "class,code,name\n01,007,甲\n01,%1,乙\n", "项目编号"},
      {ArchiveKind::SettleStyles, "code,name\n7,甲\n8,%1\n", "结算方式名称"},
      {ArchiveKind::Currencies, "name,code\n欧元,EUR\n%1,GBP\n", "币名"},
      {ArchiveKind::Rates, "currency,period,rate\n美元,3,7.25\n%1,4,7.3\n", "币名"},
  };
  for (const auto& c : cases) {
    const ArchiveTable& t = ArchiveTables::Of(c.kind);
    const QString table = t.Table(QStringLiteral("01"));
    for (const char* control : {"\n", "\r\n", "\r", "\t", "\x1b"}) {
      const QString csv = QString::fromUtf8(c.csv).arg(QStringLiteral("\"控") + QString::fromLatin1(control) +
                                                       QStringLiteral("制\""));
      SCOPED_TRACE(csv.toStdString());
      const int before = Count(QStringLiteral("SELECT COUNT(*) FROM ") + table);
      EXPECT_EQ(Refusal(c.kind, csv.toUtf8()), QStringLiteral("文件[chart.csv]第3行：%1含有控制字符")
                                                   .arg(QString::fromUtf8(c.caption))
                                                   .toStdString());
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + table), before) << "nothing of the file stays";
    }
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Person WHERE cPersonName LIKE '控%'")), 0);
}

// A currency's rate goes through the rates' own check: a rate of zero or
// below was stored as a currency without its rate row; a second line for a
// currency and period replaced the first unseen.
TEST_F(Import, RatesAreAboveZeroAndOncePerCurrencyAndPeriod) {
  const struct {
    ArchiveKind kind;
    const char* csv;
    const char* message;
  } cases[] = {
      {ArchiveKind::Currencies, "name,code,rate\n欧元,EUR,7.8\n英镑,GBP,0\n",
       "文件[chart.csv]第3行：汇率必须大于零"},
      {ArchiveKind::Currencies, "name,code,rate\n英镑,GBP,-9.1\n", "文件[chart.csv]第2行：汇率必须大于零"},
      {ArchiveKind::Rates, "currency,period,rate\n美元,2,0\n", "文件[chart.csv]第2行：汇率必须大于零"},
      {ArchiveKind::Rates, "currency,period,rate\n美元,3,7.25\n美元,4,7.3\n美元,03,7.35\n",
       "文件[chart.csv]第4行：币种[美元]期间[03]的汇率重复"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Refusal(c.kind, c.csv), std::string(c.message)) << c.csv;
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM foreigncurrency")), 1) << "only the fixture's dollar";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM exch WHERE cexch_name='美元' AND nflat=7.1")), 12)
      << "the refused rate files changed no rate";
  // Rates of other periods, and of one period in separate files, go in.
  EXPECT_EQ(Run(ArchiveKind::Rates, "currency,period,rate\n美元,3,7.25\n美元,4,7.3\n"), 2);
  EXPECT_EQ(Run(ArchiveKind::Rates, "currency,period,rate\n美元,3,7.4\n"), 1);
  EXPECT_DOUBLE_EQ(set.acc()
                       .Scalar(QStringLiteral("SELECT nflat FROM exch WHERE cexch_name='美元' AND iperiod=3"))
                       .toDouble(),
                   7.4);
}

// The sample files shipped with gladmin stay importable, in number order,
// into a new account set.
// "inf", "nan" and a figure past any amount parse as doubles; none is a rate.
TEST_F(Import, RatesThatAreNoFiguresAreRefusedWithTheirLine) {
  for (const char* rate : {"inf", "nan", "1e300"}) {
    const QByteArray csv = QByteArray("currency,period,rate\n美元,2,") + rate + "\n";
    EXPECT_EQ(Refusal(ArchiveKind::Rates, csv),
              "文件[chart.csv]第2行：汇率的值[" + std::string(rate) + "]应为数字");
  }
}

// A large file goes in batches of many rows a statement (a round trip each
// on a server), checked against what is stored and what went before, and
// still all or nothing: a bad line far past the first batch, or a row the
// database itself refuses, leaves none of the file and is named.
class LargeImport : public EngineTest {
 protected:
  void SetUp() override { set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam())); }
  TestAccountSet& set() { return *set_; }
  int Count(const QString& sql) { return set().acc().Scalar(sql).toInt(); }
  // `rows` persons of department 01, line i + 1 holding person i, except
  // the lines `bad` gives (line -> the whole line).
  static QByteArray Persons(int rows, const QHash<int, QByteArray>& bad = {}) {
    QByteArray csv = "职员编码,职员名称,所属部门\n";
    for (int i = 1; i <= rows; ++i) {
      csv += bad.contains(i + 1) ? bad.value(i + 1)
                                 : QStringLiteral("P%1,职员%2,01").arg(i, 7, 10, QLatin1Char('0')).arg(i).toUtf8();
      csv += '\n';
    }
    return csv;
  }
  std::string Refusal(ArchiveKind kind, const QByteArray& csv) {
    try {
      ArchiveImport::ImportBytes(set().acc(), set().writer(), kind, QStringLiteral("big.csv"), csv);
    } catch (const ArchiveError& e) {
      return e.Text().toStdString();
    }
    return {};
  }
  std::optional<TestAccountSet> set_;
};

TEST_P(LargeImport, ABadLineFarIntoTheFileStoresNothingAndIsNamed) {
  const int persons = Count(QStringLiteral("SELECT COUNT(*) FROM Person"));
  const struct {
    const char* name;
    QByteArray csv;
    std::string message;
  } cases[] = {
      {"a department that is not there",
       Persons(12000, {{9001, "P0009000,职员9000,99"}}),
       "文件[big.csv]第9001行：职员所属部门[99]不存在或不是末级部门"},
      {"a code of a line long written",
       Persons(12000, {{11000, "P0000099,重复,01"}}),
       "文件[big.csv]第11000行：职员编码[P0000099]重复"},
      {"a stored code", Persons(12000, {{12001, "001,张三,02"}}), "文件[big.csv]第12001行：职员编码[001]重复"},
      {"a line break in the last name", Persons(12000, {{12001, "P0012000,\"职员\n12000\",01"}}),
       "文件[big.csv]第12001行：职员名称含有控制字符"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Refusal(ArchiveKind::Persons, c.csv), c.message);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Person")), persons) << "nothing of the file stays";
  }
  // A row the database refuses once its batch is written is named by its
  // own line, not the batch's first or the line read then.
  RefuseInsertsWhen(set().acc(), QStringLiteral("Person"), QStringLiteral("NEW.cPersonCode = 'P0007000'"),
                    QStringLiteral("refused by the test"));
  const std::string refused = Refusal(ArchiveKind::Persons, Persons(12000));
  EXPECT_EQ(refused.rfind("文件[big.csv]第7001行：", 0), 0u) << refused;
  EXPECT_NE(refused.find("refused by the test"), std::string::npos) << refused;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Person")), persons);
}

// Two stations import at once, and a code of this file is stored by the
// other meanwhile (after this import's checks read the table): the engine
// refuses the row, which reads as the kind's own duplicate with its code
// and line on both engines, never the engine's text (the server's
// "duplicate key value violates unique constraint", SQLSTATE 23505).
TEST_P(LargeImport, ACodeAnotherStationStoresMeanwhileIsTheKindsOwnDuplicateWithItsLine) {
  const int persons = Count(QStringLiteral("SELECT COUNT(*) FROM Person"));
  const QString dbText = set().acc().Name();
  const bool server = !set().acc().IsSqlite();
  std::atomic<bool> holding{false};
  std::string otherFailed;
  std::thread other([&] {
    try {
      DbConnection o;
      o.Open(dbText);
      DbTransaction t(o);
      o.Execute(QStringLiteral(
          "INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES ('P0011000', '别处', '01')"));
      holding = true;
      // Commits once this station's import waits for it: on the server its
      // insert waits for the other's uncommitted key; on SQLite its
      // transaction waits for the other's to end.
      if (server) {
        DbConnection watch;
        watch.Open(dbText);
        const QDeadlineTimer deadline(60000);
        while (!deadline.hasExpired() &&
               watch.Scalar(QStringLiteral(
                                "SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() "
                                "AND wait_event_type = 'Lock'"))
                       .toInt() == 0)
          QThread::msleep(10);
      } else {
        QThread::msleep(500);
      }
      t.Commit();
    } catch (const DbError& e) {
      otherFailed = e.EngineText().toStdString();
      holding = true;
    }
  });
  while (!holding) QThread::msleep(5);
  const std::string refused = Refusal(ArchiveKind::Persons, Persons(12000));
  other.join();
  EXPECT_EQ(otherFailed, "");
  EXPECT_EQ(refused, "文件[big.csv]第11001行：职员编码[P0011000]重复");
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Person")), persons + 1) << "the other's only";
}

// Records of a graded archive refer to parents held in memory, written in
// an earlier batch or stored before: each parent ends up no end record, its
// children end records, and a child takes its parent's class and direction.
TEST_P(LargeImport, ParentsInTheSameBatchAnEarlierOneOrStoredAreNoEndRecords) {
  QByteArray depts = "code,name\n";
  for (int c = 1; c <= 99; ++c) depts += QStringLiteral("02%1,财务%1组\n").arg(c, 2, 10, QLatin1Char('0')).toUtf8();
  QByteArray accounts = "code,name\n";
  for (int top = 10; top < 70; ++top) {
    depts += QStringLiteral("%1,部门%1\n").arg(top).toUtf8();
    accounts += QStringLiteral("13%1,科目%1\n").arg(top).toUtf8();
    for (int c = 1; c <= 99; ++c) {
      depts += QStringLiteral("%1%2,部门%1-%2\n").arg(top).arg(c, 2, 10, QLatin1Char('0')).toUtf8();
      accounts += QStringLiteral("13%1%2,明细%1-%2\n").arg(top).arg(c, 2, 10, QLatin1Char('0')).toUtf8();
    }
  }
  EXPECT_EQ(ArchiveImport::ImportBytes(set().acc(), set().writer(), ArchiveKind::Departments,
                                       QStringLiteral("big.csv"), depts),
            99 + 60 * 100);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Department WHERE bDepEnd=0")), 61) << "02 and the 60 tops";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Department WHERE bDepEnd=0 AND (cDepCode='02' OR "
                                 "(iDepGrade=1 AND cDepCode BETWEEN '10' AND '69'))")),
            61);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Department WHERE iDepGrade=2 AND bDepEnd=1")), 99 + 60 * 99);
  EXPECT_EQ(Count(QStringLiteral("SELECT bDepEnd FROM Department WHERE cDepCode='01'")), 1);

  EXPECT_EQ(ArchiveImport::ImportBytes(set().acc(), set().writer(), ArchiveKind::Accounts,
                                       QStringLiteral("big.csv"), accounts),
            60 * 100);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE ccode BETWEEN '1310' AND '136999' AND "
                                 "cclass='资产' AND bproperty=1")),
            6000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE ccode BETWEEN '1310' AND '136999' AND bend=0")),
            60);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE ccode BETWEEN '1310' AND '136999' AND igrade=2 "
                                 "AND bend=1")),
            5940);
  // Persons of a department that got children in the file are refused.
  EXPECT_EQ(Refusal(ArchiveKind::Persons, Persons(6000, {{5999, "P0005998,职员,02"}})),
            "文件[big.csv]第5999行：职员所属部门[02]不存在或不是末级部门");
  EXPECT_EQ(ArchiveImport::ImportBytes(set().acc(), set().writer(), ArchiveKind::Persons, QStringLiteral("big.csv"),
                                       Persons(6000, {{5999, "P0005998,职员,6999"}})),
            6000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Person WHERE cDepCode='6999'")), 1);
}

// A rate replaces the stored one of its currency and period; rates of
// other periods stay.
TEST_P(LargeImport, RatesReplaceTheirPeriodsRatesAcrossBatches) {
  QByteArray currencies = "name,code,rate\n";
  for (int c = 0; c < 500; ++c) currencies += QStringLiteral("币%1,B%1,%2\n").arg(c, 3, 10, QLatin1Char('0')).arg(5 + c % 3).toUtf8();
  EXPECT_EQ(ArchiveImport::ImportBytes(set().acc(), set().writer(), ArchiveKind::Currencies,
                                       QStringLiteral("big.csv"), currencies),
            500);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM exch WHERE itype=1")), 12 + 500 * 12);
  // Periods 1 to 6 of every currency (their rates stored by the file
  // above, in more than one batch) and the dollar's period 2 (stored with
  // the set).
  QByteArray rates = "currency,period,rate\n";
  for (int c = 0; c < 500; ++c) {
    for (int p = 1; p <= 6; ++p) rates += QStringLiteral("币%1,%2,9.25\n").arg(c, 3, 10, QLatin1Char('0')).arg(p).toUtf8();
  }
  rates += "美元,2,8.5\n";
  EXPECT_EQ(ArchiveImport::ImportBytes(set().acc(), set().writer(), ArchiveKind::Rates, QStringLiteral("big.csv"), rates),
            3001);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM exch WHERE itype=1")), 12 + 500 * 12) << "replaced, not added";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM exch WHERE itype=1 AND iperiod<=6 AND nflat=9.25")), 3000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM exch WHERE itype=1 AND iperiod>6 AND nflat>=5 AND nflat<8 "
                                 "AND cexch_name<>'美元'")),
            3000);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM exch WHERE cexch_name='美元' AND iperiod=2 AND nflat=8.5")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM exch WHERE cexch_name='美元'")), 12);
}

// Each project class of a file gets its item and category tables and the
// fields every class starts with; the tables of all the file's classes are
// made together (on a server one round trip, not several a class), and a
// file refused, by a line or by the database once its classes' tables
// were made, leaves neither its classes nor their tables.
TEST_P(LargeImport, ProjectClassesGetTheirTablesAndARefusedFileLeavesNone) {
  DbConnection& conn = set().acc();
  // The lines of classes first..last, each "code,name" but those `bad` gives.
  const auto lines = [](int first, int last, const QHash<int, QByteArray>& bad = {}) {
    QByteArray csv;
    for (int c = first; c <= last; ++c) csv += bad.value(c, QStringLiteral("%1,大类%1").arg(c).toUtf8()) + '\n';
    return csv;
  };
  const QByteArray header = "项目大类编码,项目大类名称\n";
  const auto tablesOf = [&](int first, int last) {
    int n = 0;
    for (int c = first; c <= last; ++c) {
      n += conn.TableExists(QStringLiteral("fitemss%1").arg(c)) ? 1 : 0;
      n += conn.TableExists(QStringLiteral("fitemss%1class").arg(c)) ? 1 : 0;
    }
    return n;
  };
  const int fields = Count(QStringLiteral("SELECT COUNT(*) FROM fitemstrumode WHERE citem_class='00'"));
  ASSERT_GT(fields, 0);
  const int stored = Count(QStringLiteral("SELECT COUNT(*) FROM fitem"));
  const int structure = Count(QStringLiteral("SELECT COUNT(*) FROM fitemstructure"));

  // A bad line in the middle, refused as it is read.
  EXPECT_EQ(Refusal(ArchiveKind::ProjectClasses, header + lines(10, 59, {{35, "35,"}})),
            "文件[big.csv]第27行：项目大类名称不能为空");
  // A field the database refuses once the classes' tables are made.
  RefuseInsertsWhen(conn, QStringLiteral("fitemstructure"), QStringLiteral("NEW.citem_class = '58'"),
                    QStringLiteral("refused by the test"));
  const std::string refused = Refusal(ArchiveKind::ProjectClasses, header + lines(10, 59));
  EXPECT_EQ(refused.rfind("文件[big.csv]第50行：", 0), 0u) << refused;
  EXPECT_NE(refused.find("refused by the test"), std::string::npos) << refused;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM fitem")), stored);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM fitemstructure")), structure);
  EXPECT_EQ(tablesOf(10, 59), 0) << "no table of a refused file's classes stays";

  // Class 60 has tables left from before (an item in them): they are kept.
  AccSchema::CreateProjectClassTables(conn, QStringLiteral("60"));
  conn.Execute(QStringLiteral("INSERT INTO fitemss60 (citemcode, citemname) VALUES ('A1', '旧项目')"));
  const qint64 asked = conn.StatementsAsked();
  EXPECT_EQ(ArchiveImport::ImportBytes(conn, set().writer(), ArchiveKind::ProjectClasses, QStringLiteral("big.csv"),
                                       header + lines(10, 57) + lines(60, 60)),
            49);
  if (!conn.IsSqlite()) {
    EXPECT_LT(conn.StatementsAsked() - asked, 40) << "not a round trip or more a class";
  }
  EXPECT_EQ(tablesOf(10, 57), 2 * 48);
  EXPECT_EQ(tablesOf(58, 59), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM fitem")), stored + 49);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM fitemstructure WHERE citem_class BETWEEN '10' AND '60'")),
            49 * fields);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM fitemss60")), 1);
  // The new tables take the class's categories and items.
  EXPECT_EQ(ArchiveImport::ImportBytes(conn, set().writer(), ArchiveKind::ProjectCategories, QStringLiteral("c.csv"),
                                       "项目大类,分类编码,分类名称\n57,01,研发\n"),
            1);
  EXPECT_EQ(ArchiveImport::ImportBytes(conn, set().writer(), ArchiveKind::Projects, QStringLiteral("p.csv"),
                                       "项目大类,项目编号,项目名称,所属分类\n57,X1,项目一,01\n60,X2,项目二,\n"),
            2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM fitemss57 WHERE citemccode='01'")), 1);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM fitemss60")), 2);
}

// The disk fills while an import writes: SQLite rolls the whole
// transaction back at the full disk, so the batch's savepoint is gone with
// it. The import reads as that full disk, the words a save on the same disk
// gets, never as the savepoint its undo could no longer find; nothing of
// the file is stored. The file's page limit makes the engine's own "full";
// a limit of the process's file size makes the system refuse the write, as
// a full disk does.
TEST_P(LargeImport, AFullDiskReadsAsTheDisksWordsAndStoresNothing) {
  DbConnection& conn = set().acc();
  if (!conn.IsSqlite()) GTEST_SKIP() << "the file engine's own disk";
  const int persons = Count(QStringLiteral("SELECT COUNT(*) FROM Person"));
  // A save on the same full disk, for the words it reads as.
  const auto saveWords = [&] {
    try {
      DbTransaction t(conn);
      for (int i = 0; i < 12000; ++i)
        conn.Execute(QStringLiteral("INSERT INTO Person (cPersonCode, cPersonName, cDepCode) VALUES (?, ?, '01')"),
                     {QStringLiteral("S%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("存%1").arg(i)});
      t.Commit();
    } catch (const DbError& e) {
      return e.Text();
    }
    return QString();
  };
  const struct {
    const char* what;
    std::function<void()> fill, empty;
    const char* words;
  } cases[] = {
      {"the file's page limit",
       [&] {
         const int pages = conn.Scalar(QStringLiteral("PRAGMA page_count")).toInt();
         conn.Execute(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 8));
       },
       [&] { conn.Execute(QStringLiteral("PRAGMA max_page_count = 1073741823")); }, "存放数据库的磁盘已满"},
      {"the system's refusal to write",
       [&] {
         // The write-ahead file emptied first: the import's rows go there
         // as the small page cache spills (not all at the commit), and the
         // limit leaves them room for a few pages only.
         conn.Execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
         conn.Execute(QStringLiteral("PRAGMA cache_size = 10"));
         ::signal(SIGXFSZ, SIG_IGN);
         const rlimit limit{rlim_t(64 * 1024), RLIM_INFINITY};
         ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
       },
       [&] {
         const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &none);
         ::signal(SIGXFSZ, SIG_DFL);
         conn.Execute(QStringLiteral("PRAGMA cache_size = -2000"));
       },
       "读写数据库文件时出错（磁盘或文件系统的故障）"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.fill();
    const std::string refused = Refusal(ArchiveKind::Persons, Persons(12000));
    const QString saved = saveWords();
    c.empty();
    EXPECT_TRUE(saved.startsWith(QString::fromUtf8(c.words))) << saved.toStdString();
    // Named by the batch's first line, as every failure of a batch is.
    EXPECT_EQ(refused.rfind("文件[big.csv]第", 0), 0u) << refused;
    EXPECT_TRUE(QString::fromStdString(refused).endsWith(QStringLiteral("行：") + saved)) << refused;
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Person")), persons) << "nothing of the file stays";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, LargeImport, kTestEngines, TestEngineName);

TEST(ImportSamples, AllSampleFilesGoIntoANewAccountSet) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  DbConnection sys;
  SysDb::OpenSystemDb(sys, dir.filePath(QStringLiteral("system.sqlite")));
  SysDb::AddUser(sys, QStringLiteral("boss"), QStringLiteral("老板"), QStringLiteral("Boss-pass-9"));
  AccountSetSpec spec;
  spec.accId = QStringLiteral("002");
  spec.name = QStringLiteral("样例");
  spec.year = 2025;
  spec.supervisorId = QStringLiteral("boss");
  const QString path = AccountSetBuilder::Create(sys, spec, dir.filePath(QStringLiteral("acc.sqlite")));
  DbConnection acc;
  acc.Open(QStringLiteral("QSQLITE:") + path);
  ArchiveWriter writer(acc, AccountSetBuilder::Schemes(spec));

  // The source folder comes from the build: __FILE__ may be relative to the
  // build folder (compiler caches rewrite it), which the test does not run in.
  const QDir samples(TestPaths::SourceDir() + QStringLiteral("/outside/gladmin/samples"));
  const QStringList files = samples.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 10);
  for (const QString& file : files) {
    const auto kind =
        ArchiveImport::KindFromName(QFileInfo(file).completeBaseName().section(QLatin1Char('-'), 1));
    ASSERT_TRUE(kind.has_value()) << file.toStdString();
    EXPECT_GT(ArchiveImport::ImportFile(acc, writer, *kind, samples.filePath(file)), 0) << file.toStdString();
  }
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT COUNT(*) FROM code")).toInt(), 13);
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT cass_item FROM code WHERE ccode='1604'")).toString(),
            QStringLiteral("01"));
  EXPECT_EQ(acc.Scalar(QStringLiteral("SELECT cCusDepart FROM Customer WHERE cCusCode='001'")).toString(),
            QStringLiteral("0301"));
}

TEST(ImportKinds, NamedByKeyOrChineseName) {
  EXPECT_EQ(ArchiveImport::KindFromName(QStringLiteral("accounts")), ArchiveKind::Accounts);
  EXPECT_EQ(ArchiveImport::KindFromName(QStringLiteral("供应商")), ArchiveKind::Vendors);
  EXPECT_FALSE(ArchiveImport::KindFromName(QStringLiteral("stock")).has_value());
}

}  // namespace

// The reader takes the file piece by piece: pieces as small as one byte cut
// UTF-8 characters, CRLF pairs and doubled quotes apart, and the records
// come out the same as from one piece.
TEST(CsvReaderPieces, RecordsDoNotDependOnWhereThePiecesEnd) {
  const QByteArray text =
      "\xEF\xBB\xBF编码,名称\r\n1001,\"库存\r\n现金, \"\"甲\"\"\"\r2002,乙\n\r\n,\n3003,丙";
  auto read = [&](qint64 chunk) {
    QBuffer in;
    in.setData(text);
    in.open(QIODevice::ReadOnly);
    CsvReader reader(in, chunk);
    QStringList out;
    for (CsvRecord rec; reader.Next(rec);) out << QString::number(rec.line) + QLatin1Char(':') + rec.fields.join(QLatin1Char('|'));
    EXPECT_TRUE(reader.Error().isEmpty()) << reader.Error().toStdString();
    return out;
  };
  const QStringList whole = read(1 << 16);
  EXPECT_EQ(whole, (QStringList{"1:编码|名称", "2:1001|库存\n现金, \"甲\"", "4:2002|乙", "7:3003|丙"}));
  for (qint64 chunk : {1, 2, 3, 5}) EXPECT_EQ(read(chunk), whole) << chunk;
}

// The one description of the archive tables that the writer and the archive
// editor share names tables and columns the account-set schema has.
TEST(ArchiveTablesDescription, EveryKindNamesASchemaTableWithItsColumns) {
  std::vector<TableDef> tables = AccSchema::Tables();
  for (const TableDef& t : AccSchema::ProjectClassTables(QStringLiteral("00"))) tables.push_back(t);
  for (int k = 0; k <= static_cast<int>(ArchiveKind::Rates); ++k) {
    const ArchiveTable& d = ArchiveTables::Of(static_cast<ArchiveKind>(k));
    const TableDef* t = AccSchema::FindTable(tables, d.Table(QStringLiteral("00")));
    ASSERT_NE(t, nullptr) << d.table;
    EXPECT_NE(t->Column(d.Code()), nullptr) << d.table << " " << d.code;
    if (*d.name) {
      EXPECT_NE(t->Column(d.Name()), nullptr) << d.table << " " << d.name;
    }
  }
  // A class code that is no identifier never becomes part of a statement.
  EXPECT_THROW(ArchiveTables::Of(ArchiveKind::Projects).Table(QStringLiteral("00 x")), DbError);
}
