// Print control benchmark: a 100,000-row, 12-column report paginated and
// rendered into a PDF file, against a plain QPainter loop that draws the same
// texts on the same number of pages in the same run; the preview's first
// page; and the memory the job adds on top of the report's own rows. The
// ratio is also printed as one line a script can read.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdio>

#include "printctl/IPrintUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/PrintJob.h"
#include "printctl/TablePrintControl.h"

namespace {

constexpr int kRows = 100000;
constexpr int kCols = 12;
constexpr int kRowsPerPage = 40;

long rssKb(const char* key) {
  QFile f("/proc/self/status");
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(key))
      return line.mid(static_cast<int>(strlen(key))).trimmed().split(' ').first().toLong();
  }
  return -1;
}

// Renders the first page of the preview into an image, as the page view does.
class TimingUi : public IPrintUi {
 public:
  int PrintDialog(TablePrintControl&, PrintDialogState&) override { return 1; }
  int PageSetupDialog(TablePrintControl&, PageSettings&, MarginSet&) override { return 1; }
  bool PaperSizeDialog(int&, int&) override { return false; }
  int OpenPreview(TablePrintControl& ctl) override {
    QImage img(794, 1123, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    PrintJob* j = ctl.Job();
    const double k = img.width() / j->pagePixels.width();
    p.translate(j->printable.left() * k, j->printable.top() * k);
    p.scale(k, k);
    return ctl.DrawPage(p, 0);
  }
  void Message(const QString&, const QString&, Icon) override {}
  bool AskYesNo(const QString&, const QString&) override { return false; }
  bool ChooseExportFile(const QStringList&, QString&, int&) override { return false; }
  bool AskTableName(const QString&, QString&) override { return false; }
};

double plainLoop(const QString& pdf, const MemoryPrintGrid& g, int pages) {
  QElapsedTimer t;
  t.start();
  QPrinter pr(QPrinter::HighResolution);
  pr.setOutputFormat(QPrinter::PdfFormat);
  pr.setOutputFileName(pdf);
  pr.setFullPage(true);
  pr.setPageSize(QPageSize(QPageSize::A4));
  QPainter p(&pr);
  QFont f(QStringLiteral("宋体"));
  f.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC")});
  f.setPixelSize(static_cast<int>(9 * pr.resolution() / 72.0));
  p.setFont(f);
  const double cw = 16 * pr.resolution() / 25.4, rh = 6 * pr.resolution() / 25.4;
  int row = g.FixedRows();
  for (int page = 0; page < pages; ++page) {
    if (page > 0) pr.newPage();
    for (int i = 0; i < kRowsPerPage && row < g.Rows(); ++i, ++row) {
      for (int c = 0; c < kCols; ++c) {
        p.drawText(QRectF(c * cw + 100, i * rh + 400, cw, rh), Qt::AlignLeft | Qt::AlignVCenter,
                   g.TextMatrix(row, c));
      }
    }
  }
  p.end();
  return t.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  qputenv("GL_DATA_DIR", dir.path().toUtf8());

  const long before = rssKb("VmRSS:");
  MemoryPrintGrid g(kCols, 1, 907, 340);  // 16 mm columns, 6 mm rows
  QStringList head;
  for (int c = 0; c < kCols; ++c) head << QStringLiteral("栏目%1").arg(c + 1);
  g.AddRow(head);
  for (int r = 1; r <= kRows; ++r) {
    QStringList row;
    row << QStringLiteral("%1").arg(r);
    for (int c = 1; c < kCols; ++c)
      row << QStringLiteral("%1.%2").arg(r * 7 % 100000).arg(c, 2, 10, QChar('0'));
    g.AddRow(row);
  }
  const long withRows = rssKb("VmRSS:");

  TablePrintControl ctl;
  TimingUi ui;
  ctl.SetUi(&ui);
  ctl.SetPdfOutput(dir.filePath("control.pdf"));
  ctl.SetbrtpUseSetupDialog(false);
  ctl.SetlngrtpBodyRows(kRowsPerPage);
  ctl.SetobjrtpBodyGrid(&g);

  QElapsedTimer t;
  t.start();
  const int previewCode = ctl.rtpPrintPreview();
  const double previewSec = t.elapsed() / 1000.0;
  const int pages = ctl.Job() ? ctl.Job()->PageCount() : 0;
  ctl.ClosePreview();

  t.restart();
  const int printCode = ctl.rtpPrinting();
  const double controlSec = t.elapsed() / 1000.0;
  const long peak = rssKb("VmHWM:");
  const double plainSec = plainLoop(dir.filePath("plain.pdf"), g, pages);

  std::printf("rows %d, columns %d, pages %d\n", kRows, kCols, pages);
  std::printf("preview first page: %.3f s (code %d, target < 1 s)\n", previewSec, previewCode);
  std::printf("control to PDF:     %.3f s (code %d)\n", controlSec, printCode);
  std::printf("plain QPainter:     %.3f s\n", plainSec);
  std::printf("ratio control/plain: %.2f (target <= 2)\n", plainSec > 0 ? controlSec / plainSec : 0.0);
  // One line a script can read: name, value, unit, baseline, ratio.
  std::printf("print_control_pdf %.1f ms %.1f %.2f\n", controlSec * 1000, plainSec * 1000,
              plainSec > 0 ? controlSec / plainSec : 0.0);
  std::printf("memory: before rows %ld kB, with rows %ld kB, peak %ld kB (job adds %ld kB)\n", before,
              withRows, peak, peak - withRows);
  return printCode == 0 && previewCode == 0 ? 0 : 1;
}
