// Voucher paper: the four paper kinds (pre-printed or plain, amount or
// quantity/foreign format), their stored rows, the pre-printed paper family,
// the title template a kind prints with and the questions asked before
// changed margins or sizes are stored. Lengths in 0.1 mm.
//
// The plain kinds live in the account set's PrintEx rows "GLPzJe" and
// "GLPzSlWb" (system "GL"), in the one layout the book printing uses too:
//   paper size number      cPaperSize (text)
//   orientation            iOrient (1 portrait, 0 landscape)
//   margins and spacing    cResPathtail ("left,top,right,bottom,spacing")
//   template base name     cResPathHead (the lines per sheet and ".rep" follow)
//   self-defined size      iSelfSize (width), iPageHeight (height)
//   page set-up preset     iLeftMargin, iTopMargin, iRightMargin, iBottomMargin
// The pre-printed kinds live in GL_mybooktype rows 16 and 17 (ifield_id 0):
// cfield_name "paper,-1|0", ctable_down margins, ifieldwidth spacing,
// itable_left/itable_top self-defined size, ctable_up template name.
#pragma once

#include <QString>
#include <optional>

class DbConnection;

namespace VoucherPaper {

enum Kind { FitAmount = 0, FitQuantity = 1, PlainAmount = 2, PlainQuantity = 3 };

Kind KindOf(bool fitPrint, bool quantity);
inline bool IsFit(Kind k) { return k == FitAmount || k == FitQuantity; }
// The plain kind of the same format.
inline Kind PlainOf(Kind k) { return k == FitAmount ? PlainAmount : k == FitQuantity ? PlainQuantity : k; }

// Margins of a plain voucher paper with none stored, 0.1 mm.
inline constexpr int kDefaultMargin = 100;

struct Paper {
  int paper = 9;  // paper size number; 256 self-defined
  bool portrait = true;
  int left = 0, top = 0, right = 0, bottom = 0;
  int spacing = 0;          // between vouchers on one sheet
  bool selfStored = false;  // both parts of the self-defined size are stored
  int selfWidth = 0, selfHeight = 0;
  QString templateName;  // ctable_up / cResPathHead
};

// The stored paper of a kind; nullopt when its row is missing.
std::optional<Paper> Read(DbConnection& conn, Kind kind);

// Title template file of a kind: a pre-printed kind prints with
// repDir + template + ".rep", a plain kind with repDir + template + lines +
// ".rep". A pre-printed kind without its row falls back to the plain kind,
// and *fitOff is set (the voucher then prints as on plain paper).
QString TitleTemplate(DbConnection& conn, Kind kind, const QString& repDir, int lines, bool* fitOff);

// The question before storing changed margins or spacing; empty when
// nothing changed.
QString MarginQuestion(const Paper& was, const Paper& now);
// The question before storing a changed self-defined size; empty when the
// stored size is complete and unchanged.
QString SizeQuestion(const Paper& was, int width, int height);

// Stores paper and orientation, and the margins and spacing (withMargins)
// and the self-defined size (withSize) of `now` in one transaction. Nothing
// is stored when the kind's row is missing (false). Throws DbError.
bool Store(DbConnection& conn, Kind kind, const Paper& now, bool withMargins, bool withSize);

}  // namespace VoucherPaper
