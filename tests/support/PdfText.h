// Reading back what a print wrote into a PDF file: its pages as text
// (through pdftotext) and its page count.
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testpdf {

// The text of each page of a PDF file; empty when the file or the tool is
// missing.
inline QStringList PdfPageTexts(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  // The fonts map some characters to their radical forms; the compatibility
  // form folds those back to the characters the program wrote.
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput())
                          .normalized(QString::NormalizationForm_KC)
                          .split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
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
