// Customer classes, supplier classes and districts keep grades and end
// flags from their codes, imported or added one by one, on both engines: a
// class's upper class is no end class, a customer or supplier goes into end
// classes only, and a set holding the flags of before gets them from the
// codes. They were once stored each as a top end class ("07:1:1 0701:1:1"),
// so that a customer filed into 07 was accepted and an analysis by class
// counted 07 beside 0701 and 0702.
#include <gtest/gtest.h>

#include <optional>

#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/ClassGrades.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "support/TestAccountSet.h"

namespace {

std::string S(const QString& s) { return s.toStdString(); }

const struct ClassKind {
  ArchiveKind kind;
  const char* name;     // as gladmin import names it
  const char* partner;  // the partner column that files into it
} kClassKinds[] = {{ArchiveKind::CustomerClasses, "customerclasses", "class"},
                   {ArchiveKind::VendorClasses, "vendorclasses", "class"},
                   {ArchiveKind::Districts, "districts", "district"}};

class ClassGradesTest : public EngineTest {
 protected:
  void SetUp() override { set_.emplace(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam())); }
  DbConnection& acc() { return set_->acc(); }
  int Import(ArchiveKind kind, const QByteArray& csv) {
    return ArchiveImport::ImportBytes(acc(), set_->writer(), kind, QStringLiteral("c.csv"), csv);
  }
  std::string Refusal(ArchiveKind kind, const QByteArray& csv) {
    try {
      Import(kind, csv);
    } catch (const ArchiveError& e) {
      return S(e.Text());
    }
    return {};
  }
  // "code:grade:end ..." of a class kind, in code order.
  std::string Stored(ArchiveKind kind) {
    const ClassGrades::Columns& c = ClassGrades::Of(kind);
    auto rs = acc().OpenRecordset(
        QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1").arg(c.code, c.grade, c.end, c.table));
    QStringList out;
    for (; !rs->Eof(); rs->MoveNext())
      out << QStringLiteral("%1:%2:%3")
                 .arg(rs->Fields(0).toString(), rs->Fields(1).toString(), rs->Fields(2).toString());
    return S(out.join(QLatin1Char(' ')));
  }
  void ClearClasses() {
    acc().Execute(QStringLiteral("UPDATE Customer SET cCCCode=NULL, cDCCode=NULL"));
    acc().Execute(QStringLiteral("UPDATE Vendor SET cVCCode=NULL, cDCCode=NULL"));
    for (const ArchiveKind k : ClassGrades::Kinds())
      acc().Execute(QStringLiteral("DELETE FROM ") + ClassGrades::Of(k).table);
  }
  std::optional<TestAccountSet> set_;
};

const QByteArray kWholesale = "code,name\n07,批发客户\n0701,华北批发\n0702,华东批发\n";

TEST_P(ClassGradesTest, ImportedClassesGetTheirGradesAndTheUpperOneIsNoEndClass) {
  for (const ClassKind& k : kClassKinds) {
    SCOPED_TRACE(k.name);
    ClearClasses();
    EXPECT_EQ(Import(k.kind, kWholesale), 3);
    EXPECT_EQ(Stored(k.kind), "07:1:0 0701:2:1 0702:2:1");
    // Below a class stored before, one more grade below one of the same
    // file, and a class whose longest upper code is not the one of two
    // characters less.
    EXPECT_EQ(Import(k.kind,
                     "code,name\n0703,华南批发\n070101,北京批发\n070101A,北京一部\n08,零售客户\n"
                     "0801234,零售散户\n"),
              5);
    EXPECT_EQ(Stored(k.kind), "07:1:0 0701:2:0 070101:3:0 070101A:4:1 0702:2:1 0703:2:1 08:1:0 0801234:2:1");
    // Classes whose upper class lies several codes before them.
    EXPECT_EQ(Import(k.kind, "code,name\n070102,北京二部\n09,其他\n"), 2);
    EXPECT_EQ(
        Stored(k.kind),
        "07:1:0 0701:2:0 070101:3:0 070101A:4:1 070102:3:1 0702:2:1 0703:2:1 08:1:0 0801234:2:1 09:1:1");
  }
}

TEST_P(ClassGradesTest, AClassAddedOneByOneGetsTheSameGrades) {
  ClearClasses();
  ArchiveWriter w(acc(), ArchiveWriter::Schemes{});
  for (const char* code : {"07", "0701", "0702", "070201"}) {
    w.AddCustomerClass({QString::fromLatin1(code), QStringLiteral("类")});
    w.AddVendorClass({QString::fromLatin1(code), QStringLiteral("类")});
    w.AddDistrict({QString::fromLatin1(code), QStringLiteral("类")});
  }
  for (const ArchiveKind k : ClassGrades::Kinds())
    EXPECT_EQ(Stored(k), "07:1:0 0701:2:1 0702:2:0 070201:3:1") << int(k);
}

// The refused file leaves nothing of itself: not its classes, nor a cleared
// end flag of a class stored before.
TEST_P(ClassGradesTest, AnUpperClassAfterItsLowerOneOrAMissingOneByASchemeIsRefusedWithItsLine) {
  const std::string before[] = {"客户分类", "供应商分类", "地区分类"};
  for (size_t i = 0; i < std::size(kClassKinds); ++i) {
    const ClassKind& k = kClassKinds[i];
    SCOPED_TRACE(k.name);
    ClearClasses();
    ASSERT_EQ(Import(k.kind, "code,name\n05,华中\n"), 1);
    EXPECT_EQ(Refusal(k.kind, "code,name\n0501,武汉\n0701,华北批发\n07,批发客户\n"),
              "文件[c.csv]第4行：" + before[i] + "编码[07]是已有" + before[i] +
                  "[0701]的上级，上级分类应先于下级增加");
    EXPECT_EQ(Stored(k.kind), "05:1:1");
  }
  // Where the set keeps a scheme for a kind, the upper code is the scheme's
  // and must be there.
  ClearClasses();
  ArchiveWriter::Schemes schemes;
  schemes.customerClasses = schemes.vendorClasses = schemes.districts =
      CodeScheme::Parse(QStringLiteral("2-2"));
  ArchiveWriter graded(acc(), schemes);
  for (size_t i = 0; i < std::size(kClassKinds); ++i) {
    const ClassKind& k = kClassKinds[i];
    SCOPED_TRACE(k.name);
    std::string refusal;
    try {
      ArchiveImport::ImportBytes(acc(), graded, k.kind, QStringLiteral("c.csv"),
                                 "code,name\n07,批发客户\n0701,华北批发\n0801,零售\n");
    } catch (const ArchiveError& e) {
      refusal = S(e.Text());
    }
    EXPECT_EQ(refusal, "文件[c.csv]第4行：" + before[i] + "编码[0801]的上级编码[08]不存在");
    EXPECT_EQ(Stored(k.kind), "");
    EXPECT_EQ(ArchiveImport::ImportBytes(acc(), graded, k.kind, QStringLiteral("c.csv"), kWholesale), 3);
    EXPECT_EQ(Stored(k.kind), "07:1:0 0701:2:1 0702:2:1");
  }
}

// As a person goes only into an end department; and a class holding
// customers or suppliers gets no lower class, which would leave them in a
// class that is none.
TEST_P(ClassGradesTest, ACustomerOrSupplierGoesOnlyIntoAnEndClassAndDistrict) {
  ClearClasses();
  for (const ClassKind& k : kClassKinds) ASSERT_EQ(Import(k.kind, kWholesale), 3);
  const struct {
    ArchiveKind kind;
    const char* column;
    std::string what;
  } cases[] = {
      {ArchiveKind::Customers, "class", "客户分类"},
      {ArchiveKind::Customers, "district", "地区分类"},
      {ArchiveKind::Vendors, "class", "供应商分类"},
      {ArchiveKind::Vendors, "district", "地区分类"},
  };
  for (const auto& c : cases) {
    const QByteArray head = QByteArray("code,name,") + c.column + '\n';
    EXPECT_EQ(Refusal(c.kind, head + "K01,华北客户,0701\nK03,批发总户,07\n"),
              "文件[c.csv]第3行：" + c.what + "[07]不存在或不是末级分类")
        << c.column;
    EXPECT_EQ(Refusal(c.kind, head + "K01,华北客户,0799\n"),
              "文件[c.csv]第2行：" + c.what + "[0799]不存在或不是末级分类")
        << c.column;
  }
  EXPECT_EQ(acc().Scalar(QStringLiteral("SELECT COUNT(*) FROM Customer WHERE cCusCode='K01'")).toInt(), 0);
  EXPECT_EQ(Import(ArchiveKind::Customers,
                   "code,name,class,district\nK01,华北客户,0701,0701\nK02,华东客户,0702,0702\n"),
            2);
  EXPECT_EQ(Import(ArchiveKind::Vendors, "code,name,class,district\nV01,华北供应,0701,0701\n"), 1);
  const struct {
    ArchiveKind kind;
    const char* refusal;
  } below[] = {
      {ArchiveKind::CustomerClasses, "文件[c.csv]第3行：客户分类[0702]已有客户，不能增加下级分类"},
      {ArchiveKind::VendorClasses, "文件[c.csv]第3行：供应商分类[0701]已有供应商，不能增加下级分类"},
      {ArchiveKind::Districts, "文件[c.csv]第3行：地区分类[0701]已有客户，不能增加下级分类"},
  };
  for (const auto& b : below) {
    EXPECT_EQ(Refusal(b.kind, "code,name\n0703,华南批发\n" +
                                  QByteArray(b.kind == ArchiveKind::CustomerClasses ? "070201" : "070101") +
                                  ",下级\n"),
              b.refusal);
    EXPECT_EQ(Stored(b.kind), "07:1:0 0701:2:1 0702:2:1");
  }
}

TEST_P(ClassGradesTest, StaleFlagsAreRecomputedFromTheCodesOnce) {
  ClearClasses();
  // As the writer once stored them, and a class with a wrong end flag.
  for (const ArchiveKind k : ClassGrades::Kinds()) {
    const ClassGrades::Columns& c = ClassGrades::Of(k);
    for (const char* code : {"07", "0701", "0702", "070201", "08"})
      acc().Execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                        .arg(c.table, c.code, ArchiveTables::Of(k).Name()),
                    {QString::fromLatin1(code), QStringLiteral("类")});
    acc().Execute(QStringLiteral("UPDATE %1 SET %2=0 WHERE %3='08'").arg(c.table, c.end, c.code));
  }
  for (const ArchiveKind k : ClassGrades::Kinds()) {
    EXPECT_EQ(Stored(k), "07:1:1 0701:1:1 0702:1:1 070201:1:1 08:1:0");
    EXPECT_EQ(ClassGrades::Recompute(acc(), k), 5);  // all but 0701
    EXPECT_EQ(Stored(k), "07:1:0 0701:2:1 0702:2:0 070201:3:1 08:1:1");
    EXPECT_EQ(ClassGrades::Recompute(acc(), k), 0);
  }
}

// The grades of many classes are set by as few statements as a few codes'
// (a list of codes a statement), whatever their number.
TEST_P(ClassGradesTest, TheRecomputationOfManyClassesGoesInSets) {
  ClearClasses();
  QByteArray csv = "code,name\n";
  for (int top = 10; top < 30; ++top) {
    for (int c = 0; c < 600; ++c)
      csv += QStringLiteral("%1%2,类\n").arg(top).arg(c, 3, 10, QLatin1Char('0')).toUtf8();
  }
  // Stored as the writer once did: no grades.
  ASSERT_EQ(Import(ArchiveKind::Districts, csv), 12000);
  for (int top = 10; top < 30; ++top)
    acc().Execute(QStringLiteral("INSERT INTO DistrictClass (cDCCode, cDCName) VALUES (?, '顶')"),
                  {QString::number(top)});
  const qint64 before = acc().StatementsAsked();
  EXPECT_EQ(ClassGrades::Recompute(acc(), ArchiveKind::Districts), 12020);
  EXPECT_LE(acc().StatementsAsked() - before, 1 + 12000 / 500 + 2);
  EXPECT_EQ(acc()
                .Scalar(QStringLiteral("SELECT COUNT(*) FROM DistrictClass WHERE iDCGrade=2 AND bDCEnd=1"))
                .toInt(),
            12000);
  EXPECT_EQ(acc()
                .Scalar(QStringLiteral("SELECT COUNT(*) FROM DistrictClass WHERE iDCGrade=1 AND bDCEnd=0"))
                .toInt(),
            20);
}

INSTANTIATE_TEST_SUITE_P(Engines, ClassGradesTest, kTestEngines, TestEngineName);

TEST(ClassGradesFromCodes, TheUpperClassIsTheLongestCodeThatBeginsIt) {
  const struct {
    QStringList codes;
    const char* graded;
  } cases[] = {
      {{"0702", "07", "0701"}, "07:1:0 0701:2:1 0702:2:1"},
      {{"1", "12", "123", "13", "2"}, "1:1:0 12:2:0 123:3:1 13:2:1 2:1:1"},
      {{"0701", "0702"}, "0701:1:1 0702:1:1"},
      {{"A", "A1", "a1", "B"}, "A:1:0 A1:2:1 B:1:1 a1:1:1"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    QStringList out;
    for (const ClassGrades::Graded& g : ClassGrades::FromCodes(c.codes))
      out << QStringLiteral("%1:%2:%3").arg(g.code).arg(g.grade).arg(int(g.end));
    EXPECT_EQ(S(out.join(QLatin1Char(' '))), c.graded) << S(c.codes.join(','));
  }
}

}  // namespace
