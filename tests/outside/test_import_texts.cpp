// What an archive file's texts may hold: characters that break a line or
// hide inside a name, bytes that are not UTF-8 and texts wider than their
// columns are refused with the file, the line and the column, on both
// engines, and nothing of the file is stored.
#include <gtest/gtest.h>

#include <QHash>
#include <functional>
#include <optional>

#include "outside/ArchiveImport.h"
#include "outside/ArchiveTables.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "support/TestAccountSet.h"

namespace {

// One good record of each kind, its fields in the order ArchiveImport::
// Describe lists the kind's columns; in this order each record's
// references (class, district, department, person) exist by the time
// its kind is imported.
const struct KindRecord {
  ArchiveKind kind;
  const char* record;
} kRecords[] = {
    {ArchiveKind::Accounts, "1123,预付账款,资产,借,美元,件,否,是,否,否,01,否,否,否,否"},
    {ArchiveKind::VoucherTypes, "记,记账凭证,9,凭证必有,1001"},
    {ArchiveKind::Departments, "03,销售部,王五"},
    {ArchiveKind::Persons, "003,王五,03"},
    {ArchiveKind::CustomerClasses, "07,批发客户"},
    {ArchiveKind::VendorClasses, "07,材料供应商"},
    {ArchiveKind::Districts, "07,华北"},
    {ArchiveKind::Customers, "C07,华北商贸有限公司,华北商贸,07,07,03,003"},
    {ArchiveKind::Vendors, "V07,材料供应有限公司,材料供应,07,07,03,003"},
    {ArchiveKind::ProjectClasses, "07,研发项目,2"},
    {ArchiveKind::ProjectCategories, "01,02,设备安装"},
    {ArchiveKind::Projects, "01,009,食堂,01,否"},
    {ArchiveKind::SettleStyles, "3,汇兑"},
    {ArchiveKind::Currencies, "欧元,EUR,乘,2,7.8"},
    {ArchiveKind::Rates, "美元,3,7.25"},
};

struct Column {
  QString key, caption;
};

// The columns of a kind as the admin tool's help lists them:
// "key (中文名): code/科目编码*, name/科目名称*, ...".
QList<Column> ColumnsOf(ArchiveKind kind) {
  for (const QString& line : ArchiveImport::Describe()) {
    const QString key = line.section(QLatin1Char(' '), 0, 0);
    if (ArchiveImport::KindFromName(key) != kind) continue;
    QList<Column> out;
    for (QString part : line.section(QStringLiteral(": "), 1).split(QStringLiteral(", "))) {
      part.remove(QLatin1Char('*'));
      out << Column{part.section(QLatin1Char('/'), 0, 0), part.section(QLatin1Char('/'), 1)};
    }
    return out;
  }
  return {};
}

class ImportTexts : public EngineTest {
 protected:
  void SetUp() override { set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam())); }
  DbConnection& acc() { return set_->acc(); }
  int Count(const QString& sql) { return acc().Scalar(sql).toInt(); }
  int Rows(ArchiveKind kind) {
    return Count(QStringLiteral("SELECT COUNT(*) FROM ") +
                 ArchiveTables::Of(kind).Table(QStringLiteral("01")));
  }
  int Run(ArchiveKind kind, const QByteArray& csv) {
    return ArchiveImport::ImportBytes(acc(), set_->writer(), kind, QStringLiteral("c0012.csv"), csv);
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
  static std::string Text(const QString& text) { return text.toStdString(); }
  static QByteArray Header(const QList<Column>& columns) {
    QStringList keys;
    for (const Column& c : columns) keys << c.key;
    return keys.join(QLatin1Char(',')).toUtf8() + '\n';
  }
  std::optional<TestAccountSet> set_;
};

// U+0085 (what a Latin-1 file's 0x85 becomes), the other C1 controls, the
// line and paragraph separators and a byte-order mark were stored as they
// were in every text column, or trimmed off the ends of some (计量单位,
// 类别字, 结算方式编码, 期间) without a word: one check knew only the
// controls below U+0020 and DEL. Each is refused in every column of every
// kind, inside a field and at its end, the column named.
TEST_P(ImportTexts, EachHiddenCharacterIsRefusedInEveryColumnOfEveryKind) {
  const char16_t hidden[] = {0x0080, 0x0085, 0x009f, 0x2028, 0x2029, 0xfeff};
  int tried = 0;
  for (const KindRecord& k : kRecords) {
    const QList<Column> columns = ColumnsOf(k.kind);
    const QStringList good = QString::fromUtf8(k.record).split(QLatin1Char(','));
    ASSERT_EQ(good.size(), columns.size()) << k.record;
    const int before = Rows(k.kind);
    for (int c = 0; c < columns.size(); ++c) {
      for (const char16_t ch : hidden) {
        for (const bool atEnd : {false, true}) {
          QStringList fields = good;
          fields[c] = atEnd ? good[c] + QChar(ch) : good[c].left(1) + QChar(ch) + good[c].mid(1);
          SCOPED_TRACE(QStringLiteral("%1 U+%2 %3")
                           .arg(columns[c].key)
                           .arg(int(ch), 4, 16, QLatin1Char('0'))
                           .arg(atEnd ? QStringLiteral("at the end") : QStringLiteral("inside"))
                           .toStdString());
          EXPECT_EQ(Refusal(k.kind, Header(columns) + fields.join(QLatin1Char(',')).toUtf8() + '\n'),
                    Text(QStringLiteral("文件[c0012.csv]第2行：") + columns[c].caption +
                         QStringLiteral("含有控制字符")));
          ++tried;
        }
      }
    }
    EXPECT_EQ(Rows(k.kind), before) << "nothing of a refused file stays";
    // The record as it is goes in: the character alone was refused.
    EXPECT_EQ(Run(k.kind, Header(columns) + QByteArray(k.record) + '\n'), 1) << k.record;
  }
  EXPECT_EQ(tried, 67 * 6 * 2) << "every column of the fifteen kinds";
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE cmeasure='件'")), 1);
}

// A byte-order mark opens a file as editors save it and is dropped there;
// inside the first caption, or any field, it is refused.
TEST_P(ImportTexts, AByteOrderMarkStartsAFileOnly) {
  EXPECT_EQ(Run(ArchiveKind::Departments,
                "\xEF\xBB\xBF"
                "code,name\n03,销售部\n"),
            1);
  EXPECT_EQ(Run(ArchiveKind::Departments,
                "\xEF\xBB\xBF"
                "部门编码,部门名称\r\n04,采购部\r\n"),
            1);
  EXPECT_EQ(Refusal(ArchiveKind::Departments,
                    "\xEF\xBB\xBF\xEF\xBB\xBF"
                    "code,name\n05,甲\n"),
            "文件[c0012.csv]第1行：第1列含有控制字符");
  EXPECT_EQ(Refusal(ArchiveKind::Departments,
                    "code,name\n\xEF\xBB\xBF"
                    "05,甲\n"),
            "文件[c0012.csv]第2行：部门编码含有控制字符");
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Department WHERE cDepCode IN ('03', '04')")), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Department WHERE cDepName='甲'")), 0);
}

// A lone byte 0xFF was refused with the file and the line only: every
// column now is named, as every other refusal of a file names it; the
// captions' line, which names no column yet, by its place.
TEST_P(ImportTexts, ABadByteIsRefusedWithItsColumn) {
  int tried = 0;
  for (const KindRecord& k : kRecords) {
    const QList<Column> columns = ColumnsOf(k.kind);
    const QStringList good = QString::fromUtf8(k.record).split(QLatin1Char(','));
    const int before = Rows(k.kind);
    for (int c = 0; c < columns.size(); ++c) {
      QByteArray line;
      for (int f = 0; f < good.size(); ++f) {
        if (f > 0) line += ',';
        line += f == c ? good[f].left(1).toUtf8() + '\xFF' + good[f].mid(1).toUtf8() : good[f].toUtf8();
      }
      SCOPED_TRACE(columns[c].key.toStdString());
      EXPECT_EQ(Refusal(k.kind, Header(columns) + QByteArray(k.record) + '\n' + line + '\n'),
                Text(QStringLiteral("文件[c0012.csv]第3行：") + columns[c].caption +
                     QStringLiteral("不是UTF-8编码")));
      ++tried;
    }
    EXPECT_EQ(Rows(k.kind), before) << "nothing of a refused file stays";
    // The kinds after it refer to it.
    EXPECT_EQ(Run(k.kind, Header(columns) + QByteArray(k.record) + '\n'), 1) << k.record;
  }
  EXPECT_EQ(tried, 67);
  // In a quoted name of two lines, the line of the byte; in the captions,
  // the column by its place; at the start of a line, its first column.
  EXPECT_EQ(Refusal(ArchiveKind::Customers, "code,name\nC08,\"华北\n\xFF商贸\"\n"),
            "文件[c0012.csv]第3行：客户名称不是UTF-8编码");
  EXPECT_EQ(Refusal(ArchiveKind::Customers, "code,na\xFFme\nC08,甲\n"),
            "文件[c0012.csv]第1行：第2列不是UTF-8编码");
  EXPECT_EQ(Refusal(ArchiveKind::Customers,
                    "code,name\nC08,甲\n\xFF"
                    "C09,乙\n"),
            "文件[c0012.csv]第3行：客户编码不是UTF-8编码");
  // A file cut off inside its last character: the decoder waited for the
  // rest of it, and the name went in without it.
  for (const QByteArray& cut : {QByteArray("\xE8\xB4"), QByteArray("\xE8"), QByteArray("\xF0\x9F\x98")}) {
    EXPECT_EQ(Refusal(ArchiveKind::Customers, "code,name\nC08,华北商" + cut),
              "文件[c0012.csv]第2行：客户名称不是UTF-8编码");
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE cCusCode='C08'")), 0);
  EXPECT_EQ(Run(ArchiveKind::Customers, "code,name\nC08,华北商贸"), 1) << "a whole last character";
}

// A class code of 40 characters, a unit of measure and a manager of 210
// bytes went in, where every other column refuses what is wider than it
// is: these too are held to their widths, in a file and by the writer the
// editors add through.
TEST_P(ImportTexts, ClassCodesUnitsAndManagersAreHeldToTheirWidths) {
  const struct {
    ArchiveKind kind;
    const char* csv;  // %1 a text at the width, %2 one byte wider
    QString atWidth, wider;
    const char* caption;
    int bytes;
  } cases[] = {
      {ArchiveKind::CustomerClasses, "code,name\n%1,甲\n%2,乙\n", QString(12, u'1'), QString(13, u'2'),
       "分类编码", 12},
      {ArchiveKind::VendorClasses, "code,name\n%1,甲\n%2,乙\n", QString(12, u'1'), QString(13, u'2'),
       "分类编码", 12},
      {ArchiveKind::Districts, "code,name\n%1,甲\n%2,乙\n", QString(12, u'1'), QString(13, u'2'), "地区编码",
       12},
      {ArchiveKind::Accounts, "code,name,unit\n1123,甲,%1\n1124,乙,%2\n", QStringLiteral("立方米"),
       QStringLiteral("立方米x"), "计量单位", 6},
      {ArchiveKind::Departments, "code,name,manager\n03,甲,%1\n04,乙,%2\n", QString(10, u'王'),
       QString(10, u'王') + u'x', "负责人", 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const int before = Rows(c.kind);
    const QString csv = QString::fromUtf8(c.csv).arg(c.atWidth, c.wider);
    EXPECT_EQ(Refusal(c.kind, csv.toUtf8()),
              Text(QStringLiteral("文件[c0012.csv]第3行：%1超过%2个字节(现有%3个字节)")
                       .arg(QString::fromUtf8(c.caption))
                       .arg(c.bytes)
                       .arg(c.bytes + 1)));
    EXPECT_EQ(Rows(c.kind), before) << "nothing of the file stays";
    EXPECT_EQ(Run(c.kind, (csv.section(QLatin1Char('\n'), 0, 1) + QLatin1Char('\n')).toUtf8()), 1);
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE cmeasure='立方米'")), 1);
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT cDepPerson FROM Department WHERE cDepCode='03'")).toString(),
            QString(10, u'王'));

  // The writer holds them too, and every kind's code to its width.
  ArchiveWriter& w = set_->writer();
  const auto refusal = [](const std::function<void()>& add) {
    try {
      add();
    } catch (const ArchiveError& e) {
      return e.Text().toStdString();
    }
    return std::string();
  };
  const QString wide(13, u'9');
  EXPECT_EQ(refusal([&] {
              w.AddCustomerClass({wide, QStringLiteral("甲")});
            }),
            Text(QStringLiteral("客户分类编码超过12个字节(现有13个字节)")));
  EXPECT_EQ(refusal([&] {
              w.AddVendorClass({wide, QStringLiteral("甲")});
            }),
            Text(QStringLiteral("供应商分类编码超过12个字节(现有13个字节)")));
  EXPECT_EQ(refusal([&] {
              w.AddDistrict({wide, QStringLiteral("甲")});
            }),
            Text(QStringLiteral("地区分类编码超过12个字节(现有13个字节)")));
  EXPECT_EQ(refusal([&] {
              w.AddPerson({QStringLiteral("P00000001"), QStringLiteral("甲"), QStringLiteral("01")});
            }),
            Text(QStringLiteral("职员编码超过8个字节(现有9个字节)")));
  EXPECT_EQ(refusal([&] {
              w.AddCustomer({QString(21, u'C'), QStringLiteral("甲")});
            }),
            Text(QStringLiteral("客户编码超过20个字节(现有21个字节)")));
  EXPECT_EQ(refusal([&] {
              w.AddDepartment({QStringLiteral("05"), QStringLiteral("甲"), QString(21, u'x')});
            }),
            Text(QStringLiteral("负责人超过20个字节(现有21个字节)")));
  AccountRecord unit;
  unit.code = QStringLiteral("1125");
  unit.name = QStringLiteral("甲");
  unit.measure = QStringLiteral("立方米x");
  EXPECT_EQ(refusal([&] { w.AddAccount(unit); }), Text(QStringLiteral("计量单位超过6个字节(现有7个字节)")));
  EXPECT_EQ(refusal([&] { w.UpdateAccount(QStringLiteral("1123"), unit); }),
            Text(QStringLiteral("计量单位超过6个字节(现有7个字节)")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM code WHERE cmeasure='立方米x'")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, ImportTexts, kTestEngines, TestEngineName);

}  // namespace
