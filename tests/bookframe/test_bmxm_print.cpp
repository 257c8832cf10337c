// The print layer of the department, project and individual ledgers: the
// header texts per report key, the template names, the batch print grids,
// the work tables, and a batch of three-column ledgers printed as one PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/TdPaper.h"
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrint.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/mdlBmXmPrnGrid.h"
#include "bookframe/ui/BatchDocument.h"
#include "outside/AccDefaults.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "printctl/IPrintUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"
#include "support/LedgerEnvFixture.h"
#include "support/PdfText.h"

using namespace mdlBmXmPrint;

namespace {

// Gives UTF-8 text that compares with narrow literals and reads well in a failure message.
std::string S(const QString& s) { return s.toStdString(); }

// Columns and values of a work row as "Col=value" ("Col=<null>" when not set).
std::string Text(const WorkRow& row) {
  // columns and values run in parallel, and their order is kept, so a moved column fails a
  // comparison as well as a changed value. A null value shows as <null>, an empty text as nothing
  // after the equals sign.
  QStringList parts;
  for (int i = 0; i < row.columns.size(); ++i)
    parts << row.columns[i] + QLatin1Char('=') +
                 (row.values[i].isNull() ? QStringLiteral("<null>") : row.values[i].toString());
  return S(parts.join(QLatin1Char('|')));
}

// The print control's windows in a run without a screen: every message kept.
class RecordingUi : public IPrintUi {
 public:
  QStringList messages;
  // Counts preview windows asked for, which is how a test knows that a preview action reached the
  // control.
  int previews = 0;
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl&) override {
    ++previews;
    return 0;
  }
  void Message(const QString& caption, const QString& text, Icon) override {
    messages << text;
    captions << caption;
  }
  // Filled together with messages, one caption per text. Tests that clear messages leave this list
  // as it is, so the two match by index only while neither was cleared.
  QStringList captions;
  bool AskYesNo(const QString&, const QString&) override { return true; }
  QString exportPath;  // data output goes there as CSV; empty: cancelled
  // An empty exportPath plays the user cancelling: the answer is then false, whatever path and
  // format were set to.
  bool ChooseExportFile(const QStringList&, QString& path, int& format) override {
    path = exportPath;
    format = 2;
    return !exportPath.isEmpty();
  }
  bool AskTableName(const QString&, QString&) override { return false; }
};

// The pages of a PDF as text (pdftotext), empty when the tool is missing.
QStringList PdfPages(const QString& file) {
  // A tool that cannot be started, runs longer than 30 seconds or ends with an error gives an
  // empty list. Callers read that as "not installed" and skip their text checks, so they do their
  // other checks first.
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  // The compatibility form turns full-width signs into their plain ones, so text compares the same
  // way whichever form the PDF's font gives back. pdftotext ends a page with a form feed, which is
  // where the text is split.
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput())
                          .normalized(QString::NormalizationForm_KC)
                          .split(QChar('\f'));
  // The form feed after the last page leaves a blank piece behind it; without dropping it a
  // three-page file would count as four.
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// Whether a page shows `text` (compared in the compatibility form the page
// text is read in: "：" reads ":").
bool Shows(const QString& page, const QString& text) {
  return page.contains(text.normalized(QString::NormalizationForm_KC));
}

class BmXmPrintTest : public LedgerEnvFixture {
 protected:
  void SetUp() override {
    // The base goes first because set and env, used right below, belong to it.
    LedgerEnvFixture::SetUp();
    // These two long names make account 660301 too wide to print in full, which the account text
    // test relies on. The other accounts, departments and persons named in the tests come from the
    // base fixture.
    set->withAccount(QStringLiteral("6603"),
                     QStringLiteral("财务费用及其他一些名称很长的费用科目用于测试截断"))
        .withAccount(QStringLiteral("660301"), QStringLiteral("利息支出及其他很长很长很长的明细科目名称"));
    // These names come back in the expected texts: the currency name in the BB column of the
    // headings, the unit name in the tail's HSDW and on the printed pages.
    env->Options().SetCurName(QStringLiteral("人民币"));
    env->Options().SetUnitName(QStringLiteral("岚禾测试公司"));
    // Controls that get no window object of their own report to this one, so their messages can be
    // counted in ui without any screen.
    TablePrintControl::SetDefaultUi(&ui);
  }
  void TearDown() override {
    // The default is a plain pointer to a member of this fixture, so it is taken back before the
    // fixture goes.
    TablePrintControl::SetDefaultUi(nullptr);
    LedgerEnvFixture::TearDown();
  }
  // The work tables of the ledger prints left in the work database.
  QStringList LeftTables() {
    // Finds the tables by the words Head or Tail anywhere in the name, in any case. An empty
    // answer means that each print dropped both of its tables.
    QStringList out;
    for (const QString& t : env->WorkDb().Tables())
      if (t.contains(QLatin1String("Head"), Qt::CaseInsensitive) ||
          t.contains(QLatin1String("Tail"), Qt::CaseInsensitive))
        out << t;
    return out;
  }
  RecordingUi ui;
};

// Gives the labels a ledger window would show. The two titles and the two periods differ on
// purpose, so an expected row tells which label was read: department and project ledgers take
// lblHead and mostly lblMonth, individual ones lblHeader and lblDate.
WindowTexts LedgerWindow(const QString& name = QStringLiteral("frmBmKmMXZ")) {
  WindowTexts w;
  w.windowName = name;
  w.With(QStringLiteral("lblHead"), QStringLiteral("部门科目明细账"))
      .With(QStringLiteral("lblHeader"), QStringLiteral("个人明细账"))
      .With(QStringLiteral("lblMonth"), QStringLiteral("2025.01-2025.03"))
      .With(QStringLiteral("lblDate"), QStringLiteral("2025.03"))
      .With(QStringLiteral("lblsl"), QStringLiteral("数量单位：吨"))
      .With(QStringLiteral("lblwb"), QStringLiteral("币种：美元"));
  return w;
}

// Each case builds one heading row and compares the whole of it, so columns that should be missing
// are checked along with those that should be there. Cases with no department show the difference
// between an unset column and an empty one.
TEST_F(BmXmPrintTest, HeaderRowsFollowTheirReportKey) {
  struct Case {
    const char* key;
    const char* style;
    QString window;
    PrintArgs args;
    std::string expected;
  };
  // The account text expected for code 660201: names of both grades, then the code.
  const QString km = QStringLiteral("科目：管理费用/办公费(660201)");
  // The end that the ledger headings share; BmSZ has none of it.
  const std::string tailE = "|BB=本币名称：人民币";
  // The style decides the two notes: 数量金额式 fills SL, 外币金额式 fills WB, 数量外币式 fills both and 金额式
  // leaves both empty. Department values depend on the key: BmBmMxz is given code 01 and prints
  // 部门：行政部, while BmKmMxz is given the name and prints it unchanged.
  const Case cases[] = {
      {"BmKmMxz",
       "金额式",
       "frmBmKmMXZ",
       {.account = "660201", .dept = "行政部"},
       "Header=部门科目明细账|Month=2025.01-2025.03|Bm=行政部|Km=" + S(km) + "|SL=|WB=" + tailE},
      {"BmBmMxz",
       "数量金额式",
       "frmBmMxz",
       {.dept = "01"},
       "Header=部门科目明细账|Month=2025.01-2025.03|Bm=|Km=部门：行政部|SL=数量单位：吨|WB=" + tailE},
      // The three-column general ledgers print no period line; no
      // department given leaves the column unset.
      {"BmSLZZ",
       "外币金额式",
       "frmBmSLZZ",
       {.account = "660201"},
       "Header=部门科目明细账|Month=|Bm=<null>|Km=" + S(km) + "|SL=|WB=币种：美元" + tailE},
      {"XmSLMxz",
       "数量外币式",
       "frmXmSLMxz",
       {.account = "1604", .item = "001", .itemClass = "01"},
       "Header=部门科目明细账|Month=2025.01-2025.03|Bm=项目：办公楼|Km=科目：在建工程(1604)|SL=数量单位：吨|"
       "WB=币种：美元" +
           tailE},
      {"XmKmYE",
       "金额式",
       "frmXmKmYE",
       {.dept = "02"},
       "Header=部门科目明细账|Month=2025.01-2025.03|Bm=<null>|Km=部门：财务部|SL=|WB=" + tailE},
      {"XmFLMxz",
       "金额式",
       "frmXmFLMxz",
       {.account = "1604", .dept = "房屋建筑"},
       "Header=部门科目明细账|Month=2025.01-2025.03|Bm=分类：房屋建筑|Km=科目：在建工程(1604)|SL=|WB=" +
           tailE},
      {"GrYebSl",
       "金额式",
       "frmGrSlYe",
       {.account = "122101", .dept = "行政部", .person = "张三"},
       "Header=个人明细账|Month=2025.03|Bm=部门：行政部|Gr=个人：张三|Km=科目：其他应收款/"
       "备用金(122101)|SL=|WB=" +
           tailE},
      // An empty department box still writes the caption.
      {"GrYebSl",
       "金额式",
       "frmGrSlYe",
       {.account = "122101", .person = "张三"},
       "Header=个人明细账|Month=2025.03|Bm=部门：|Gr=个人：张三|Km=科目：其他应收款/备用金(122101)|SL=|WB=" +
           tailE},
      // The individual's own ledger prints no notes, whatever its format.
      {"GrMxzGr",
       "数量外币式",
       "frmGrGrmx",
       {.dept = "行政部", .person = "张三"},
       "Header=个人明细账|Month=2025.03|Bm=<null>|Gr=部门：行政部|Km=个人：张三|SL=|WB=" + tailE},
      {"GrMxzBm",
       "外币金额式",
       "frmGrBmmx",
       {.account = "122101"},
       "Header=个人明细账|Month=2025.03|Bm=<null>|Gr=|Km=科目：其他应收款/备用金(122101)|SL=|WB=币种：美元" +
           tailE},
      // The clearing list and the dunning letter of one person.
      {"GrGd",
       "",
       "frmGRWLLQ",
       {.account = "122101", .dept = "行政部", .person = "张三"},
       "Header=个人明细账|Month=2025.03|Bm=部门：行政部|Gr=个人：张三|Km=科目：其他应收款/"
       "备用金(122101)|SL=数量单位：吨|WB=币种：美元" +
           tailE},
      // The dunning letters carry their letter text; an empty one its label.
      {"GrCkd",
       "",
       "frmGRWLDZD",
       {.account = "122101", .dept = "行政部", .person = "张三", .letter = "请核对"},
       "Header=个人明细账|Month=2025.03|Bm=部门：行政部|Gr=个人：张三|Km=科目：其他应收款/"
       "备用金(122101)|SL=数量单位：吨|WB=币种：美元" +
           tailE + "|HZ=函证信息：请核对"},
      {"DwCkd",
       "",
       "frmDwCkd",
       {.account = "122101", .person = "客户：001  宏远商贸"},
       "Header=个人明细账|Month=2025.03|Bm=<null>|Gr=客户：001  宏远商贸|Km=科目：其他应收款/"
       "备用金(122101)|SL=数量单位：吨|WB=币种：美元" +
           tailE + "|HZ=函证信息："},
      {"BmSZ", "", "frmBmSzFx", {}, "Header=部门科目明细账|Month=2025.03"},
  };
  for (const Case& c : cases) {
    // The window name goes in with the key, because a row is built from both the report and the
    // window it was started from.
    WindowTexts w = LedgerWindow(c.window);
    EXPECT_EQ(Text(HeaderRow(*env, QString::fromUtf8(c.key), QString::fromUtf8(c.style), w, c.args, 0)),
              c.expected)
        << c.key << " " << c.style;
  }
}

TEST_F(BmXmPrintTest, SummaryAndReportHeadersTakeTheLabelsShown) {
  WindowTexts w;
  // lblBm is added with false as its last argument, meaning not shown. The summary heading below
  // has KM and XM but no department column, so a hidden label is left out and not printed empty.
  w.With(QStringLiteral("lblHead"), QStringLiteral("摘要汇总表"))
      .With(QStringLiteral("lblMonth"), QStringLiteral("2025.03"))
      .With(QStringLiteral("lblKM"), QStringLiteral("科目：1604"))
      .With(QStringLiteral("lblBm"), QStringLiteral("部门：行政部"), false)
      .With(QStringLiteral("lblXm"), QStringLiteral("项目：办公楼"))
      .With(QStringLiteral("lblDate"), QStringLiteral("2025年3月"))
      .With(QStringLiteral("lblDW"), QStringLiteral("单位：元"));
  EXPECT_EQ(Text(HeaderRow(*env, QStringLiteral("ZYHZ"), {}, w, {}, 0)),
            "Header=摘要汇总表|Month=2025.03|KM=科目：1604|XM=项目：办公楼");
  // The same labels give another row under ItemZC: the period now comes from lblDate, 2025年3月, and
  // not from lblMonth, 2025.03, and the unit label is added as DW.
  EXPECT_EQ(Text(HeaderRow(*env, QStringLiteral("ItemZC"), {}, w, {}, 1)),
            "Header=摘要汇总表|Month=2025年3月|DW=单位：元");
  // Without the special edition the two reports print as a ledger does.
  EXPECT_EQ(Text(HeaderRow(*env, QStringLiteral("ItemZC"), {}, w, {}, 0)),
            "Header=摘要汇总表|Month=2025年3月|Bm=|Km=科目：|SL=|WB=|BB=本币名称：人民币");
}

TEST_F(BmXmPrintTest, AccountTextsNameEveryGradeUntilTooWide) {
  // One grade gives one name; blanks around a code are dropped before the lookup. For 660301 the
  // joined names are too wide, so the first and last grade stay with "/.../" between them. An
  // empty code gives an empty text.
  EXPECT_EQ(S(KmFullName(*env, QStringLiteral("6602"))), "管理费用(6602)");
  EXPECT_EQ(S(KmFullName(*env, QStringLiteral(" 660201 "))), "管理费用/办公费(660201)");
  EXPECT_EQ(S(KmFullName(*env, QStringLiteral("660301"))),
            "财务费用及其他一些名称很长的费用科目用于测试截断/.../"
            "利息支出及其他很长很长很长的明细科目名称(660301)");
  EXPECT_EQ(S(KmFullName(*env, QString())), "");
}

TEST(BmXmTemplateNames, FollowTheKeyAndTheBookFormat) {
  // A name is built from a stem that the key chooses and a suffix that the style chooses. BmKmZZ
  // with 外币金额式 gives GLBmZZ plus Wb, and GrMxzSl with 金额式 ends in Je, so the Sl of a key plays no
  // part. BmSZ keeps its name whatever the style, and an unknown key leaves the bare suffix.
  const struct {
    const char* key;
    const char* style;
    const char* name;
  } cases[] = {{"BmSZ", "数量金额式", "GLBmSz"},       {"XmTJ", "", "GLXmTj"},
               {"ViewItem", "", "GLXmMxzJe"},          {"BmKmZZ", "外币金额式", "GLBmZZWb"},
               {"BmSLMxz", "数量金额式", "GLBmMxzSl"}, {"ZYHZ", "数量外币式", "GLXmMxzSlWb"},
               {"XmFLZZ2", "金额式", "GLXmZZJe"},      {"GrMxzSl", "金额式", "GLGrMxzJe"},
               {"GrYebBm", "列表", "GLGrYeb"},         {"Unknown", "金额式", "Je"}};
  for (const auto& c : cases)
    EXPECT_EQ(S(TemplateName(QString::fromUtf8(c.key), QString::fromUtf8(c.style))), c.name) << c.key;
}

// The clearing list, its balance check and the dunning letter print under their own formats,
// in every book format alike.
TEST(BmXmTemplateNames, OfTheClearingListAndTheDunningLetter) {
  EXPECT_EQ(S(TemplateName(QStringLiteral("GrGd"), {})), "GLGrGd");
  EXPECT_EQ(S(TemplateName(QStringLiteral("GrCkd"), QStringLiteral("金额式"))), "GLGrCkd");
  // The balance check has its own format name as well, asked for here with no style at all.
  EXPECT_EQ(S(TemplateName(QStringLiteral("GrQcJz"), {})), "GLQcJz");
}

// Every department and project general ledger print said first that its
// template was missing: the format names the prints ask for, in every book
// format, are all among the templates an account set is given.
TEST(BmXmTemplateNames, EveryFormatALedgerPrintAsksForIsSeeded) {
  const QStringList codes = AccDefaults::PrintTemplateCodes();
  // A report key added to the prints has to be added here as well, or its format goes unchecked.
  const char* const keys[] = {"BmKmZZ",  "BmBmZZ",  "BmSLZZ",   "BmKmMxz", "BmBmMxz", "BmSLMxz", "BmDl",
                              "BmSZ",    "XmKmZZ",  "XmXmZZ",   "XmKmYE",  "XmSLZZ",  "XmBmZZ",  "XmFLZZ1",
                              "XmFLZZ2", "XmKmMxz", "XmXmMxz",  "XmSLMxz", "XmBmMxz", "XmFLMxz", "ZYHZ",
                              "XmTJ",    "XmDl",    "ViewItem", "ItemZC",  "GrYebKm", "GrYebBm", "GrYebGr",
                              "GrYebSl", "GrMxzKm", "GrMxzBm",  "GrMxzGr", "GrMxzSl", "GrDl",    "GrZl",
                              "DwZl",    "GrGd",    "DwGd",     "GrCkd",   "DwCkd",   "GrQcJz",  "DwQcJz"};
  // Goes through 42 keys and 5 styles, the empty one included, so 210 names are looked up. Several
  // keys share a format, which is fine: the check asks that a name exists, not that it is unique.
  for (const char* key : keys)
    for (const char* style : {"金额式", "数量金额式", "外币金额式", "数量外币式", ""}) {
      const QString name = TemplateName(QString::fromUtf8(key), QString::fromUtf8(style));
      EXPECT_TRUE(codes.contains(name)) << key << " " << style << ": " << S(name);
    }
  // Batch prints add the style suffix straight to a stem, without a report key, so their names are
  // built the same way here. 数量外币式 is left out of this loop.
  for (const char* batch : {"GLBmMxz", "GLXmMxz", "GLGrMxz"})
    for (const char* style : {"金额式", "数量金额式", "外币金额式"})
      EXPECT_TRUE(codes.contains(QString::fromUtf8(batch) + StyleSuffix(QString::fromUtf8(style)))) << batch;
  // removeDuplicates changes the list and returns how many entries it dropped, so it works on a
  // copy; 0 means that no code is seeded twice.
  QStringList once = codes;
  EXPECT_EQ(once.removeDuplicates(), 0);
}

// Makes the input for the three grid builders. prePrinted switches to pre-printed paper and family
// picks the paper, where 0 is the account set's own. Callers set funcId themselves when the
// builder is to know which ledger it serves.
mdlBmXm::PrnGridInput GridInput(const char* style, bool prePrinted = false, int family = 0) {
  mdlBmXm::PrnGridInput in;
  in.style = QString::fromUtf8(style);
  in.proofFitPrt = prePrinted;
  in.tdFormat = family;
  in.year = 2025;
  // The project and individual layouts on ordinary headings keep this 600, the department one
  // comes out at 500, and the account set's own paper gives 1000, as the expected values below
  // show.
  in.headHeight = 600;
  in.digest = 2700;
  in.money = 1350;
  in.quantity = 900;
  in.foreign = 1080;
  in.price = 810;
  in.rate = 720;
  return in;
}

// Lists the columns with a width as "index:caption". Hidden columns stay in the layout with width
// 0, so the indexes are those of the full grid and show which slot a caption landed in.
std::string Visible(const mdlBmXm::PrnGridLayout& l) {
  QStringList cols;
  for (int i = 0; i < l.cols.size(); ++i)
    if (l.cols[i].width > 0) cols << QString::number(i) + QLatin1Char(':') + l.cols[i].caption;
  return S(cols.join(QLatin1Char(' ')));
}

// Writes each group as "first-last text", with both ends included: "12-14 借方" spans columns 12, 13
// and 14.
std::string Groups(const mdlBmXm::PrnGridLayout& l) {
  QStringList out;
  for (const auto& g : l.groups) out << QStringLiteral("%1-%2 %3").arg(g.first).arg(g.last).arg(g.text);
  return S(out.join(QStringLiteral(", ")));
}

TEST(BmXmPrnGrid, ColumnsFollowTheBookFormatAndThePaper) {
  using namespace mdlBmXm;
  // Takes the input by value, so setting funcId changes a copy and the caller's input stays
  // usable.
  auto bm = [](PrnGridInput in) {
    in.funcId = QStringLiteral("GL110301");
    return InitBmPrnGrid(in);
  };
  auto xm = [](PrnGridInput in) {
    in.funcId = QStringLiteral("GL120403");
    return InitXmPrnGrid(in);
  };
  // The layout number is 0 on plain paper. On pre-printed paper it is 1, 2 or 3 for 金额式, 外币金额式 and
  // 数量金额式, plus 20 for department, 23 for project or 26 for individual ledgers: project with 外币金额式
  // gives 2 + 23 = 25, individual with 金额式 gives 1 + 26 = 27.
  const struct {
    PrnGridLayout layout;
    std::string visible, groups;
    int header, tdLayout;
  } cases[] = {
      {bm(GridInput("金额式")), "1:月 2:日 3:凭证号数 9:摘要 14:借方 17:贷方 18:方向 23:余额", "1-2 2025年",
       500, 0},
      {bm(GridInput("数量金额式")),
       "1:月 2:日 3:凭证号数 9:摘要 10:单价 12:数量 14:金额 15:数量 17:金额 18:方向 19:数量 20:单价 23:金额",
       "1-2 2025年, 12-14 借方, 15-17 贷方, 19-23 余额", 500, 0},
      // A paper family prints the unit price in the currency columns and
      // the direction in the balance rate column.
      {bm(GridInput("数量金额式", true, 1)),
       "1:月 2:日 3:凭证号数 9:摘要 12:数量 13:单价 14:金额 15:数量 16:单价 17:金额 19:数量 20:单价 22:方向 "
       "23:金额",
       "1-2 2025年, 12-14 借方, 15-17 贷方, 19-23 余额", 500, 23},
      // The account set's own paper marks what it prints with "@".
      {bm(GridInput("金额式", true, 0)), "1:月 2:日 3:凭证号数 9:@摘要 14:借方 17:贷方 18:方向 23:余额",
       "1-2 @2025", 1000, 21},
      // 数量外币式 never prints on pre-printed paper.
      {bm(GridInput("数量外币式", true, 0)),
       "1:月 2:日 3:凭证号数 9:摘要 10:单价 11:汇率 12:数量 13:外币 14:金额 15:数量 16:外币 17:金额 18:方向 "
       "19:数量 "
       "20:单价 21:外币 22:汇率 23:金额",
       "1-2 2025年, 12-14 借方, 15-17 贷方, 19-23 余额", 500, 0},
      {xm(GridInput("金额式")), "1:月 2:日 3:凭证号数 11:摘要 17:借方 20:贷方 21:方向 26:余额", "1-2 2025年",
       600, 0},
      {xm(GridInput("外币金额式", true, 3)),
       "1:月 2:日 3:凭证号数 11:摘要 14:汇率 16:外币 17:金额 19:外币 20:金额 21:方向 24:外币 26:金额",
       "1-2 2025年, 15-17 借方, 18-20 贷方, 22-26 余额", 600, 25},
      // One date column on plain paper, month and day on pre-printed paper;
      // the side groups stay, shrunk to their amount columns.
      {InitGrPrnGrid(GridInput("金额式")), "2:日期 3:凭证号数 11:摘要 16:借方 19:贷方 20:方向 25:余额",
       "16-16 借方, 19-19 贷方, 25-25 余额", 600, 0},
      {InitGrPrnGrid(GridInput("金额式", true, 0)),
       "1:月 2:日期 3:凭证号数 11:@摘要 16:借方 19:贷方 20:方向 25:余额",
       "1-2 @2025, 16-16 借方, 19-19 贷方, 25-25 余额", 1000, 27},
  };
  // Numbers the cases from 0, because a layout has no short name to show in a failure.
  int n = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(Visible(c.layout), c.visible) << "case " << n;
    EXPECT_EQ(Groups(c.layout), c.groups) << "case " << n;
    EXPECT_EQ(c.layout.headerHeight, c.header) << "case " << n;
    EXPECT_EQ(c.layout.tdLayout, c.tdLayout) << "case " << n;
    ++n;
  }
  // Widths are whole screen pixels: 1120 twips become 75 pixels.
  EXPECT_EQ(InitGrPrnGrid(GridInput("金额式")).cols[2].width, 1125);
  // Column 18 is the debit or credit direction, which stands centred between the amounts.
  EXPECT_EQ(InitBmPrnGrid(GridInput("金额式")).cols[18].align, Align::Centre);
}

TEST_F(BmXmPrintTest, WorkTablesHoldOneRowAndGoWithTheirPrint) {
  WorkRow head;
  head.Add(QStringLiteral("Header"), QStringLiteral("部门明细账"));
  // An unset value has to reach the table as null and not as empty text; it is read back below.
  head.Add(QStringLiteral("Bm"), QVariant());
  head.Add(QStringLiteral("Km"), QStringLiteral("0012"));
  QString first;
  {
    // Two live objects with the same report key stand for two windows printing the same ledger at
    // once. Their tables exist as long as the objects do, and the inner block ends that life
    // before the last check.
    const WorkTables a(*env, QStringLiteral("BmSLMxz"), head, TailRow(*env, QDate(2025, 3, 15), true));
    const WorkTables b(*env, QStringLiteral("BmSLMxz"), head, TailRow(*env, QDate(2025, 3, 15)));
    first = a.Head();
    EXPECT_NE(S(a.Head()), S(b.Head())) << "two windows never share a work table";
    // The recordsets are declared after the work tables, so at the end of the block they go first
    // and no open reader stands in the way when the tables are dropped.
    auto rs = env->WorkDb().OpenRecordset(QStringLiteral("SELECT * FROM ") + a.Head(), dbOpenSnapshot);
    // Stops here if the table is empty, since reading fields without a row would tell nothing
    // about the values.
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(S(rs->Text(QStringLiteral("Km"))), "0012") << "codes keep their leading zeros";
    EXPECT_TRUE(rs->Fields(QStringLiteral("Bm")).isNull());
    auto tail = env->WorkDb().OpenRecordset(QStringLiteral("SELECT * FROM ") + a.Tail(), dbOpenSnapshot);
    EXPECT_EQ(S(tail->Text(QStringLiteral("HSDW"))), "单位：岚禾测试公司");
    EXPECT_EQ(S(tail->Text(QStringLiteral("ZB1"))), S(env->User().UserName));
    EXPECT_EQ(S(tail->Text(QStringLiteral("Prn"))), "打印日期：2025.03.15");
    // Two prints with a heading and a tail table each make four.
    EXPECT_EQ(LeftTables().size(), 4);
  }
  // Leaving the block was enough to drop the four tables; nobody has to call a clean-up.
  EXPECT_EQ(LeftTables(), QStringList());
}

// A department ledger in the print grid's columns: an opening row and
// `lines` voucher lines of 1,234.00 each; a window's grid (headings) has
// the captions in its two fixed rows.
std::unique_ptr<MemoryPrintGrid> LedgerGrid(const mdlBmXm::PrnGridLayout& layout, int lines,
                                            bool headings = false) {
  // With headings the first two rows added become the fixed ones, so the caption rows must go in
  // before any data. Without them the captions come from the header object a batch binds.
  auto grid = std::make_unique<MemoryPrintGrid>(static_cast<int>(layout.cols.size()), headings ? 2 : 0);
  if (headings) {
    QStringList top, bottom;
    for (const mdlBmXm::PrnColumn& c : layout.cols) {
      top << c.caption;
      bottom << c.caption;
    }
    grid->AddRow(top);
    grid->AddRow(bottom);
  }
  // The widths of the layout decide what is visible, so hidden columns go in with width 0.
  // Right-aligned columns get 7 and all others, the centred direction included, get 1.
  for (int c = 0; c < layout.cols.size(); ++c) {
    grid->SetColWidth(c, layout.cols[c].width);
    grid->SetColAlignment(c, layout.cols[c].align == mdlBmXm::Align::Right ? 7 : 1);
  }
  // Rows have 24 cells, the columns 0 to 23 of the department layout. The fixed indexes fit that
  // layout alone: 9 is the digest, 14 the debit, 18 the direction, 23 the balance. In the project
  // layout the digest is column 11.
  QStringList opening(24);
  opening[9] = QStringLiteral("期初余额");
  opening[18] = QStringLiteral("平");
  grid->AddRow(opening);
  for (int i = 1; i <= lines; ++i) {
    QStringList row(24);
    row[1] = QStringLiteral("03");
    row[2] = QStringLiteral("%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    row[3] = QStringLiteral("记-%1").arg(i, 4, 10, QLatin1Char('0'));
    row[9] = QStringLiteral("办公用品");
    row[14] = QStringLiteral("1,234.00");
    row[18] = QStringLiteral("借");
    row[23] = QString::number(1234 * i) + QStringLiteral(".00");
    grid->AddRow(row);
  }
  return grid;
}

TEST_F(BmXmPrintTest, ABatchOfLedgersPrintsAsOneDocumentNumberedOn) {
  PubMod1::InitPrnWidths(env->Options());
  mdlBmXm::PrnGridInput in = GridInput("金额式");
  in.funcId = QStringLiteral("GL110301");
  const mdlBmXm::PrnGridLayout layout = mdlBmXm::InitBmPrnGrid(in);
  mdlBmXm::PrnGridHeader header(layout, QFont(QStringLiteral("宋体"), 9));
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("bmslmxz_batch.pdf"));
  // An old file is removed first, so that finding one afterwards proves this run wrote it.
  QFile::remove(pdf);

  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  BatchDocument doc(QStringLiteral("部门三栏明细账"));
  // One BatchWindow serves the whole run. Besides its inputs it carries the run's state from
  // ledger to ledger: whether anything was printed, whether the run was stopped and whether the
  // setup dialog had its turn.
  BatchWindow w;
  w.ctl = &ctl;
  w.header = &header;
  w.texts.With(QStringLiteral("lblMonth"), QStringLiteral("2025.01-2025.03"));
  // With 30 rows a page the first ledger's 41 rows, one opening and 40 lines, need two pages.
  w.oneLines = 30;
  w.output = &doc;
  // The first ledger takes two pages, the empty one none, the last one.
  const struct {
    // -1 lines stands for a ledger with no rows at all, not even the opening one; the same
    // department then comes again with data.
    const char* dept;
    int lines;
  } ledgers[] = {{"01", 40}, {"02", -1}, {"02", 5}};
  // The window holds a plain pointer to its grid, so this list owns the grids and keeps them until
  // after Finish.
  std::vector<std::unique_ptr<MemoryPrintGrid>> grids;
  int pages = 0;
  for (const auto& l : ledgers) {
    grids.push_back(l.lines < 0 ? std::make_unique<MemoryPrintGrid>(24, 0) : LedgerGrid(layout, l.lines));
    w.grid = grids.back().get();
    // Page numbers run on through the batch: the ledgers start at 1, 3 and 3, because the empty
    // one in the middle adds no page.
    w.startPageNum = pages + 1;
    const bool printed =
        mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QString::fromUtf8(l.dept), {},
                                 QStringLiteral("金额式"), kPrint, {}, QDate(2025, 3, 31));
    // An empty ledger answers false just as a failed one does; bShutDown is what tells them apart,
    // and a caller's loop has to look at it.
    EXPECT_EQ(printed, l.lines >= 0) << l.dept;
    EXPECT_FALSE(w.bShutDown) << "an empty ledger lets the batch go on";
    pages = doc.Pages();
  }
  EXPECT_TRUE(w.haveDataFlag);
  EXPECT_TRUE(w.dialogShowFirstFlag);
  // Finish closes the document, so the file is looked for after it and not after the last ledger.
  ASSERT_EQ(doc.Finish(), 0);
  EXPECT_EQ(doc.Pages(), 3);
  EXPECT_EQ(LeftTables(), QStringList()) << "every ledger's work tables are gone";
  ASSERT_TRUE(QFile::exists(pdf));
  const QStringList text = PdfPages(pdf);
  // What needs no text from the PDF, such as the page count and the work tables, was checked
  // above, so a machine without the tool still tests that much.
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(text.size(), 3);
  // The window texts hold no title here, so this one is the batch's own. The names on the page
  // were looked up from the codes 01 and 660201.
  EXPECT_TRUE(Shows(text[0], QStringLiteral("部门明细账"))) << S(text[0]);
  EXPECT_TRUE(Shows(text[0], QStringLiteral("部门：行政部"))) << S(text[0]);
  EXPECT_TRUE(Shows(text[0], QStringLiteral("科目：管理费用/办公费(660201)"))) << S(text[0]);
  EXPECT_TRUE(Shows(text[0], QStringLiteral("[正式账簿]"))) << S(text[0]);
  EXPECT_TRUE(Shows(text[0], QStringLiteral("1,234.00"))) << S(text[0]);
  EXPECT_TRUE(Shows(text[0], QStringLiteral("第1页"))) << S(text[0]);
  EXPECT_TRUE(Shows(text[1], QStringLiteral("49360.00"))) << "the first ledger's 40th line: " << S(text[1]);
  EXPECT_TRUE(Shows(text[1], QStringLiteral("第2页"))) << S(text[1]);
  EXPECT_TRUE(Shows(text[2], QStringLiteral("部门：财务部"))) << S(text[2]);
  EXPECT_TRUE(Shows(text[2], QStringLiteral("第3页"))) << S(text[2]);
  EXPECT_TRUE(Shows(text[2], QStringLiteral("单位：岚禾测试公司"))) << S(text[2]);
}

// A batch printed into a PDF file says where the file went to the user who
// chose it, as a single print does; of a file the caller or the environment
// named it says nothing.
TEST_F(BmXmPrintTest, ABatchIntoAFileTheUserChoseSaysWhereItWent) {
  // Plays a user who picks a file: it notes that it was asked, hands over answer and keeps the
  // path it is told about at the end. Its other answers are those of RecordingUi.
  struct ChoosingUi : RecordingUi {
    QString answer, printedTo;
    bool asked = false;
    bool ChoosePrintFile(QString& path) override {
      asked = true;
      path = answer;
      return true;
    }
    void PrintedToFile(const QString& path) override { printedTo = path; }
  };
  // The environment belongs to the whole process, so both values are kept and put back after the
  // loop.
  const QByteArray savedFile = qgetenv("GL_PRINT_PDF_FILE"), savedToPdf = qgetenv("GL_PRINT_TO_PDF");
  qputenv("GL_PRINT_TO_PDF", "1");
  // The first round names the file in the environment, so nobody should be asked; the second takes
  // the name away and the choice falls to the window object.
  for (bool named : {true, false}) {
    SCOPED_TRACE(named ? "named by the environment" : "chosen by the user");
    const QString pdf =
        QDir(qEnvironmentVariable("GL_ARTIFACTS"))
            .filePath(named ? QStringLiteral("batch_named.pdf") : QStringLiteral("batch_chosen.pdf"));
    QFile::remove(pdf);
    if (named)
      qputenv("GL_PRINT_PDF_FILE", pdf.toLocal8Bit());
    else
      qunsetenv("GL_PRINT_PDF_FILE");
    ChoosingUi ui;
    ui.answer = pdf;
    MemoryPrintGrid grid(2, 1);
    grid.AddRow({QStringLiteral("摘要"), QStringLiteral("金额")});
    grid.AddRow({QStringLiteral("办公用品"), QStringLiteral("1,234.00")});
    TablePrintControl ctl;
    // Set on the control itself, this goes before the fixture's default; messages and questions
    // reach the local object, which is new in each round.
    ctl.SetUi(&ui);
    // Without this the setup dialog would be offered, which has no place in a check of the file
    // question.
    ctl.SetbrtpUseSetupDialog(false);
    ctl.SetobjrtpBodyGrid(&grid);
    BatchDocument doc(QStringLiteral("部门三栏明细账"));
    ASSERT_EQ(doc.Print(ctl), 0);
    ASSERT_EQ(doc.Finish(), 0);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(ui.asked, !named);
    // Named by the environment, the path stays empty because nothing was reported; chosen by the
    // user, it must be the chosen one.
    EXPECT_EQ(ui.printedTo, named ? QString() : pdf);
    EXPECT_EQ(ui.messages, QStringList());
  }
  qputenv("GL_PRINT_PDF_FILE", savedFile);
  qputenv("GL_PRINT_TO_PDF", savedToPdf);
}

TEST_F(BmXmPrintTest, AFailedPrintStopsTheBatchAndLeavesNoWorkTable) {
  // The ledger's title template cannot be read.
  env->Conn().Execute(
      QStringLiteral("UPDATE PrintEx SET ititleres=0, cResPathHead='nosuch' WHERE cTableCode=?"),
      {QStringLiteral("GLBmMxzJe")});
  mdlBmXm::PrnGridInput in = GridInput("金额式");
  const mdlBmXm::PrnGridLayout layout = mdlBmXm::InitBmPrnGrid(in);
  auto grid = LedgerGrid(layout, 3);
  TablePrintControl ctl;
  BatchWindow w;
  w.ctl = &ctl;
  w.grid = grid.get();
  w.oneLines = 30;
  EXPECT_FALSE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QStringLiteral("01"), {},
                                        QStringLiteral("金额式"), kPrint, {}, QDate(2025, 3, 31)));
  // A failure, unlike an empty ledger, sets the stop flag, and the data flag stays off because no
  // page came out.
  EXPECT_TRUE(w.bShutDown);
  EXPECT_FALSE(w.haveDataFlag);
  EXPECT_EQ(ui.messages.size(), 1);
  // The tables had been made by the time the title failed, or would have been; either way none may
  // stay in the work database.
  EXPECT_EQ(LeftTables(), QStringList());
  // A stopped batch prints nothing more.
  ui.messages.clear();
  // The same window is used on purpose: its stop flag is still set, so the call returns before it
  // touches the template, and no second message appears.
  EXPECT_FALSE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QStringLiteral("02"), {},
                                        QStringLiteral("金额式"), kPrint, {}, QDate(2025, 3, 31)));
  EXPECT_TRUE(ui.messages.isEmpty());

  // The window prints go the same way, and an action that prints nothing
  // still leaves nothing behind.
  const PrintTarget target{&ctl, grid.get()};
  EXPECT_FALSE(PrintProcess(*env, QStringLiteral("BmSLMxz"), LedgerWindow(), QStringLiteral("金额式"), kPrint,
                            {.account = "660201", .dept = "01"}, target, 0, QDate(2025, 3, 31)));
  // One message again, counted from the clearing above: a single print reports its failure once
  // and answers false, with no batch state involved.
  EXPECT_EQ(ui.messages.size(), 1);
  // Action 3 answers true with the same broken title.
  EXPECT_TRUE(PrintProcess(*env, QStringLiteral("BmSLMxz"), LedgerWindow(), QStringLiteral("金额式"), 3,
                           {.account = "660201", .dept = "01"}, target, 0, QDate(2025, 3, 31)));
  EXPECT_EQ(LeftTables(), QStringList());
}

// A department or project general ledger said "没找到GLBmZZJe的模板" under
// the program's name at every print and then printed on the default
// template: the set has its template now, and one the user removed is said
// once, under the system's caption. The PDF is named by the ledger's title.
TEST_F(BmXmPrintTest, AGeneralLedgerFindsItsTemplateAndAMissingOneIsSaidOnce) {
  MemoryPrintGrid grid(4);
  grid.AddRow(
      {QStringLiteral("科目"), QStringLiteral("期初"), QStringLiteral("借方"), QStringLiteral("贷方")});
  grid.AddRow({QStringLiteral("660201"), QStringLiteral("1,000.00"), QStringLiteral("130.00"), QString()});
  TablePrintControl ctl;
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("bmkmzz_template.pdf"));
  QFile::remove(pdf);
  ctl.SetPdfOutput(pdf);
  const PrintTarget target{&ctl, &grid};
  WindowTexts w = LedgerWindow(QStringLiteral("frmBmKmZZ"));
  // With replaces the text of a label already there: the title becomes 部门科目总账, which is what the
  // PDF is checked for below.
  w.With(QStringLiteral("lblHead"), QStringLiteral("部门科目总账"));
  ASSERT_TRUE(PrintProcess(*env, QStringLiteral("BmKmZZ"), w, QStringLiteral("金额式"), kPrint,
                           {.account = "660201"}, target, 0, QDate(2025, 3, 31)))
      << S(ui.messages.join(QLatin1Char('\n')));
  // No message means that the template name built from BmKmZZ and 金额式, GLBmZZJe, was found.
  EXPECT_EQ(ui.messages, QStringList());
  ASSERT_TRUE(QFile::exists(pdf));
  EXPECT_EQ(S(testpdf::PdfTitle(pdf)), "部门科目总账");

  // XmKmZZ with 金额式 asks for GLXmZZJe, so removing this one row leaves that print without a
  // template.
  env->Conn().Execute(QStringLiteral("DELETE FROM PrintEx WHERE cSystemName='GL' AND cTableCode=?"),
                      {QStringLiteral("GLXmZZJe")});
  // Both prints succeed, yet the list below holds one message. That the name was already reported
  // must therefore be remembered beyond a single call.
  for (int i = 0; i < 2; ++i)
    EXPECT_TRUE(PrintProcess(*env, QStringLiteral("XmKmZZ"), w, QStringLiteral("金额式"), kPrint,
                             {.account = "660201"}, target, 0, QDate(2025, 3, 31)));
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("没找到GLXmZZJe的模板")});
  EXPECT_EQ(ui.captions, QStringList{QStringLiteral("提示信息")});
}

TEST_F(BmXmPrintTest, AWindowPreviewBindsItsTablesTemplatesAndRepeatedColumns) {
  mdlBmXm::PrnGridInput in = GridInput("数量金额式");
  const mdlBmXm::PrnGridLayout layout = mdlBmXm::InitBmPrnGrid(in);
  auto grid = LedgerGrid(layout, 3, true);
  // Four frozen columns are 0 to 3, so the repeated part ends at index 3 when the caller names no
  // other end.
  grid->SetFixedCols(4);
  // The settings are stored under the template name that BmKmMxz with 数量金额式 leads to. The left
  // margin read back below is 120 and the bottom one 150, so the preview took its margins from
  // here.
  env->SavePrnSet(QStringLiteral("GLBmMxzSl"),
                  {QStringLiteral("9"), QStringLiteral("False"), QStringLiteral("120"), QStringLiteral("130"),
                   QStringLiteral("140"), QStringLiteral("150")});
  TablePrintControl ctl;
  const PrintTarget target{&ctl, grid.get()};
  ASSERT_TRUE(PrintProcess(*env, QStringLiteral("BmKmMxz"), LedgerWindow(), QStringLiteral("数量金额式"),
                           kPreview, {.account = "660201", .dept = "行政部"}, target, 0, QDate(2025, 3, 31)))
      << S(ui.messages.join(QLatin1Char('\n')));
  EXPECT_EQ(ui.previews, 1);
  EXPECT_TRUE(ctl.strrtpTitleTempletFile().endsWith(QLatin1String("/rep/auxledger.rep")));
  EXPECT_TRUE(QFile::exists(ctl.strrtpTitleTempletFile()));
  // The table name starts with the report key and goes on with an ending of its own, so a test can
  // compare no more than the start.
  EXPECT_TRUE(ctl.strrtpTitleTempTable().startsWith(QLatin1String("BmKmMxzHead")));
  EXPECT_EQ(ctl.lngrtpBodyRepeatEnd(), 3) << "the grid's frozen columns";
  EXPECT_EQ(ctl.lngrtpPaperOrient(), 0);
  int l = 0, t = 0, r = 0, b = 0;
  ctl.rtpGetMargin(&l, &t, &r, &b);
  EXPECT_EQ(l, 120);
  EXPECT_EQ(b, 150);
  // The department detail ledger repeats the columns up to the digest.
  ASSERT_TRUE(PrintProcess(*env, QStringLiteral("BmKmMxz"), LedgerWindow(), QStringLiteral("数量金额式"),
                           kPreview, {.account = "660201", .lastRepeat = 9}, target, 0, QDate(2025, 3, 31)));
  EXPECT_EQ(ctl.lngrtpBodyRepeatEnd(), 9);
}

TEST_F(BmXmPrintTest, BatchHeadersNameTheLedgerAndOnPaperFamiliesTheYear) {
  WindowTexts w = LedgerWindow();
  // The item class decides how the second code is read. With no class 02 is a department and the
  // title 部门明细账; with class 01 the code 002 is an item, the column is Xm and the title 项目明细账. The
  // titles are the batch's own, as lblHead holds another text. The last argument, true, shortens
  // the period to the year.
  EXPECT_EQ(Text(BatchHeaderRow(*env, w, QStringLiteral("660201"), QStringLiteral("02"), {},
                                QStringLiteral("数量金额式"), false)),
            "Header=部门明细账|Month=2025.01-2025.03|Bm=部门：财务部|Km=科目：管理费用/"
            "办公费(660201)|SL=数量单位：吨|WB=|"
            "BB=本币名称：人民币|cSign=[正式账簿]");
  EXPECT_EQ(Text(BatchHeaderRow(*env, w, QStringLiteral("1604"), QStringLiteral("002"), QStringLiteral("01"),
                                QStringLiteral("外币金额式"), true)),
            "Header=项目明细账|Month=2025|Xm=项目：仓库|Km=科目：在建工程(1604)|SL=|WB=币种：美元|BB="
            "本币名称：人民币|"
            "cSign=[正式账簿]");
}

TEST_F(BmXmPrintTest, OnPrePrintedPaperTheLedgerTakesItsLayoutAndWidths) {
  // Loads the form layouts for paper family 1, which is the same family that the grid input and
  // the print call name below. The three have to agree for the form to be found.
  ASSERT_TRUE(TdPaper::InputBookTypeTable(*env, 1));
  const mdlBmXm::PrnGridLayout layout = mdlBmXm::InitBmPrnGrid(GridInput("金额式", true, 1));
  // 21 is the department layout for 金额式; the template and row count checked below hang on it.
  ASSERT_EQ(layout.tdLayout, 21);
  auto grid = LedgerGrid(layout, 3);
  TablePrintControl ctl;
  BatchWindow w;
  w.ctl = &ctl;
  w.grid = grid.get();
  w.startPageNum = 7;
  // One width per column from 0 to 9. Column 9, the digest, gets 400, which is what the control
  // must report back.
  w.tdWidths = {0, 80, 80, 150, 0, 0, 0, 0, 0, 400};
  QList<int> applied;
  // Packs column and width into one number, which works while widths stay below 1000: column 3
  // with width 150 is noted as 3150.
  w.setColWidth = [&](int col, int width) { applied << col * 1000 + width; };
  // Action 3 binds the control and prints nothing.
  ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QStringLiteral("01"), {},
                                       QStringLiteral("金额式"), 3, {true, 1}, QDate(2025, 3, 31)));
  EXPECT_TRUE(ctl.strrtpTitleTempletFile().endsWith(QLatin1String("tdmxzh.rep")))
      << S(ctl.strrtpTitleTempletFile());
  EXPECT_TRUE(ctl.strrtpTailTempTable().startsWith(QLatin1String("BmSLMxzTail")));
  // The rows a page come from the form's layout here, since oneLines was not set by this test.
  EXPECT_EQ(ctl.lngrtpFitRows(), 30);
  EXPECT_EQ(ctl.lngrtpStartPageNo(), 7);
  EXPECT_TRUE(ctl.brtpDelRowHeightIs0());
  EXPECT_TRUE(ctl.brtpUseSetupDialog()) << "the first ledger of the run offers the setup dialog";
  int width = 0, align = 0;
  ctl.rtpGetFitPrintColumn(9, width, align);
  EXPECT_EQ(width, 400);
  // All ten entries were passed on, zeros included, so hidden columns are set as well and not
  // passed over.
  EXPECT_EQ(applied.size(), 10);
  EXPECT_EQ(applied[3], 3150);
  // The next ledger of the run does not ask again.
  ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QStringLiteral("02"), {},
                                       QStringLiteral("金额式"), 3, {true, 1}, QDate(2025, 3, 31)));
  // The window remembers between calls that the dialog was offered, so passing a new BatchWindow
  // for each ledger would bring the question back every time.
  EXPECT_FALSE(ctl.brtpUseSetupDialog());
  EXPECT_EQ(LeftTables(), QStringList());
}

// The forms' templates print only their blanks a1..a6 above and a1..a3
// below: each is filled from the ledger (before, the heading row had none
// of them and the forms printed without account, department or period).
TEST_F(BmXmPrintTest, OnPrePrintedPaperTheBlanksCarryTheLedgersHeadingAndTail) {
  ASSERT_TRUE(TdPaper::InputBookTypeTable(*env, 1));
  const mdlBmXm::PrnGridLayout layout = mdlBmXm::InitBmPrnGrid(GridInput("金额式", true, 1));
  auto grid = LedgerGrid(layout, 3);
  // The header draws the column captions; the blanks checked in this test come from the title and
  // tail templates and not from it.
  mdlBmXm::PrnGridHeader header(layout, QFont(QStringLiteral("宋体"), 9));
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("bmslmxz_preprinted.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  BatchDocument doc(QStringLiteral("部门三栏明细账"));
  BatchWindow w;
  w.ctl = &ctl;
  w.grid = grid.get();
  w.header = &header;
  w.texts = LedgerWindow();
  w.output = &doc;
  ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QStringLiteral("02"), {},
                                       QStringLiteral("金额式"), kPrint, {true, 1}, QDate(2025, 3, 31)))
      << S(ui.messages.join(' '));
  ASSERT_EQ(doc.Finish(), 0);
  ASSERT_TRUE(QFile::exists(pdf));
  const QStringList text = PdfPages(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // An opening row and three lines fit on one page.
  ASSERT_EQ(text.size(), 1);
  // Taken from different places: account and department from their codes, the period from the
  // window's label, the unit name from the options and the date from the print call.
  for (const char* blank : {"管理费用", "科目：管理费用/办公费(660201)", "部门：财务部", "2025",
                            "2025.01-2025.03", "岚禾测试公司", "2025.03.31"})
    EXPECT_TRUE(Shows(text[0], QString::fromUtf8(blank))) << blank << ": " << S(text[0]);
  EXPECT_FALSE(Shows(text[0], QStringLiteral("币种"))) << "an amount book prints no currency: " << S(text[0]);
  EXPECT_EQ(LeftTables(), QStringList());

  // A person's foreign-currency ledger: its department and person beside
  // the account, the currency in its blank.
  WorkRow head = BatchHeaderRow(*env, w.texts, QStringLiteral("660201"), QStringLiteral("01"), {},
                                QStringLiteral("外币金额式"), true, QStringLiteral("001"));
  WorkRow tail = TailRow(*env, QDate(2025, 3, 31), true);
  // Adds the blanks to rows that are already complete, after their own columns, so the two rows
  // have to be built before this call.
  AddPrePrintedBlanks(*env, w.texts, QStringLiteral("660201"), head, tail, QDate(2025, 3, 31));
  const std::string blanks = Text(head);
  // a1 is the name of the top account, 6602, and a2 the full account followed by department and
  // person. The name of person 001 is left out of the comparison.
  EXPECT_NE(blanks.find("|a1=管理费用|a2=科目：管理费用/办公费(660201)  部门：行政部  个人："),
            std::string::npos)
      << blanks;
  // a5 stays empty because a currency ledger prints no quantity note; a4 is where the currency
  // goes.
  EXPECT_NE(blanks.find("|a3=2025|a4=币种：美元|a5=|a6=2025.01-2025.03"), std::string::npos) << blanks;
  EXPECT_NE(Text(tail).find("|a1=岚禾测试公司|a2="), std::string::npos) << Text(tail);
  EXPECT_NE(Text(tail).find("|a3=2025.03.31"), std::string::npos) << Text(tail);
}

// Every style but 数量外币式 of the department, project and individual
// ledgers has its form (the seed held only the 金额式 ones: the others
// bound nothing and printed a bare grid without a word).
TEST_F(BmXmPrintTest, OnPrePrintedPaperEveryStyleOfTheLedgersHasItsForm) {
  ASSERT_TRUE(TdPaper::InputBookTypeTable(*env, 1));
  const struct {
    const char* style;
    const char* itemClass;
    const char* person;
    int lines;  // the layout's rows a page, read from its table row
  } cases[] = {{"外币金额式", "", "", 31}, {"数量金额式", "", "", 32}, {"外币金额式", "01", "", 33},
               {"数量金额式", "01", "", 34}, {"外币金额式", "", "001", 35}, {"数量金额式", "", "001", 36}};
  for (const auto& c : cases) {
    // Works out the layout from style and ledger kind: 外币金额式 with item class 01 gives 2 + 23 = 25,
    // 数量金额式 with person 001 gives 3 + 26 = 29. A person goes before an item class, and with
    // neither it is a department ledger.
    const int layout = (QString::fromUtf8(c.style) == QStringLiteral("外币金额式") ? 2 : 3) +
                       (*c.person ? 26 : *c.itemClass ? 23 : 20);
    // Gives each layout a row count of its own, 31 to 36, so the count the control reports proves
    // which layout was read and not just that one was found. It has to happen before the print
    // call.
    env->Conn().Execute(
        QStringLiteral("UPDATE GL_mybooktype SET itable_line = ? WHERE itable_id = ? AND ifield_id = 0"),
        {c.lines, layout});
    // The department grid serves all six cases; the kind of ledger is told to the print call by
    // class and person, and that is what picks the form.
    const mdlBmXm::PrnGridLayout layoutOf = mdlBmXm::InitBmPrnGrid(GridInput(c.style, true, 1));
    auto grid = LedgerGrid(layoutOf, 3);
    TablePrintControl ctl;
    // A new window each time, so noFormSaid starts unset and a missing form in one case cannot be
    // hidden by the case before.
    BatchWindow w;
    w.ctl = &ctl;
    w.grid = grid.get();
    ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QStringLiteral("01"),
                                         QString::fromUtf8(c.itemClass), QString::fromUtf8(c.style), 3,
                                         {true, 1}, QDate(2025, 3, 31), QString::fromUtf8(c.person)))
        << layout;
    EXPECT_TRUE(ctl.strrtpTitleTempletFile().endsWith(QLatin1String("tdmxzh.rep")))
        << layout << ": " << S(ctl.strrtpTitleTempletFile());
    EXPECT_TRUE(ctl.strrtpTailTempletFile().endsWith(QLatin1String("tdmxzt.rep"))) << layout;
    EXPECT_EQ(ctl.lngrtpFitRows(), c.lines) << layout;
    EXPECT_TRUE(ctl.FitPrint()) << layout;
    EXPECT_FALSE(w.noFormSaid) << layout;
  }
  EXPECT_EQ(ui.messages, QStringList());

  // A foreign-currency ledger on its form: the blanks, the currency among them.
  const mdlBmXm::PrnGridLayout wb = mdlBmXm::InitBmPrnGrid(GridInput("外币金额式", true, 1));
  auto grid = LedgerGrid(wb, 3);
  mdlBmXm::PrnGridHeader header(wb, QFont(QStringLiteral("宋体"), 9));
  const QString pdf =
      QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("bmslmxz_preprinted_wb.pdf"));
  QFile::remove(pdf);
  TablePrintControl ctl;
  ctl.SetPdfOutput(pdf);
  BatchDocument doc(QStringLiteral("部门三栏明细账"));
  BatchWindow w;
  w.ctl = &ctl;
  w.grid = grid.get();
  w.header = &header;
  w.texts = LedgerWindow();
  w.output = &doc;
  ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QStringLiteral("02"), {},
                                       QStringLiteral("外币金额式"), kPrint, {true, 1}, QDate(2025, 3, 31)))
      << S(ui.messages.join(' '));
  ASSERT_EQ(doc.Finish(), 0);
  EXPECT_TRUE(ctl.strrtpTitleTempletFile().endsWith(QLatin1String("tdmxzh.rep")));
  const QStringList text = PdfPages(pdf);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_EQ(text.size(), 1);
  // The page shows the currency label of the window, which the amount book in the test before must
  // not show.
  for (const char* blank : {"科目：管理费用/办公费(660201)", "部门：财务部", "币种：美元", "岚禾测试公司"})
    EXPECT_TRUE(Shows(text[0], QString::fromUtf8(blank))) << blank << ": " << S(text[0]);
  EXPECT_FALSE(Shows(text[0], QStringLiteral("[正式账簿]"))) << "the plain heading: " << S(text[0]);
  EXPECT_EQ(LeftTables(), QStringList());
}

// A style whose form the account set lacks prints plain and says so once
// a run (before, the binding stopped short and a bare grid printed unsaid).
TEST_F(BmXmPrintTest, AStyleWithoutItsFormPrintsPlainAndSaysSoOnceARun) {
  ASSERT_TRUE(TdPaper::InputBookTypeTable(*env, 1));
  // 22 is the form of department ledgers in 外币金额式, 2 + 20. The forms of the other styles stay.
  env->Conn().Execute(QStringLiteral("DELETE FROM GL_mybooktype WHERE itable_id = 22"));
  const mdlBmXm::PrnGridLayout wb = mdlBmXm::InitBmPrnGrid(GridInput("外币金额式", true, 1));
  auto grid = LedgerGrid(wb, 3);
  TablePrintControl ctl;
  BatchWindow w;
  w.ctl = &ctl;
  w.grid = grid.get();
  // Both departments go through the same window, whose noFormSaid flag keeps the second from
  // repeating the message. The print itself goes on and answers true.
  for (const char* dept : {"01", "02"}) {
    ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, w, QStringLiteral("660201"), QString::fromUtf8(dept), {},
                                         QStringLiteral("外币金额式"), 3, {true, 1}, QDate(2025, 3, 31)))
        << dept;
    EXPECT_FALSE(ctl.strrtpTitleTempletFile().endsWith(QLatin1String("tdmxzh.rep"))) << dept;
    EXPECT_FALSE(ctl.strrtpTitleTempletFile().isEmpty()) << dept << ": the plain title template";
    EXPECT_FALSE(ctl.FitPrint()) << dept;
    // On plain paper the columns up to the digest repeat, although the layout was built for
    // pre-printed paper.
    EXPECT_EQ(ctl.lngrtpBodyRepeatEnd(), 9) << dept;
  }
  EXPECT_EQ(ui.messages, QStringList{QStringLiteral("无法采用套打格式,请选择非套打方式！")});
  // A new run says it again; the other styles keep their forms.
  BatchWindow next;
  // The control and grid are the same as before; a new BatchWindow alone makes it a new run,
  // because the flag lives there.
  next.ctl = &ctl;
  next.grid = grid.get();
  ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, next, QStringLiteral("660201"), QStringLiteral("01"), {},
                                       QStringLiteral("外币金额式"), 3, {true, 1}, QDate(2025, 3, 31)));
  EXPECT_EQ(ui.messages.size(), 2);
  BatchWindow amount;
  amount.ctl = &ctl;
  amount.grid = grid.get();
  // Layout 21 is still there, so the control goes back to the form after plain prints and the
  // message count stays at 2.
  ASSERT_TRUE(mdlBmXmPrint::PrintSLMxz(*env, amount, QStringLiteral("660201"), QStringLiteral("01"), {},
                                       QStringLiteral("金额式"), 3, {true, 1}, QDate(2025, 3, 31)));
  EXPECT_TRUE(ctl.strrtpTitleTempletFile().endsWith(QLatin1String("tdmxzh.rep")));
  EXPECT_EQ(ui.messages.size(), 2);
  EXPECT_EQ(LeftTables(), QStringList());
}

// Output fields as "position:name/size" ("position:/size" when unnamed).
std::string Fields(const QList<OutputField>& fields) {
  // Size is part of the text, so a wrong column width shows up in the comparison along with a
  // wrong name or order.
  QStringList out;
  for (const OutputField& f : fields)
    out << QStringLiteral("%1:%2/%3").arg(f.position).arg(f.name).arg(f.size);
  return S(out.join(QLatin1Char(' ')));
}

// A ledger grid's caption rows and one data row; hidden columns have width 0.
std::unique_ptr<MemoryPrintGrid> CaptionGrid() {
  // The two caption rows are read column by column: 借方 above 数量 makes 借方数量, while 单价 above 单价 is
  // one caption over both rows.
  const QStringList top = {"", "月", "摘要", "借方", "借方", "单价", "方向", "贷方", "余额", "方向"};
  const QStringList bottom = {"", "月", "摘要", "数量", "金额", "单价", "方向", "金额", "金额", "方向"};
  auto grid = std::make_unique<MemoryPrintGrid>(static_cast<int>(top.size()), 2, 900);
  grid->AddRow(top);
  grid->AddRow(bottom);
  grid->AddRow({"", "03", "办公用品", "2", "1,234.00", "617.00", "借", "", "1,234.00", "借"});
  // Columns 0 and 7 are hidden, so the ten columns give eight fields, and column 8 becomes field
  // 6.
  grid->SetColWidth(0, 0);
  grid->SetColWidth(7, 0);
  // Twice the width of the others; its field size comes out as 20 where theirs is 10.
  grid->SetColWidth(2, 1800);
  return grid;
}

TEST(BmXmDataOut, FieldsAreNamedFromTheCaptionRowsOfTheVisibleColumns) {
  auto grid = CaptionGrid();
  // One type for each grid column, hidden ones included, and not one for each field.
  const QList<int> types = {10, 10, 10, 7, 5, 7, 10, 5, 5, 10};
  // 方向 stands in two columns, so its position is added to keep the names apart: 方向5 and 方向7. With
  // true as the last argument these two are the only names left.
  EXPECT_EQ(Fields(GridFields(*grid, types, false)),
            "0:/10 1:/20 2:借方数量/10 3:借方金额/10 4:单价/10 5:方向5/10 6:余额金额/10 7:方向7/10");
  EXPECT_EQ(Fields(GridFields(*grid, types, true)),
            "0:/10 1:/20 2:/10 3:/10 4:/10 5:方向5/10 6:/10 7:方向7/10");
  // Field 3 is grid column 4, whose type is 5. Reading the types by field position would give 7,
  // the type of column 3.
  EXPECT_EQ(GridFields(*grid, types, false)[3].type, 5);

  // A report's header: 数量, 金额, 金额 under two upper captions form two groups.
  MemoryPrintGrid report(5, 0, 900);
  report.AddRow({"01", "2", "100.00", "50.00", "借"});
  const QStringList lower = {"部门", "数量", "金额", "金额", "方向"};
  // A header with captions and no groups of its own, so the upper captions can come from nowhere
  // but the function passed in below.
  struct Header : IPrintHeader {
    QStringList lower;
    int ColCount() const override { return static_cast<int>(lower.size()); }
    int GroupCount() const override { return 0; }
    void GroupRange(int, int& f, int& l) const override { f = l = -1; }
    QString ColText(int c) const override { return lower.value(c); }
    QString GroupText(int) const override { return {}; }
    QFont Font() const override { return {}; }
    int HeightPixels() const override { return 40; }
  } header;
  header.lower = lower;
  // Groups are counted from 1: the first gives 上4 and the second 上5. The second 金额 has no 数量
  // before it and opens the second group, while 部门 and 方向 stand outside both.
  const auto upper = [](int group) { return QStringLiteral("上%1").arg(group + 3); };
  EXPECT_EQ(Fields(HeaderFields(report, header, {}, upper)),
            "0:部门/10 1:上4数量/10 2:上4金额/10 3:上5金额/10 4:方向4/10");
}

TEST_F(BmXmPrintTest, DataOutWritesTheNamedColumnsAndSaysAFailure) {
  auto grid = CaptionGrid();
  const QString csv = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("bmxm_dataout.csv"));
  QFile::remove(csv);
  // Having a path here makes the file question answer yes; left empty, the output would count as
  // cancelled.
  ui.exportPath = csv;
  TablePrintControl ctl;
  // No header object is passed, so the names must come from the grid's caption rows. The empty
  // type list shows that types may be left out.
  ASSERT_EQ(DataOut(ctl, grid.get(), nullptr, GridFields(*grid, {}, false)), 0);
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // Looks for a name joined from two caption rows, one with its position added and a value from
  // the data row, so both the names and the contents must have reached the file.
  EXPECT_TRUE(text.contains(QStringLiteral("借方数量"))) << S(text);
  EXPECT_TRUE(text.contains(QStringLiteral("方向7"))) << S(text);
  EXPECT_TRUE(text.contains(QStringLiteral("办公用品"))) << S(text);
  // A grid without rows cannot be written: the code comes back, silent as 67 is.
  MemoryPrintGrid empty(3, 2, 900);
  empty.AddRow({"a", "b", "c"});
  empty.AddRow({"a", "b", "c"});
  ui.messages.clear();
  EXPECT_EQ(DataOut(ctl, &empty, nullptr, GridFields(empty, {}, false)), 67);
}

}  // namespace
