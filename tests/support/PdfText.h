// Reading back what a print wrote into a PDF file: its pages as text
// (through pdftotext), its page count and its title (pdfinfo).
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace testpdf {

// The text of each page of a PDF file; empty when the file or the tool is
// missing. A radical in it (⽉ for 月: the file's character maps were not
// mended) fails the test.
inline QStringList PdfPageTexts(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  const QString text = QString::fromUtf8(p.readAllStandardOutput());
  for (QChar c : text)
    if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) {
      ADD_FAILURE() << "a radical (U+" << std::hex << int(c.unicode()) << ") in the text of " << file.toStdString();
      break;
    }
  // The compatibility form folds full-width signs (a colon) to the ones the
  // tests write.
  QStringList pages = text.normalized(QString::NormalizationForm_KC).split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

// The pages of a print as two prints of one book are compared: each
// line with its runs of blanks made one, blank lines left out, today's
// date (the print date) as "<今天>", the pages apart by a line "----".
inline QString ComparablePages(const QStringList& pages) {
  const QDate today = QDate::currentDate();
  QStringList out;
  for (QString page : pages) {
    for (const char* form : {"yyyy.MM.dd", "yyyy-MM-dd", "yyyy/MM/dd"})
      page.replace(today.toString(QString::fromLatin1(form)), QStringLiteral("<今天>"));
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n')))
      if (!line.trimmed().isEmpty()) lines << line.simplified();
    out << lines.join(QLatin1Char('\n'));
  }
  return out.join(QStringLiteral("\n----\n"));
}

// The size of each page of a PDF file in whole points, "w x h".
inline QStringList PdfPageSizes(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"),
          {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99999"), file});
  if (!p.waitForFinished(30000)) return {};
  QStringList out;
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
    const qsizetype at = line.indexOf(QStringLiteral(" size:"));
    if (!line.startsWith(QStringLiteral("Page")) || at < 0) continue;
    const QStringList parts = line.mid(at + 6).simplified().split(QLatin1Char(' '));
    if (parts.size() >= 3)
      out << QStringLiteral("%1 x %2").arg(qRound(parts[0].toDouble())).arg(qRound(parts[2].toDouble()));
  }
  return out;
}

// How many sheets across a printed page says it is one of ("之2（共3张）"
// beside its page number): 1 when it says none.
inline int SheetsAcross(const QString& page) {
  static const QRegularExpression sheet(QStringLiteral("之\\s*\\d+\\s*[(（]\\s*共\\s*(\\d+)\\s*张"));
  const QRegularExpressionMatch m = sheet.match(page);
  return m.hasMatch() ? m.captured(1).toInt() : 1;
}

// The number of each page's "第N页", 0 where a page says none.
inline QList<int> PageNumbers(const QStringList& pages) {
  static const QRegularExpression number(QStringLiteral("第\\s*(\\d+)\\s*页"));
  QList<int> out;
  for (const QString& page : pages) {
    const QRegularExpressionMatch m = number.match(page);
    out << (m.hasMatch() ? m.captured(1).toInt() : 0);
  }
  return out;
}

// What keeps a print from showing each page whole on one sheet: "page N:
// sheet k of m" for a page printed on sheets across, "page N: no TEXT" for
// a text the page lacks. Empty when every page holds every text on one
// sheet.
inline QStringList SheetFaults(const QStringList& pages, const QStringList& texts) {
  QStringList out;
  for (int p = 0; p < pages.size(); ++p) {
    if (const int sheets = SheetsAcross(pages[p]); sheets != 1)
      out << QStringLiteral("page %1: one of %2 sheets").arg(p + 1).arg(sheets);
    for (const QString& text : texts)
      if (!pages[p].contains(text.normalized(QString::NormalizationForm_KC)))
        out << QStringLiteral("page %1: no %2").arg(p + 1).arg(text);
  }
  return out;
}

// The pages of a PDF file as PNG files beside it (name-1.png, …), for a
// person to look at.
inline void Picture(const QString& pdf) {
  QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                 QStringLiteral("60"), pdf, pdf.chopped(4)});
}

// The document title a PDF file carries (pdfinfo's "Title:"); empty when
// the file or the tool is missing.
inline QString PdfTitle(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdfinfo"), {file});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("Title:"))) return line.mid(6).trimmed();
  return {};
}

inline bool HavePdfToText() { return QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-v")}) >= 0; }

// Where a test leaves files for a person to look at.
inline QString ArtifactFolder(const QString& sub) {
  const QString dir = qEnvironmentVariable("GL_ARTIFACTS", QDir::tempPath()) + QLatin1Char('/') + sub;
  QDir(dir).removeRecursively();
  QDir().mkpath(dir);
  return dir;
}

}  // namespace testpdf
