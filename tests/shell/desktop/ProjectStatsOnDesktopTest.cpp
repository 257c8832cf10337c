// glproj's 账簿 › 项目统计表 on a desktop, as a user asks for it: the
// wizard from the menu with the keys, its 下一步 through the project class,
// the accounts (every one chosen by >>) and the months (January to
// March), 完成; the table in
// front with the project's figures; its 打印 through the printer dialog
// into a PDF file that holds the title and the figures on one sheet, the
// table in front again; its 退出 shows the desktop, and 文件 › 退出 with
// it open ends the program.
#include <QFile>

#include "DesktopWalk.h"
#include "project/ui/frmXmTjCon.h"
#include "support/PdfText.h"
#include "support/PlatformInput.h"

namespace desktopwalk {
namespace {

using ProjectStatsOnDesktop = DesktopWalk;

// The wizard in front of the program with the keys, on page `page`.
frmXmTjCon* WizardOn(int page) {
  auto* w = qobject_cast<frmXmTjCon*>(QApplication::activeModalWidget());
  return w && ModalInFront(w) && w->Page() == page ? w : nullptr;
}

TEST_F(ProjectStatsOnDesktop, TheWizardsTableComesInFrontAndPrintsToPdf) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  StartProgram(QString::fromLatin1(ZwMain::kRunModeProject));
  if (HasFatalFailure()) return;
  const QList<QMdiSubWindow*> before = Frames();
  QMdiSubWindow* table = nullptr;
  ModalSteps steps;
  steps
      .Then("the wizard with the keys on its first page", [] { return WizardOn(0) != nullptr; },
            [] { platforminput::Click(ButtonOf(WizardOn(0), QStringLiteral("下一步"))); })
      .Then("the accounts page", [] { return WizardOn(1) != nullptr; },
            [] {
              frmXmTjCon* w = WizardOn(1);
              platforminput::Click(ButtonOf(w, QStringLiteral(">>")));
              platforminput::Click(ButtonOf(w, QStringLiteral("下一步")));
            })
      .Then("the months page", [] { return WizardOn(2) != nullptr; },
            [] {
              // January (offered first) to March.
              frmXmTjCon* w = WizardOn(2);
              QList<QComboBox*> months;
              for (QComboBox* c : w->findChildren<QComboBox*>())
                if (c->isVisible()) months << c;
              ASSERT_EQ(months.size(), 2) << "no start and end month";
              Pick(months[1], months[1]->itemText(2));
              platforminput::Click(ButtonOf(w, QStringLiteral("完成")));
            })
      .Then("the table in front", [&] {
        for (QMdiSubWindow* f : Frames())
          if (!before.contains(f)) table = f;
        return table && Front() == TitleOf(table).toStdString();
      });
  steps.Run([this] { main_->Bar(QStringLiteral("barXMTJB"))->trigger(); });
  ASSERT_TRUE(steps.Done());
  EXPECT_EQ(steps.messages, QStringList());
  ASSERT_NE(table, nullptr);
  const QString title = TitleOf(table);
  Shot(QStringLiteral("desktop_project_stats"));
  // Project 001's line of 9,900.00 a month on 1604, and the three months'.
  QAbstractItemView* grid = GridOf(table->widget());
  ASSERT_NE(grid, nullptr) << "no rows in " << title.toStdString();
  QStringList cells;
  for (int r = 0; r < grid->model()->rowCount(); ++r)
    for (int c = 0; c < grid->model()->columnCount(); ++c) cells << grid->model()->index(r, c).data().toString();
  EXPECT_TRUE(cells.contains(QStringLiteral("29,700.00"))) << cells.join(QLatin1Char('|')).toStdString();

  const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QStringLiteral("project_stats.pdf"));
  {
    const PrintsOverMain prints(main_.get(), pdf);
    QStringList messages;
    EXPECT_EQ(PrintFromWindow(table, pdf, &messages).size(), 1) << "the printer dialog, and only it";
    EXPECT_EQ(messages, QStringList());
  }
  EXPECT_EQ(FrontBecomes(title), title.toStdString());
  testpdf::Picture(pdf);
  const QStringList pages = testpdf::PdfPageTexts(pdf);
  EXPECT_EQ(testpdf::PageNumbers(pages), QList<int>{1}) << pages.join(QStringLiteral("\n----\n")).toStdString();
  EXPECT_EQ(testpdf::SheetFaults(pages, {QStringLiteral("项目统计表"), QStringLiteral("29,700.00")}), QStringList())
      << pages.join(QStringLiteral("\n----\n")).toStdString();
  ASSERT_TRUE(Exit(table));
  EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
}

}  // namespace
}  // namespace desktopwalk
