// Template parsing and drawing; see ReportTemplate.h and templates/README.md.
#include "printctl/ReportTemplate.h"

#include <QAtomicInt>
#include <QFontMetricsF>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <memory>

#include "printctl/TextRuns.h"

namespace {

// Splits a line into words; a double-quoted word may hold blanks and "" for a quote.
QStringList tokens(const QString& line) {
  QStringList out;
  int i = 0;
  const int n = line.size();
  while (i < n) {
    while (i < n && line[i].isSpace()) ++i;
    if (i >= n) break;
    QString w;
    if (line[i] == '"') {
      ++i;
      while (i < n) {
        if (line[i] == '"') {
          if (i + 1 < n && line[i + 1] == '"') {
            w += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        w += line[i++];
      }
      out << QStringLiteral("\x01") + w;  // marks a quoted word
    } else {
      while (i < n && !line[i].isSpace()) w += line[i++];
      out << w;
    }
  }
  return out;
}

bool number(const QString& s, double& v) {
  bool ok = false;
  if (s.endsWith('%')) {
    v = -s.chopped(1).toDouble(&ok);
    return ok;
  }
  v = s.toDouble(&ok);
  return ok;
}

double resolve(double v, double whole) { return v < 0 ? -v * whole / 100.0 : v; }

}  // namespace

int ReportTemplate::Load(const QString& path, Role role) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return kFileUnreadable;
  return Parse(QString::fromUtf8(f.readAll()), role);
}

int ReportTemplate::Parse(const QString& text, Role role) {
  items_.clear();
  heightMm_ = 0;
  group_.clear();
  rowsPerBlock_ = 0;
  const QString wanted = role == Title ? QStringLiteral("[title]")
                                       : (role == Tail ? QStringLiteral("[tail]") : QStringLiteral("[page]"));
  bool hasSections = text.contains(QStringLiteral("[title]")) || text.contains(QStringLiteral("[tail]")) ||
                     text.contains(QStringLiteral("[page]"));
  bool inSection = !hasSections;
  for (QString line : text.split('\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (line.startsWith('[')) {
      inSection = line == wanted;
      continue;
    }
    if (!inSection) continue;
    QStringList t = tokens(line);
    if (t[0] == QLatin1String("height")) {
      if (t.size() != 2 || !number(t[1], heightMm_) || heightMm_ < 0) return kSyntax;
      continue;
    }
    if (t[0] == QLatin1String("group")) {
      if (t.size() != 2) return kSyntax;
      group_ = t[1].toLower();
      continue;
    }
    if (t[0] == QLatin1String("rows")) {
      double n = 0;
      if (t.size() != 4 || !number(t[1], rowsTop_) || !number(t[2], rowHeight_) || !number(t[3], n) ||
          n < 1 || rowHeight_ <= 0) {
        return kSyntax;
      }
      rowsPerBlock_ = static_cast<int>(n);
      continue;
    }
    Item it;
    if (t[0] == QLatin1String("col")) {
      // A column of the row area: x and width, the rest as a text item.
      if (t.size() < 4 || !t.last().startsWith('\x01') || !number(t[1], it.x) || !number(t[2], it.w)) {
        return kSyntax;
      }
      it.perRow = true;
      QStringList rest = t.mid(3);
      rest.prepend(QStringLiteral("0"));
      rest.prepend(QStringLiteral("0"));
      rest.prepend(QStringLiteral("0"));
      rest.prepend(QStringLiteral("0"));
      rest.prepend(QStringLiteral("text"));
      t.clear();
      t = rest;
    }
    if (t[0] == QLatin1String("line")) {
      it.isLine = true;
      if (t.size() < 5 || !number(t[1], it.x) || !number(t[2], it.y) || !number(t[3], it.x2) ||
          !number(t[4], it.y2)) {
        return kSyntax;
      }
      for (int i = 5; i < t.size(); ++i) {
        if (t[i] == QLatin1String("fixed")) it.fixed = true;
      }
      items_.push_back(it);
      continue;
    }
    if (t[0] != QLatin1String("text") || t.size() < 6 || !t.last().startsWith('\x01')) return kSyntax;
    if (!it.perRow &&
        (!number(t[1], it.x) || !number(t[2], it.y) || !number(t[3], it.w) || !number(t[4], it.h))) {
      return kSyntax;
    }
    for (int i = 5; i < t.size() - 1; ++i) {
      const QString& o = t[i];
      if (o == QLatin1String("bold")) {
        it.bold = true;
      } else if (o == QLatin1String("fixed")) {
        it.fixed = true;
      } else if (o.startsWith(QLatin1String("size="))) {
        if (!number(o.mid(5), it.size) || it.size <= 0) return kSyntax;
      } else if (o == QLatin1String("align=left")) {
        it.align = 0;
      } else if (o == QLatin1String("align=center")) {
        it.align = 1;
      } else if (o == QLatin1String("align=right")) {
        it.align = 2;
      } else {
        return kSyntax;
      }
    }
    it.text = t.last().mid(1);
    it.parts = cut(it.text);
    items_.push_back(it);
  }
  return kOk;
}

int ReportTemplate::LoadFields(const QString& dbPath, const QString& table) {
  if (dbPath.isEmpty() || table.isEmpty()) return kOk;
  static const QRegularExpression ident(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!ident.match(table).hasMatch() || !QFileInfo::exists(dbPath)) return kWorkTableUnreadable;
  static QAtomicInt serial;
  const QString conn = QStringLiteral("tabprint_work_%1").arg(serial.fetchAndAddRelaxed(1));
  int result = kOk;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
    db.setDatabaseName(dbPath);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QSqlQuery q(db);
    if (!db.open() || !q.exec(QStringLiteral("SELECT * FROM \"%1\" LIMIT 1").arg(table))) {
      result = kWorkTableUnreadable;
    } else if (q.next()) {
      const QSqlRecord r = q.record();
      for (int i = 0; i < r.count(); ++i) fields_.insert(r.fieldName(i).toLower(), r.value(i).toString());
    }
  }
  QSqlDatabase::removeDatabase(conn);
  return result;
}

int ReportTemplate::LoadRows(const QString& dbPath, const QString& table, std::vector<Row>& rows) const {
  static const QRegularExpression ident(QStringLiteral("^[A-Za-z0-9_]+$"));
  if (!ident.match(table).hasMatch() || !QFileInfo::exists(dbPath)) return kWorkTableUnreadable;
  static QAtomicInt serial;
  const QString conn = QStringLiteral("tabprint_rows_%1").arg(serial.fetchAndAddRelaxed(1));
  int result = kOk;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn);
    db.setDatabaseName(dbPath);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!db.open() || !q.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table))) {
      result = kWorkTableUnreadable;
    } else {
      // Column names once: a voucher table holds thousands of rows.
      const QSqlRecord r = q.record();
      QStringList names;
      for (int i = 0; i < r.count(); ++i) names << r.fieldName(i).toLower();
      while (q.next()) {
        Row row;
        row.reserve(names.size());
        for (int i = 0; i < names.size(); ++i) row.insert(names[i], q.value(i).toString());
        rows.push_back(std::move(row));
      }
    }
  }
  QSqlDatabase::removeDatabase(conn);
  return result;
}

int ReportTemplate::HeightPixels(double dpiY) const {
  return static_cast<int>(heightMm_ * dpiY / 25.4 + 0.5);
}

QString ReportTemplate::Expand(const QString& text, int hpage, int page, int hpages) const {
  return expand(text, fields_, hpage, page, hpages);
}

QString ReportTemplate::expand(const QString& text, const QHash<QString, QString>& fields, int hpage,
                               int page, int hpages) const {
  return fill(cut(text), fields, hpage, page, hpages);
}

QStringList ReportTemplate::cut(const QString& text) {
  static const QRegularExpression slot(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
  QStringList parts;
  int last = 0;
  auto it = slot.globalMatch(text);
  while (it.hasNext()) {
    const auto m = it.next();
    parts << text.mid(last, m.capturedStart() - last) << m.captured(1).toLower();
    last = m.capturedEnd();
  }
  parts << text.mid(last);
  return parts;
}

QString ReportTemplate::fill(const QStringList& parts, const QHash<QString, QString>& fields, int hpage,
                             int page, int hpages) {
  if (parts.size() == 1) return parts[0];
  QString out = parts[0];
  for (qsizetype i = 1; i + 1 < parts.size(); i += 2) {
    const QString& name = parts[i];
    if (name == QLatin1String("page")) {
      out += QString::number(page);
    } else if (name == QLatin1String("hpage")) {
      out += QString::number(hpage);
    } else if (name == QLatin1String("sheet")) {
      // A page printed on several sheets across says which sheet each is,
      // so that they can be laid side by side.
      if (hpages > 1) out += QStringLiteral("之%1（共%2张）").arg(hpage).arg(hpages);
    } else {
      out += fields.value(name);
    }
    out += parts[i + 1];
  }
  return out;
}

void ReportTemplate::Draw(QPainter& p, const QRectF& area, double dpiX, double dpiY, int hpage, int page,
                          int fontRatio, bool withFixed, const QFont& baseFont, int hpages) const {
  drawItems(p, area, dpiX, dpiY, fields_, hpage, page, fontRatio, withFixed, baseFont, nullptr, hpages);
}

void ReportTemplate::DrawBlock(QPainter& p, const QRectF& area, double dpiX, double dpiY, const Row& head,
                               const std::vector<const Row*>& rows, int page, int pages, bool withFixed,
                               const QFont& baseFont) const {
  Row fields = head;
  fields.insert(QStringLiteral("pages"), QString::number(pages));
  drawItems(p, area, dpiX, dpiY, fields, 0, page, 100, withFixed, baseFont, &rows);
}

void ReportTemplate::drawItems(QPainter& p, const QRectF& area, double dpiX, double dpiY,
                               const QHash<QString, QString>& fields, int hpage, int page, int fontRatio,
                               bool withFixed, const QFont& baseFont, const std::vector<const Row*>* rows,
                               int hpages) const {
  const double widthMm = area.width() * 25.4 / dpiX;
  auto px = [&](double mm) { return mm * dpiX / 25.4; };
  auto py = [&](double mm) { return mm * dpiY / 25.4; };
  const double rule = std::max(1.0, dpiX / 300.0);
  auto boxOf = [&](const Item& it) {
    return QRectF(area.left() + px(resolve(it.x, widthMm)), area.top() + py(it.y), px(resolve(it.w, widthMm)),
                  py(it.h));
  };
  auto rowBox = [&](const Item& it, size_t r) {
    return QRectF(area.left() + px(resolve(it.x, widthMm)), area.top() + py(rowsTop_ + r * rowHeight_),
                  px(resolve(it.w, widthMm)), py(rowHeight_));
  };
  auto ruleEnds = [&](const Item& it) {
    return std::pair{QPointF(area.left() + px(resolve(it.x, widthMm)), area.top() + py(it.y)),
                     QPointF(area.left() + px(resolve(it.x2, widthMm)), area.top() + py(it.y2))};
  };
  // The section's own clip only when something may leave the section: a
  // text drawn from glyphs stays in its box (clipped to it when it does not
  // fit), so boxes and rules inside the section need none. Each clip set
  // rewrites the printed file's graphics state, and after every boxed text's
  // own clip the section's was written out again, on every page.
  bool inside = !p.hasClipping() && TextRuns::DrawsGlyphsAlone(p.paintEngine());
  for (const Item& it : items_) {
    if (!inside) break;
    if (it.fixed && !withFixed) continue;
    if (it.isLine) {
      // A rule's square caps and width reach half its width past its ends.
      const auto [a, b] = ruleEnds(it);
      inside = area.contains(QRectF(a, b).normalized().adjusted(-rule / 2, -rule / 2, rule / 2, rule / 2));
    } else if (it.perRow) {
      for (size_t r = 0; rows && r < rows->size() && inside; ++r) inside = area.contains(rowBox(it, r));
    } else {
      inside = area.contains(boxOf(it));
    }
  }
  // A page form keeps its boxes.
  const std::vector<QRectF> rooms =
      rows ? std::vector<QRectF>(items_.size())
           : centredRooms(p, area, dpiX, dpiY, fields, hpage, page, fontRatio, withFixed, baseFont, hpages);
  p.save();
  if (!inside) p.setClipRect(area);
  if (!textRuns_) textRuns_ = std::make_shared<TextRunCache>();
  TextRuns* runs = nullptr;
  int fontPixels = -1;
  bool fontBold = false;
  TextLine measured;  // a text's width, its storage kept from item to item
  for (size_t k = 0; k < items_.size(); ++k) {
    const Item& it = items_[k];
    if (it.fixed && !withFixed) continue;
    if (it.isLine) {
      p.setPen(QPen(Qt::black, rule));
      const auto [a, b] = ruleEnds(it);
      p.drawLine(a, b);
      continue;
    }
    // A form sets few distinct fonts over many items: set one only when it changes.
    const int pixels = std::max(1, static_cast<int>(it.size * fontRatio / 100.0 * dpiY / 72.0));
    if (pixels != fontPixels || it.bold != fontBold) {
      QFont f = baseFont;
      f.setBold(it.bold);
      f.setPixelSize(pixels);
      p.setFont(f);
      runs = &textRuns_->For(p.font(), p);
      fontPixels = pixels;
      fontBold = it.bold;
    }
    p.setPen(Qt::black);
    const int h = it.align == 1 ? Qt::AlignHCenter : (it.align == 2 ? Qt::AlignRight : Qt::AlignLeft);
    const int flags = h | Qt::AlignVCenter | Qt::TextSingleLine;
    auto draw = [&](const QRectF& box, const QString& text) {
      // The form keeps its boxes: a text wider than its box (a figure of a
      // billion in a voucher's amount box, a long name) prints in a font
      // small enough for it, down to half the item's size, rather than be
      // cut at the box's edge.
      if (box.width() > 0 && runs->Lay(text, measured) && measured.width > box.width()) {
        const int smaller = static_cast<int>(pixels * box.width() / measured.width);
        if (smaller >= std::max(1, pixels / 2) && smaller < pixels) {
          QFont f = p.font();
          f.setPixelSize(smaller);
          p.save();
          p.setFont(f);
          TextRuns& small = textRuns_->For(f, p);
          if (!small.DrawInBox(p, box, flags, text)) p.drawText(box, flags, text);
          p.restore();
          // The cache may have made room for the smaller font: the item's
          // own font's runs are looked up again.
          runs = &textRuns_->For(p.font(), p);
          return;
        }
      }
      if (runs->DrawInBox(p, box, flags, text)) return;
      // drawText does not keep to its box: the section's clip, if it was
      // left out, for this text alone.
      if (inside) {
        p.save();
        p.setClipRect(area);
      }
      p.drawText(box, flags, text);
      if (inside) p.restore();
    };
    if (it.perRow) {
      if (!rows) continue;
      for (size_t r = 0; r < rows->size(); ++r) draw(rowBox(it, r), fill(it.parts, *(*rows)[r], hpage, page, 1));
      continue;
    }
    draw(rooms[k].isNull() ? boxOf(it) : rooms[k], fill(it.parts, fields, hpage, page, hpages));
  }
  p.restore();
}

std::vector<QRectF> ReportTemplate::centredRooms(QPainter& p, const QRectF& area, double dpiX, double dpiY,
                                                 const QHash<QString, QString>& fields, int hpage, int page,
                                                 int fontRatio, bool withFixed, const QFont& baseFont,
                                                 int hpages) const {
  // A line's centred text (a title's period or count) between a text at its
  // left and one at its right: their boxes overlap, and a right text longer
  // than its share (a unit of a long name) ran over the centre's, which a
  // centre too long for its own box shrank into. The centre takes the room
  // its neighbours leave: its own box where it fits there clear of them,
  // else as much of the line as they leave it, about its box's middle.
  std::vector<QRectF> rooms(items_.size());
  const double widthMm = area.width() * 25.4 / dpiX;
  const double gap = dpiX / 25.4;  // a millimetre
  const auto shown = [&](const Item& it) { return !it.isLine && !it.perRow && (withFixed || !it.fixed); };
  const auto boxOf = [&](const Item& it) {
    return QRectF(area.left() + resolve(it.x, widthMm) * dpiX / 25.4, area.top() + it.y * dpiY / 25.4,
                  resolve(it.w, widthMm) * dpiX / 25.4, it.h * dpiY / 25.4);
  };
  // A text's width as it is drawn, measured only where a centred text has
  // a neighbour on its line (the title's name has none).
  if (!textRuns_) textRuns_ = std::make_shared<TextRunCache>();
  TextLine laid;
  const auto widthOf = [&](const Item& it, const QString& text) {
    QFont f = baseFont;
    f.setBold(it.bold);
    f.setPixelSize(std::max(1, static_cast<int>(it.size * fontRatio / 100.0 * dpiY / 72.0)));
    return textRuns_->For(f, p).Lay(text, laid) ? laid.width : QFontMetricsF(f, p.device()).horizontalAdvance(text);
  };
  for (size_t k = 0; k < items_.size(); ++k) {
    const Item& c = items_[k];
    if (!shown(c) || c.align != 1) continue;
    const QRectF box = boxOf(c);
    std::vector<size_t> line;
    for (size_t j = 0; j < items_.size(); ++j) {
      const Item& n = items_[j];
      if (j == k || !shown(n) || n.align == 1) continue;
      const QRectF nb = boxOf(n);
      if (nb.bottom() > box.top() && nb.top() < box.bottom()) line.push_back(j);
    }
    if (line.empty()) continue;
    const QString text = fill(c.parts, fields, hpage, page, hpages);
    if (text.isEmpty()) continue;
    const double width = widthOf(c, text);
    const double middle = box.center().x();
    double leftEnd = area.left(), rightEnd = area.right();
    for (const size_t j : line) {
      const Item& n = items_[j];
      const QString other = fill(n.parts, fields, hpage, page, hpages);
      if (other.isEmpty()) continue;
      // As drawn: at its side of its box, at most the box's width.
      const QRectF nb = boxOf(n);
      const double w = std::min(widthOf(n, other), nb.width());
      const double left = n.align == 2 ? nb.right() - w : nb.left();
      if (left + w / 2 < middle)
        leftEnd = std::max(leftEnd, left + w + gap);
      else
        rightEnd = std::min(rightEnd, left - gap);
    }
    const bool clear = width <= box.width() && middle - width / 2 >= leftEnd && middle + width / 2 <= rightEnd;
    if (clear || rightEnd <= leftEnd) continue;
    const double half = std::min(middle - leftEnd, rightEnd - middle);
    if (half > 0 && width <= 2 * half)
      rooms[k] = QRectF(middle - half, box.top(), 2 * half, box.height());
    else
      rooms[k] = QRectF(leftEnd, box.top(), rightEnd - leftEnd, box.height());
  }
  return rooms;
}
