// Title and tail templates of printed reports, in our own small text format
// (see templates/README.md): text items with position, font and alignment
// whose texts name fields of a work table and page numbers, and rules.
#pragma once

#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class TextRunCache;

class ReportTemplate {
 public:
  // Page: a whole-page form (vouchers and the like) drawn once per block of
  // work-table rows.
  enum Role { Title, Tail, Page };
  // Error numbers; the job reports minus the number.
  enum Error { kOk = 0, kFileUnreadable = 101, kSyntax = 102, kWorkTableUnreadable = 103 };

  struct Item {
    bool isLine = false;
    double x = 0, y = 0, w = 0, h = 0;  // mm; x/w negative = per cent of the width (-50 = 50%)
    double x2 = 0, y2 = 0;              // rule end, mm
    double size = 10.5;                 // points
    bool bold = false;
    bool fixed = false;   // part of the form: left out on pre-printed paper
    bool perRow = false;  // a column of the row area of a page form
    int align = 0;        // 0 left, 1 centre, 2 right
    QString text;
    // The text cut at its slots once, so that a page fills them without
    // reading the text again: literal and slot name (lower case) by turns,
    // starting with a literal.
    QStringList parts;
  };

  // Reads the section of `role` ([title] / [tail]; a file without sections
  // serves both). Answers an Error.
  int Load(const QString& path, Role role);
  int Parse(const QString& text, Role role);
  // Fills the field slots from the first row of `table` in the SQLite file
  // `dbPath` (both may be empty: no fields). Answers an Error.
  int LoadFields(const QString& dbPath, const QString& table);
  void SetField(const QString& name, const QString& value) { fields_.insert(name.toLower(), value); }

  double HeightMm() const { return heightMm_; }
  int HeightPixels(double dpiY) const;
  // Draws the section into `area` (printer pixels); dpi converts millimetres.
  // fontRatio scales the fonts (per cent); withFixed false leaves out fixed items.
  // hpages: the sheets across a page, for the {sheet} slot.
  void Draw(QPainter& p, const QRectF& area, double dpiX, double dpiY, int hpage, int page, int fontRatio,
            bool withFixed, const QFont& baseFont, int hpages = 1) const;
  QString Expand(const QString& text, int hpage, int page, int hpages = 1) const;

  // ---- page forms
  using Row = QHash<QString, QString>;  // lower-case column name -> text
  // Reads every row of `table` in stored order. Answers an Error.
  int LoadRows(const QString& dbPath, const QString& table, std::vector<Row>& rows) const;
  const QString& GroupColumn() const { return group_; }
  int RowsPerBlock() const { return rowsPerBlock_; }
  // Draws one block: the form's texts from `head` (plus {page} and {pages}),
  // and `rows` in the row area.
  void DrawBlock(QPainter& p, const QRectF& area, double dpiX, double dpiY, const Row& head,
                 const std::vector<const Row*>& rows, int page, int pages, bool withFixed,
                 const QFont& baseFont) const;
  const std::vector<Item>& Items() const { return items_; }

 private:
  void drawItems(QPainter& p, const QRectF& area, double dpiX, double dpiY,
                 const QHash<QString, QString>& fields, int hpage, int page, int fontRatio, bool withFixed,
                 const QFont& baseFont, const std::vector<const Row*>* rows, int hpages = 1) const;
  // The box each centred text of a title or tail line prints in where its
  // own would run it into its neighbours' texts (null: its own box).
  std::vector<QRectF> centredRooms(QPainter& p, const QRectF& area, double dpiX, double dpiY,
                                   const QHash<QString, QString>& fields, int hpage, int page, int fontRatio,
                                   bool withFixed, const QFont& baseFont, int hpages) const;
  QString expand(const QString& text, const QHash<QString, QString>& fields, int hpage, int page,
                 int hpages = 1) const;
  static QStringList cut(const QString& text);
  static QString fill(const QStringList& parts, const QHash<QString, QString>& fields, int hpage, int page,
                      int hpages);

  double heightMm_ = 0;
  QString group_;
  double rowsTop_ = 0, rowHeight_ = 0;
  int rowsPerBlock_ = 0;
  std::vector<Item> items_;
  QHash<QString, QString> fields_;
  // The items' texts as drawn, from page to page.
  mutable std::shared_ptr<TextRunCache> textRuns_;
};
