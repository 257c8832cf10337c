// 个人多栏明细账 over the posted quarter: the parent accounts its window
// lists, the checks of its condition window with their exact messages, its
// saved condition, and the window in the person mode of the multi-column
// window: the analysis columns of 1221's person accounts, another person
// of the department chosen in the window, and its print read back.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "../books/PdfText.h"
#include "GrMxzFixture.h"
#include "bookframe/LedgerWindows.h"
#include "dept/ui/frmBmDlmx.h"
#include "individual/GrDl.h"
#include "individual/ui/frmGrDlCond.h"
#include "individual/ui/frmGrmxOpen.h"
#include "outside/ui/ReVivo.h"
#include "support/GridText.h"
#include "support/ModalAnswer.h"

namespace {

class GrDlTest : public GrMxzFixture {
 protected:
  // A skip in the base SetUp returns from that function alone, so it is asked for here before the
  // quarter is posted into a set that may not be there.
  void SetUp() override {
    GrMxzFixture::SetUp();
    if (IsSkipped()) return;
    PersonQuarter();
  }
  void TearDown() override {
    // Collected first, since deleting while walking would change what is walked. Should one window
    // take another along, its pointer turns null and the delete does nothing.
    QList<QPointer<frmBmDlmx>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* l = qobject_cast<frmBmDlmx*>(w)) windows << l;
    for (const QPointer<frmBmDlmx>& w : windows) delete w.data();
    for (const QString& n : LedgerWindows::Available()) LedgerWindows::Unregister(n);
    GrMxzFixture::TearDown();
  }
};

TEST_P(GrDlTest, TheConditionListsParentsAndRefusesWithItsMessages) {
  EXPECT_EQ(GrDl::ParentAccounts(Env()), QStringList{QStringLiteral("1221 其他应收款")});
  // The department is checked before the person, so 销售部 is refused although 张三 exists. The save
  // flag changes the wording: two empty boxes give one message for opening the ledger and another
  // for saving the condition.
  const struct {
    const char* dept;
    const char* person;
    bool save;
    const char* message;
    int focus;
  } cases[] = {
      {"", "", false, "部门和个人不能为空！", 1},
      {"销售部", "张三", false, "部门非法！", 1},
      {"行政部", "", false, "个人不能为空！", 1},
      {"行政部", "", true, "个人未输入，不能保存或增加！", 1},
      {"财务部", "张三", false, "个人不属于该部门！", 2},
      {"", "赵六", false, "个人非法！", 1},
      {"", "", true, "部门和个人为空，不能保存或增加！", 1},
  };
  for (const auto& c : cases) {
    DeptMulti::DlCond out;
    const DeptGeneral::CondCheck r =
        GrDl::Check(Env(), QStringLiteral("1221 其他应收款"), QString::fromUtf8(c.dept),
                    QString::fromUtf8(c.person), false, c.save, out);
    EXPECT_FALSE(r.ok) << c.message;
    EXPECT_EQ(r.message, QString::fromUtf8(c.message));
    EXPECT_EQ(r.focus, c.focus) << c.message;
  }
  DeptMulti::DlCond out;
  // No department is given, yet the message names 财务部: it is found from the person before the
  // account is checked for entries.
  const DeptGeneral::CondCheck none =
      GrDl::Check(Env(), QStringLiteral("1002 银行存款"), {}, QStringLiteral("李四"), false, false, out);
  EXPECT_EQ(none.message,
            QStringLiteral("部门(财务部)下的个人(李四)在科目(1002 银行存款)上无发生，请重新选择！"));
  EXPECT_EQ(none.focus, 3);
  const DeptGeneral::CondCheck ok =
      GrDl::Check(Env(), QStringLiteral("1221 其他应收款"), {}, QStringLiteral("张三"), false, false, out);
  ASSERT_TRUE(ok.ok) << ok.message.toStdString();
  EXPECT_EQ(out.dept.code, QStringLiteral("01")) << "the person brings the department";
  EXPECT_EQ(out.person.code, QStringLiteral("001"));
  // Check has filled in the department and the person; the months and the amount format are set
  // here by the test.
  out.m1 = 1;
  out.m2 = 3;
  out.amount = true;
  QStringList items;
  // Number, operator and value are joined without a separator: "4>=1" is item 4, operator >=,
  // value 1, which comes from m1.
  for (const CondItem& i : GrDl::Items(out, false))
    items << QString::number(i.ObjectNum) + i.Operator + i.Value;
  EXPECT_EQ(items, (QStringList{"1like1221*", "2=01", "3=001", "4>=1", "5<=3", "6金额", "70"}));
}

TEST_P(GrDlTest, ADrillOpensThePersonsLedgerWithAColumnPerPersonAccount) {
  individual::RegisterIndividualDetailWindows([this] { return &Env(); },
                                              [](QWidget* w) {
                                                // This size also holds for the check further down
                                                // that no text is cut on screen.
                                                w->resize(1280, 520);
                                                w->show();
                                              });
  ASSERT_TRUE(LedgerWindows::IsAvailable(QStringLiteral("个人多栏明细账")));
  RecordingReporter reporter;
  // The drill names the parent 1221, and its person accounts 122101 and 122102 each get a column
  // of their own.
  ASSERT_TRUE(LedgerWindows::Open(QStringLiteral("个人多栏明细账"),
                                  {{QStringLiteral("SelKmCode"), QStringLiteral("1221")},
                                   {QStringLiteral("SelBmCode"), QStringLiteral("01")},
                                   {QStringLiteral("SelGrCode"), QStringLiteral("001")},
                                   {QStringLiteral("m1"), 1},
                                   {QStringLiteral("m2"), 3}},
                                  reporter));
  frmBmDlmx* w = nullptr;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (auto* f = qobject_cast<frmBmDlmx*>(t)) w = f;
  ASSERT_NE(w, nullptr);
  // The class is shared with the department ledger, so the object name and the title are what show
  // that it opened for persons.
  EXPECT_EQ(w->objectName(), QStringLiteral("frmGrDlmx"));
  EXPECT_EQ(w->windowTitle(), QStringLiteral("个人多栏明细账"));
  const ReVivo* g = w->Grid();
  QStringList headings;
  // Row 1 is the heading row that carries the account names with their codes.
  for (int c = 0; c < g->Cols(); ++c) headings << g->TextMatrix(1, c);
  EXPECT_TRUE(headings.contains(QStringLiteral("备用金(122101)")))
      << headings.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(headings.contains(QStringLiteral("差旅借款(122102)")))
      << headings.join(QLatin1Char('|')).toStdString();
  const std::string shown = gridtext::Shown(g);
  EXPECT_NE(shown.find("借差旅费"), std::string::npos) << shown;
  EXPECT_NE(shown.find("出差借款"), std::string::npos) << shown;
  // The bars make this a search for a whole cell; the bare word would also be found inside 出差借款,
  // which belongs here.
  EXPECT_EQ(shown.find("|借款|"), std::string::npos) << "王五's lines stay out: " << shown;
  // The title pane lists the department's persons; another one reloads.
  QComboBox* box = w->DeptBox();
  // In the person mode the department box holds persons: the two of department 01, 张三 and 王五.
  ASSERT_EQ(box->count(), 2);
  EXPECT_EQ(box->currentText(), QStringLiteral("张三"));
  // Takes the person's code while the box shows the name. The same grid is filled again, so g
  // stays good for reading.
  w->SelectDept(QStringLiteral("003"));
  EXPECT_EQ(box->currentText(), QStringLiteral("王五"));
  const std::string other = gridtext::Shown(g);
  EXPECT_NE(other.find("再借"), std::string::npos) << other;
  EXPECT_EQ(other.find("出差借款"), std::string::npos) << other;
  w->grab().save(QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("gr_dlmx.png")));
  // Nothing is cut on screen: the whole dates, the columns' headings (the
  // dates read "2025.02...." and the headings "备用金(1221…").
  EXPECT_EQ(gridtext::CutTexts(g), QStringList());

  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("gr_dlmx.pdf"));
  // A file left by an earlier run would otherwise be read back as if this print had written it.
  QFile::remove(pdf);
  w->SetPdfOutput(pdf);
  w->rPrint();
  const QStringList pages = bookstest::PdfPageTexts(pdf);
  // No pages are taken to mean that the tool for reading them is absent; the checks of the window
  // above have run by then.
  if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // Text read back from a PDF can hold compatibility forms of characters; this folds them to the
  // ordinary ones so that the searches below match.
  const QString page = pages[0].normalized(QString::NormalizationForm_KC);
  // The print follows the person chosen last in the window, not 张三, whom the drill opened.
  EXPECT_TRUE(page.contains(QStringLiteral("王五"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("上级科目"))) << page.toStdString();
  EXPECT_TRUE(page.contains(QStringLiteral("再借"))) << page.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, GrDlTest, kTestEngines, TestEngineName);

}  // namespace
