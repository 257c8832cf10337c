// The save dialog of 输出 proposes a workbook, not the report format at the
// head of the list that no program here reads; the save dialogs of 输出 and
// of printing into a file open in the documents folder or the one last
// used, with the book's name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "printctl/ui/PrintUi.h"
#include "support/ModalAnswer.h"

TEST(ExportDialog, ProposesTheWorkbookFormat) {
  PrintUi ui;
  QString proposed;
  auto watch = WhenRefShows([&](QWidget* w) {
    if (auto* dialog = qobject_cast<QFileDialog*>(w)) proposed = dialog->selectedNameFilter();
    w->close();
  });
  QString path;
  int format = -1;
  const QStringList filters = {QStringLiteral("Corvane Report File(*.rep)"), QStringLiteral("CSV 文本(*.csv)"),
                               QStringLiteral("XLSX 工作簿(*.xlsx)")};
  EXPECT_FALSE(ui.ChooseExportFile(filters, path, format));  // closed: nothing chosen
  EXPECT_TRUE(watch->shown);
  EXPECT_EQ(proposed, QStringLiteral("XLSX 工作簿(*.xlsx)"));
}

// Both dialogs opened in the program's working folder, the export without a
// name: they open in the documents folder (the home folder without one),
// and then in the folder last chosen in either, the book's name proposed.
TEST(ExportDialog, TheSaveDialogsOpenInTheDocumentsFolderThenInTheLastOneUsed) {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString first = QFileInfo(docs).isDir() ? docs : QDir::homePath();
  EXPECT_EQ(PrintUi::ProposedFile(QStringLiteral("/tmp/x/客户往来催款单.pdf")),
            QDir(first).filePath(QStringLiteral("客户往来催款单.pdf")));
  EXPECT_NE(QFileInfo(PrintUi::ProposedFile({})).absoluteFilePath(), QDir::currentPath());

  QTemporaryDir chosen;
  ASSERT_TRUE(chosen.isValid());
  PrintUi ui;
  QString opened, name;
  auto watch = WhenShows<QFileDialog>([&](QFileDialog* dialog) {
    opened = dialog->directory().absolutePath();
    const QStringList files = dialog->selectedFiles();
    name = files.isEmpty() ? QString() : QFileInfo(files.first()).fileName();
    // Typed into the name box, as a user would: selectFile() sets the name
    // only once the folder's listing has loaded, which after an earlier
    // dialog of the same run may come after the accept.
    const QString file = QDir(chosen.path()).filePath(QStringLiteral("letters.pdf"));
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      edit->setText(file);
    else
      dialog->selectFile(file);
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QString path = QStringLiteral("/tmp/print/部门科目总账.pdf");
  ASSERT_TRUE(ui.ChoosePrintFile(path));
  EXPECT_EQ(QDir(opened).canonicalPath(), QDir(first).canonicalPath());
  EXPECT_EQ(name, QStringLiteral("部门科目总账.pdf"));
  EXPECT_EQ(path, QDir(chosen.path()).filePath(QStringLiteral("letters.pdf")));

  QString out = QStringLiteral("部门科目总账");
  int format = -1;
  const QStringList filters = {QStringLiteral("CSV 文本(*.csv)")};
  watch = WhenShows<QFileDialog>([&](QFileDialog* dialog) {
    opened = dialog->directory().absolutePath();
    dialog->close();
  });
  EXPECT_FALSE(ui.ChooseExportFile(filters, out, format));
  EXPECT_EQ(QDir(opened).canonicalPath(), QDir(chosen.path()).canonicalPath());
  EXPECT_EQ(PrintUi::ProposedFile(QStringLiteral("部门科目总账")),
            QDir(chosen.path()).filePath(QStringLiteral("部门科目总账")));
}
