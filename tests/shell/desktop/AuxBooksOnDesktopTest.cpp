// The general ledger's department and person books on a desktop, as an
// accountant walks them: each opened from the 辅助 menu with its form
// answered (the department 01, the person 001), in front; drilled to a lower
// ledger or to a voucher and back; printed through the printer dialog into a
// PDF of one page with its title; 退出 gives the desktop back. Many of them
// open at once, closed from the last, give the front to the one before; and
// 文件 › 退出 with each of them open ends the program.
#include <QFile>

#include "DesktopWalk.h"
#include "support/PdfText.h"

namespace desktopwalk {
namespace {

// What the forms of these books need typed: the department and the person
// of the test set's lines, by the names of their boxes.
const QMap<QString, QString> kDeptAndPerson = {
    {QStringLiteral("txtBm"), QStringLiteral("01")},     {QStringLiteral("txtBm1"), QStringLiteral("01")},
    {QStringLiteral("txtBM"), QStringLiteral("01")},     {QStringLiteral("txtDept"), QStringLiteral("01")},
    {QStringLiteral("txtPerson"), QStringLiteral("001")}};

class AuxBooksOnDesktopTest : public DesktopWalk {
 protected:
  // The book of the menu item `bar`, its form answered; in front (or a
  // failure), or null when none came.
  QMdiSubWindow* OpenInFront(const char* bar) {
    QMdiSubWindow* book = FromMenuTyping(QString::fromLatin1(bar), kDeptAndPerson);
    if (book) {
      EXPECT_EQ(FrontBecomes(TitleOf(book)), TitleOf(book).toStdString());
    }
    return book;
  }
};

struct AuxBook {
  const char* bar;
  // How a user goes on from it: 明细 to a lower ledger, else 凭证 (or a
  // double click) to a voucher; none for the analyses.
  enum Drill { kLower, kVoucher, kNone } drill;
};

const QList<AuxBook>& Books() {
  static const QList<AuxBook> books = {
      {"barBMKMZZ", AuxBook::kLower},    {"barBMBMZZ", AuxBook::kLower},    {"barBMSLZZ", AuxBook::kLower},
      {"barBMBMMXZ", AuxBook::kVoucher}, {"barBMSLMXZ", AuxBook::kVoucher}, {"barBMDLMXZ", AuxBook::kVoucher},
      {"barGRKMYEB", AuxBook::kLower},   {"barGRBMYEB", AuxBook::kLower},   {"barGRGRYEB", AuxBook::kLower},
      {"barGRSLYEB", AuxBook::kLower},   {"barGRKMMXZ", AuxBook::kVoucher}, {"barGRBMMXZ", AuxBook::kVoucher},
      {"barGRGRMXZ", AuxBook::kVoucher}, {"barGRSLMXZ", AuxBook::kVoucher}, {"barGRDLMXZ", AuxBook::kVoucher},
      {"barGRWLQL", AuxBook::kVoucher},  {"barGRWLCKD", AuxBook::kNone},    {"barGRWLZLFX", AuxBook::kNone}};
  return books;
}

// Drills by 明细 from the first row of a month (its first cell names it; the
// row brought forward drills to the opening, where no voucher is) until a
// lower ledger opens; answers it, or null.
QMdiSubWindow* DrillFromAMonth(QMdiSubWindow* source,
                               const std::function<QMdiSubWindow*(const std::function<void()>&)>& newFrame) {
  QAbstractItemView* grid = GridOf(source->widget());
  QAction* drill = ActionOf(source->widget(), QStringLiteral("明细"));
  if (!grid || !drill) return nullptr;
  for (int r = 0; r < grid->model()->rowCount(); ++r) {
    if (grid->model()->index(r, 0).data().toString().trimmed().isEmpty()) continue;
    grid->setCurrentIndex(grid->model()->index(r, 0));
    if (QMdiSubWindow* lower = newFrame([drill] { drill->trigger(); })) return lower;
  }
  return nullptr;
}

TEST_F(AuxBooksOnDesktopTest, EachBookQueriesDrillsPrintsAndExits) {
  if (!testpdf::HavePdfToText()) GTEST_SKIP() << "pdftotext is missing";
  for (const AuxBook& b : Books()) {
    SCOPED_TRACE(b.bar);
    QMdiSubWindow* book = OpenInFront(b.bar);
    ASSERT_NE(book, nullptr);
    const QString title = TitleOf(book);
    ASSERT_NE(GridOf(book->widget()), nullptr) << "no rows in " << title.toStdString();
    if (b.drill == AuxBook::kLower) {
      QMdiSubWindow* lower = DrillFromAMonth(book, [this](const std::function<void()>& act) {
        return NewFrameAfter(act, {}, 3000);
      });
      ASSERT_NE(lower, nullptr);
      EXPECT_EQ(FrontBecomes(TitleOf(lower)), TitleOf(lower).toStdString());
      EXPECT_TRUE(DrillVoucherAndClose(lower)) << "no row of " << TitleOf(lower).toStdString() << " reached a voucher";
      EXPECT_EQ(FrontBecomes(TitleOf(lower)), TitleOf(lower).toStdString());
      ASSERT_TRUE(Exit(lower));
    } else if (b.drill == AuxBook::kVoucher) {
      EXPECT_TRUE(DrillVoucherAndClose(book)) << "no row of " << title.toStdString() << " reached a voucher";
    }
    EXPECT_EQ(FrontBecomes(title), title.toStdString());

    const QString pdf = QDir(qEnvironmentVariable("GL_ARTIFACTS")).filePath(QString::fromLatin1(b.bar) + ".pdf");
    {
      const PrintsOverMain prints(main_.get(), pdf);
      QAction* print = ActionOf(book->widget(), QStringLiteral("打印"));
      ASSERT_NE(print, nullptr);
      // The dunning letter asks first which persons it prints (当前个人).
      FormAnswerer answer({QStringLiteral("打印(&P)"), QStringLiteral("确定")});
      print->trigger();
      ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pdf) && !QApplication::activeModalWidget(); }, kWaitMs))
          << "no PDF; forms: " << answer.met.join(QLatin1Char('/')).toStdString()
          << " messages: " << answer.messages.join(QLatin1Char('/')).toStdString();
      EXPECT_EQ(answer.messages, QStringList());
    }
    EXPECT_EQ(FrontBecomes(title), title.toStdString());
    testpdf::Picture(pdf);
    const QStringList pages = testpdf::PdfPageTexts(pdf);
    EXPECT_EQ(testpdf::PageNumbers(pages), QList<int>{1});
    EXPECT_EQ(testpdf::SheetFaults(pages, {}), QStringList()) << pages.join("\n----\n").toStdString();
    Shot(QStringLiteral("aux_%1").arg(QString::fromLatin1(b.bar)));
    ASSERT_TRUE(Exit(book));
    EXPECT_EQ(FrontBecomes(QStringLiteral("桌面")), "桌面");
  }
}

// Each book's 预览 (the dunning letter's choice of persons confirmed): the
// preview comes over it with the keys and, closed by its 退出, gives the
// front back to the book.
TEST_F(AuxBooksOnDesktopTest, EachBooksPreviewComesOverItAndGivesTheFrontBack) {
  const PrintsOverMain prints(main_.get());
  for (const AuxBook& b : Books()) {
    SCOPED_TRACE(b.bar);
    QMdiSubWindow* book = OpenInFront(b.bar);
    ASSERT_NE(book, nullptr);
    const QString title = TitleOf(book);
    QAction* preview = ActionOf(book->widget(), QStringLiteral("预览"));
    ASSERT_NE(preview, nullptr);
    bool seen = false;
    ModalSteps steps;
    steps
        .Then(
            "the preview with the keys",
            [] {
              QWidget* m = QApplication::activeModalWidget();
              if (m && !m->inherits("CPreview") && OnScreenWithTheKeys(m))
                if (QAbstractButton* ok = ButtonOf(m, QStringLiteral("确定")))
                  QTimer::singleShot(0, ok, [ok] { ok->click(); });
              return m && m->inherits("CPreview") && OnScreenWithTheKeys(m);
            },
            [&] {
              seen = true;
              Shot(QStringLiteral("aux_preview_%1").arg(QString::fromLatin1(b.bar)));
              QAction* exit = ActionOf(QApplication::activeModalWidget(), QStringLiteral("退出(&E)"));
              ASSERT_NE(exit, nullptr) << "no 退出 in the preview";
              exit->trigger();
            });
    steps.Run([preview] { preview->trigger(); });
    EXPECT_TRUE(seen);
    EXPECT_EQ(steps.messages, QStringList());
    EXPECT_EQ(FrontBecomes(title), title.toStdString());
    ASSERT_TRUE(Exit(book));
  }
}

TEST_F(AuxBooksOnDesktopTest, ManyBooksOpenClosedFromTheLastGiveTheFrontBack) {
  QList<QMdiSubWindow*> open;
  for (const AuxBook& b : Books()) {
    SCOPED_TRACE(b.bar);
    QMdiSubWindow* book = OpenInFront(b.bar);
    ASSERT_NE(book, nullptr);
    open << book;
  }
  Shot(QStringLiteral("aux_many_books"));
  // One from the middle first, then the rest from the last.
  QMdiSubWindow* middle = open.takeAt(open.size() / 2);
  ASSERT_TRUE(Exit(middle));
  EXPECT_EQ(FrontBecomes(TitleOf(open.last())), TitleOf(open.last()).toStdString());
  while (!open.isEmpty()) {
    ASSERT_TRUE(Exit(open.takeLast()));
    const QString before = open.isEmpty() ? QStringLiteral("桌面") : TitleOf(open.last());
    EXPECT_EQ(FrontBecomes(before), before.toStdString());
  }
}

TEST_F(AuxBooksOnDesktopTest, ExitWithEachBookOpenEndsTheProgram) {
  for (const AuxBook& b : Books()) {
    SCOPED_TRACE(b.bar);
    StartMain();
    if (HasFatalFailure()) return;
    ASSERT_NE(FromMenuTyping(QString::fromLatin1(b.bar), kDeptAndPerson), nullptr);
    ExpectExitEndsAll();
  }
}

}  // namespace
}  // namespace desktopwalk
