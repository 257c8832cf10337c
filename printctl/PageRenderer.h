// Draws one laid-out page of a job: title, header, body and tail, in printer
// pixels with the origin at the printable rectangle's top left. Printing and
// the preview call the same code; the preview scales the painter.
#pragma once

#include <QFont>
#include <QString>

class QPainter;
struct PrintJob;

namespace PageRenderer {
// Draws page `page` (0-based) of the job's layout; answers 0 or a result code.
int DrawPage(QPainter& p, PrintJob& job, int page);
// The caption with its "@" prefix removed; empty when it must not print
// (overlay printing prints only prefixed captions).
QString Caption(const QString& text, bool overlay);
// Qt alignment of a grid alignment code (extended grids code differently).
int Alignment(int code, bool extendedGrid);
// A device font of `src`'s point size at dpiY, with the CJK fall-back families.
QFont JobFont(const QFont& src, double dpiY, bool bold);
}  // namespace PageRenderer
