// The four agings by class (customers or suppliers, by their class or their
// district) over classes imported as 07 with 0701 and 0702 below it, on both
// engines: the analysis groups by end classes, so 0701 and 0702 have their
// rows and the parent 07 none. The import once stored 07 as an end class of
// its own, and a partner filed into it (as an older release let one be)
// made 07 a class beside its lower ones: 07 300.00 beside 0701 100.00 and
// 0702 200.00, a total of 600.00.
#include <gtest/gtest.h>

#include "PartnerFixture.h"
#include "outside/ArchiveImport.h"
#include "outside/ArchiveWriter.h"
#include "outside/DbConnection.h"
#include "partner/PartnerAge.h"
#include "support/TestAccountSet.h"

using partner::AgeKind;
using partner::AgeObject;

namespace {

class ClassAgingTest : public PartnerFixture {
 protected:
  void SetUp() override {
    PartnerFixture::SetUp();
    if (IsSkipped()) return;
    conn().Execute(QStringLiteral("DELETE FROM GL_accvouch WHERE ccode IN ('1122', '2202')"));
    const QByteArray classes = "code,name\n07,批发\n0701,华北批发\n0702,华东批发\n";
    for (const ArchiveKind k :
         {ArchiveKind::CustomerClasses, ArchiveKind::VendorClasses, ArchiveKind::Districts})
      ArchiveImport::ImportBytes(conn(), set_->writer(), k, QStringLiteral("c.csv"), classes);
    for (const ArchiveKind k : {ArchiveKind::Customers, ArchiveKind::Vendors})
      ArchiveImport::ImportBytes(
          conn(), set_->writer(), k, QStringLiteral("p.csv"),
          "code,name,class,district\nK01,华北客户,0701,0701\nK02,华东客户,0702,0702\n");
    // Filed into the parent before the writer refused it.
    conn().Execute(
        QStringLiteral("INSERT INTO Customer (cCusCode, cCusName, cCusAbbName, cCCCode, cDCCode) VALUES "
                       "('K03', '批发总户', '批发总户', '07', '07')"));
    conn().Execute(
        QStringLiteral("INSERT INTO Vendor (cVenCode, cVenName, cVenAbbName, cVCCode, cDCCode) VALUES "
                       "('K03', '批发总户', '批发总户', '07', '07')"));
    int no = 0;
    for (const auto& [partner, yuan] : {std::pair{"K01", 100}, {"K02", 200}, {"K03", 300}}) {
      for (const bool customer : {true, false}) {
        const Money amount = Money::FromFen(yuan * 100LL);
        conn().Execute(
            QStringLiteral(
                "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                "cdigest, ccode, md, mc, ccus_id, csup_id) VALUES (1, 3, '转', 3, ?, 1, ?, '往来', "
                "?, ?, ?, ?, ?)"),
            {++no, QDate(set_->year(), 3, 20), customer ? QStringLiteral("1122") : QStringLiteral("2202"),
             customer ? amount : Money(), customer ? Money() : amount,
             customer ? QVariant(QString::fromLatin1(partner)) : QVariant(),
             customer ? QVariant() : QVariant(QString::fromLatin1(partner))});
      }
    }
  }
};

TEST_P(ClassAgingTest, EachAgingByClassListsTheEndClassesOnly) {
  const char* rows =
      "K01:100.00,数量合计： 0701:1,金额合计： 0701:100.00,K02:200.00,数量合计： 0702:1,金额合计： "
      "0702:200.00,"
      "数量总计： :2,金额总计： :300.00";
  const struct {
    const char* name;
    AgeKind kind;
    AgeObject object;
  } cases[] = {
      {"customers by class", AgeKind::Customer, AgeObject::PartnerClass},
      {"customers by district", AgeKind::Customer, AgeObject::District},
      {"suppliers by class", AgeKind::Supplier, AgeObject::PartnerClass},
      {"suppliers by district", AgeKind::Supplier, AgeObject::District},
  };
  for (const auto& c : cases) {
    for (const bool range : {false, true}) {
      partner::AgeQuery q;
      q.kind = c.kind;
      q.object = c.object;
      q.account = c.kind == AgeKind::Customer ? QStringLiteral("1122") : QStringLiteral("2202");
      q.cutoff = QDate(set_->year(), 3, 31);
      q.bounds = {30};
      q.start = QStringLiteral("07");
      q.range = range;  // from 07 to 07 and its lower classes
      q.end = range ? QStringLiteral("07") : QString();
      QStringList out;
      for (const partner::AgeRow& r : partner::Analyse(conn(), q)) {
        const QStringList cells = partner::Cells(r);
        out << cells[0] + QLatin1Char(':') + cells[3];
      }
      EXPECT_EQ(out.join(QLatin1Char(',')).toStdString(), rows) << c.name << (range ? ", a range" : "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, ClassAgingTest, kTestEngines, TestEngineName);

}  // namespace
