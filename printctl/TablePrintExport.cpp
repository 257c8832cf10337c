// Data output of the table print control: the column protocol of
// rtpPrintToFile and the run that writes the grid's visible rows to a file.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"
#include "printctl/IPrintUi.h"
#include "printctl/TableExporter.h"
#include "printctl/TablePrintControl.h"

int TablePrintControl::rtpPrintToFile(int nIndex, const QString& name, int type, int size) {
  if (nIndex != -2) return export_.Declare(nIndex, name, type, size);
  if (export_.Count() == 0) return RtpCode::kExportNotDeclared;
  const int code = RunExport();
  export_.Clear();
  abortFlag_ = false;
  return code;
}

int TablePrintControl::RunExport() {
  if (!grid_) return RtpCode::kExportNoGrid;
  IPrintGrid& g = *grid_;
  const int N = export_.Count();
  std::vector<int> visible;
  for (int c = 0; c < g.Cols(); ++c) {
    if (g.ColWidth(c) != 0) visible.push_back(c);
  }
  if (static_cast<int>(visible.size()) < N) return RtpCode::kExportTooManyColumns;
  const int fixed = g.FixedRows();
  std::vector<int> rows;
  for (int r = fixed; r < g.Rows(); ++r) {
    if (g.RowHeight(r) > 0) rows.push_back(r);
  }
  if (g.Rows() - fixed <= 0) return RtpCode::kNoDataRows;

  // Caption source, as the header of a print job is chosen. A field is named
  // by all of its heading: the texts of the heading rows from the top, a
  // merged text repeated down the rows taken once, so that "账期内" over
  // "金额" names "账期内金额" and the slots' amounts keep apart.
  const bool useHeader = header_ && !g.IsExtendedGrid() && (printType_ <= 1 || printType_ >= 5);
  auto caption = [&](int col) -> QString {
    QStringList parts;
    const auto add = [&parts](const QString& text) {
      const QString t = text.trimmed();
      if (!t.isEmpty() && (parts.isEmpty() || parts.last() != t)) parts << t;
    };
    if (useHeader) {
      for (int grp = 0; grp < header_->GroupCount(); ++grp) {
        int first = -1, last = -1;
        header_->GroupRange(grp, first, last);
        if (first >= 0 && last >= 0 && first <= col && col <= last) add(header_->GroupText(grp));
      }
      add(header_->ColText(col));
    } else {
      for (int r = 0; r < fixed; ++r) add(g.TextMatrix(r, col));
      if (fixed == 0 && g.IsExtendedGrid()) add(g.TextMatrix(0, col));
    }
    return parts.join(QString());
  };
  auto& cols = export_.Columns();
  QStringList names;
  for (int i = 0; i < N; ++i) {
    ExportColumn& c = cols[i];
    if (c.gridCol < 0) c.gridCol = visible[i];
    if (c.position < 0) c.position = i;
    if (c.name.isEmpty()) {
      QString n = ExportColumnTable::MakeFieldName(caption(c.gridCol));
      if (n.isEmpty()) n = QStringLiteral("Field%1").arg(c.position);
      // Names still alike get a number; a database table takes them without
      // regard to case.
      QString unique = n;
      for (int k = 2; names.contains(unique, Qt::CaseInsensitive); ++k) unique = n + QString::number(k);
      c.name = unique;
    }
    names << c.name;
  }

  IPrintUi* ui = Ui();
  const QString caption32812 = QStringLiteral("输出到文件");
  auto finish = [&](bool ok) {
    if (ui) {
      ui->Message(caption32812,
                  caption32812 + (ok ? QStringLiteral("顺利完成。") : QStringLiteral("没有完成。")),
                  ok ? IPrintUi::Information : IPrintUi::Warning);
    }
    return ok ? 0 : RtpCode::kExportFailed;
  };
  // The book's name proposed (the print's job name).
  QString path = queueName_;
  int format = -1;
  const auto& formats = TableExporter::Formats();
  if (!ui || !ui->ChooseExportFile(TableExporter::DialogFilters(), path, format) || format < 0 ||
      format >= static_cast<int>(formats.size())) {
    finish(false);
    return RtpCode::kUserStopped;
  }
  const ExportFormat& f = formats[format];
  const QString chosen = path;
  path = TableExporter::WithExtension(path, f);
  if (f.kind == ExportFormat::Sheet && QFileInfo::exists(path) &&
      !ui->AskYesNo(caption32812, QStringLiteral("文件已经存在，是否覆盖？"))) {
    finish(false);
    return RtpCode::kUserStopped;
  }
  // The save dialog confirmed the name the user typed, not the one the
  // extension made: a file of that name is kept, and the output goes to a
  // new name beside it.
  QString keptTarget;
  if (f.kind != ExportFormat::Sheet && f.oneTablePerFile && path != chosen && QFileInfo::exists(path)) {
    keptTarget = path;
    path = TableExporter::FreeNameBeside(path);
  }
  QString table, generated = TableExporter::GeneratedTableName();
  if (!f.oneTablePerFile) {
    if (!ui->AskTableName(generated, table)) {
      finish(false);
      return RtpCode::kUserStopped;
    }
    table = table.left(19);
    if (table.trimmed().isEmpty()) table = generated;
  }
  ExportData data;
  data.names = names;
  for (int i = 0; i < N; ++i) data.types.push_back(cols[i].type);
  data.rowCount = static_cast<int>(rows.size());
  int shown = -1;
  data.row = [&](int i) {
    // The progress dialog moves in thousandths, so a large grid does not
    // redraw it on every row.
    const int position = data.rowCount > 0 ? static_cast<int>(qint64(i) * 1000 / data.rowCount) : 0;
    if (ui && position != shown) ui->ExportProgress(shown = position);
    QVariantList out;
    for (int c = 0; c < N; ++c) out << export_.Value(g.TextMatrix(rows[i], cols[c].gridCol), cols[c].type);
    return out;
  };
  data.stop = [] {
    QCoreApplication::processEvents();
    return TablePrintControl::AbortFlag();
  };
  // A stop pressed during an earlier print job must not end this export
  // before its first row.
  abortFlag_ = false;
  QString error, used;
  const bool ok = TableExporter::Write(f.kind, path, data, &error, table, generated, &used);
  if (ui) ui->ProgressEnd();
  if (!ok && !abortFlag_) {
    // One message with the reason, in place of the writer's text and a second box.
    ui->Message(caption32812, TableExporter::WriteFailure(path, error), IPrintUi::Critical);
    return RtpCode::kExportFailed;
  }
  if (ok && !keptTarget.isEmpty()) {
    const QFileInfo written(path);
    ui->Message(caption32812,
                QStringLiteral("文件(%1)存在，输出将放置在(%2%3)文件中。")
                    .arg(QDir::toNativeSeparators(keptTarget),
                         QDir::toNativeSeparators(written.absolutePath() + QLatin1Char('/')), written.fileName()),
                IPrintUi::Information);
  }
  if (ok && !f.oneTablePerFile && used != table && ui) {
    ui->Message(caption32812, QStringLiteral("表[%1]已经存在。\n输出到[%2]表。").arg(table, used),
                IPrintUi::Information);
  }
  return finish(ok);
}
