// The text of a printed PDF file (search, copy) as it was printed. The
// Chinese fonts draw a radical and its ideograph (⽉ and 月, ⽅ and 方) with
// one glyph, and the PDF writer maps each glyph back to the lowest
// character that has it, a radical: a book's file read "⽉份", "⽅向",
// "第1⻚". The file's character maps are mended to the ideographs.
#pragma once

#include <QString>

namespace PdfTextLayer {

// Rewrites the character maps of the PDF file at `path` in place: every
// radical a map gives becomes the ideograph the fonts draw with the same
// glyph. The file keeps its length and layout (a map's codes are as long
// as before). False with `error` set when the file cannot be opened or
// written; a file without such maps is left as it was.
bool Mend(const QString& path, QString* error);
// Mend on a file just printed: a failure leaves the print as it is (its
// pages are whole, only its text reads radicals) and is logged.
void MendPrinted(const QString& path);

// The ideograph drawn with the radical `c`'s glyph, or `c` itself.
char16_t Ideograph(char16_t c);

}  // namespace PdfTextLayer
