// The one frame of the auxiliary detail-ledger windows (department,
// project, individual books): the toolbar from a line of captions, the
// title, the strip the book fills with its pickers, the report grid over
// the book's rows, the message line with 停止处理, and the commands that do
// not depend on the book: a run into the grid (responsive, stoppable; no
// second run and no close while one runs), the column layout with the
// user's widths per book format, the voucher drill of a line row, print,
// preview, page setup, data output, digest options, 转换 of the account
// names, the right-click menu, help and exit. The frame holds the function
// id the launcher took and gives it back when it goes, and knows the open
// windows by name. A book describes its keys, its layout rule, its pickers
// and what it runs.
#pragma once

#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

#include "bookframe/mdlBmXmPrint.h"
#include "books/DigestTails.h"
#include "books/ui/KeyedBookModel.h"
#include "books/ui/KeyedBookWindow.h"

class IPrintUi;
class LedgerEnv;
class QAction;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolBar;
class TablePrintControl;

namespace books {

class FrozenColumns;

// The rows of a detail-ledger window; its cell style carries the digest
// tails the lines are shown with.
class KeyedDetailRows : public KeyedBookModel {
 public:
  using KeyedBookModel::KeyedBookModel;
  // Digests of the lines carry these tails (none: plain digests); the rows
  // shown are drawn again.
  virtual void SetDigestTails(std::shared_ptr<const DigestTails> tails) = 0;
  virtual const DigestTails* Tails() const = 0;
};

// The rows in a book's cell style (a struct whose `base` is a BookStyle).
template <class CellStyle>
class KeyedDetailModel : public KeyedDetailRows {
 public:
  using CellRule = std::function<QString(const BookRow& row, int col, const CellStyle& style)>;
  KeyedDetailModel(CellStyle style, int columns, CellRule cell, QObject* parent = nullptr)
      : KeyedDetailRows(
            columns,
            [this, cell = std::move(cell)](const BookRow& row, int col) { return cell(row, col, style_); },
            parent),
        style_(std::move(style)) {}
  const CellStyle& Style() const { return style_; }
  void SetDigestTails(std::shared_ptr<const DigestTails> tails) override {
    style_.base.tails = std::move(tails);
    Redraw();
  }
  const DigestTails* Tails() const override { return style_.base.tails.get(); }

 private:
  CellStyle style_;
};

class KeyedDetailFrame : public QWidget {
  Q_OBJECT
 public:
  struct Keys {
    QString windowName;   // "frmBmMxz", "frmXmMxz", "frmGrmx" ...
    QString title;        // the book
    QString digestBook;   // the digest options' book ("" : the title)
    QString head;         // the title label's text
    QString widthId;      // function id the column widths are saved under
    QString printKey;     // report key of its prints
    QString voucherFunc;  // function id the voucher drill names
    // The grid's columns: their count, 转换's pair of columns (-1: none),
    // the last column a print repeats and the export's number and money
    // columns.
    struct Columns {
      int count = 0;
      int nameCol = -1, nameEnglCol = -1;
      int digestCol = 0;
      FigureColumns figures{};
    } cols;
    // The right-click menu's keywords ("setup print ... help", "seN" a
    // separator); those of a tool the book hides are left out.
    QString menu;
    // The widgets' object names and texts.
    QString headName = QStringLiteral("lblHead"), headPrint = QStringLiteral("lblHead");
    QString monthName = QStringLiteral("lblMonth"), monthPrefix = QStringLiteral("月份:");
    QString messageName = QStringLiteral("lblMsg"), gridName = QStringLiteral("ReVivo1"), toolbarName;
    QString runText = QStringLiteral("正在调入数据,请稍候...");
    // The picker strip: pickers, a stretch, the units and the months, with
    // the format box on the toolbar and 停止处理 before the message (false:
    // pickers, the key caption, the months, the units and the format box,
    // 停止处理 after the message).
    bool pickerStrip = false;
    // While a run fills the grid: the toolbar disabled, the pickers
    // disabled, a change of format left for later.
    bool toolbarWaits = true, pickersWait = false, formatWaits = false;
    bool selectFirstRow = false;      // after a run the first row is current
    bool tellNoLine = true;           // 凭证 on a row without a voucher says so
    bool tellReleaseFailure = false;  // "功能释放失败" when the id does not go back
    int wideDateCol = -1;             // a default-width column that still shows a whole date
  };
  // The book's grid for a format and saved widths (twips; empty for the
  // defaults).
  using GridRule = std::function<mdlBmXm::PrnGridLayout(const QString& style, const QList<int>& saved)>;

  // `funcId` is the function the launcher took for the window ("" when it
  // took none); the window gives it back when it goes.
  KeyedDetailFrame(LedgerEnv& env, Keys keys, KeyedDetailRows* model, GridRule grid, const QString& funcId,
                   QWidget* parent = nullptr);
  ~KeyedDetailFrame() override;

  // The first open window of type W that `match` takes, if any.
  template <class W, class Match>
  static W* OpenFrame(const Match& match) {
    for (KeyedDetailFrame* f : Open())
      if (W* w = qobject_cast<W*>(f); w && match(*w)) return w;
    return nullptr;
  }

  KeyedDetailRows& Model() { return *model_; }
  QTableView* Grid() { return grid_; }
  QComboBox* cboStyle = nullptr;
  QLabel* lblMsg = nullptr;
  bool Running() const { return running_; }

  // 凭证: the voucher of the current line row.
  bool DrillVoucher();
  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null) with the book's header arguments; false when nothing printed or
  // the control failed (shown).
  bool Print(bool preview, TablePrintControl* ctl = nullptr);
  // 转换: the English account names in the Chinese names' place, or back.
  void SwitchNames();
  void DigestOptions();
  void Setup();
  // 输出: the shown grid to a file chosen through `ui`, with the book's
  // field types.
  void DataOut(IPrintUi* ui = nullptr);
  // Applies the book format `text` (one the box does not list changes
  // nothing).
  void ApplyFormat(const QString& text);
  // The column widths in twips (0 for a hidden column).
  QList<int> WidthsTwips() const;
  // The entries of the right-click menu; shown at the pointer (not while a
  // fill runs).
  virtual QStringList MenuKeywords() const;
  void ShowMenu();
  // 查询: the book's dialog again.
  virtual void AskConditions() = 0;
  // Runs the dialog's accepted condition into the grid; a run under way
  // answers at once without a second one.
  virtual BookResult Query() = 0;
  // Runs the book for the pickers' choice; a choice the dialog's checks
  // refuse (said) puts the boxes back as the book shows them.
  void Rechoose();

 public slots:
  void rSetup() { Setup(); }
  void rPrint() { Print(false); }
  void rPreview() { Print(true); }
  void rDataOut() { DataOut(); }
  void rSearch() { AskConditions(); }
  void rCode() { SwitchNames(); }
  void rRestore() { Layout(true); }
  void rDigest() { DigestOptions(); }
  // 锁定 (books with the button): the columns FreezeColumns names stay in
  // view when scrolling sideways.
  virtual void rLock();
  void rDrillPZ() { DrillVoucher(); }
  virtual void rFind() {}
  virtual void rDrillZZ() {}
  void rHelp();
  void rExit();
  // The month label's whole text, as a drill hands it over.
  void ShowMonthCaption(const QString& caption);

 protected:
  // The toolbar: groups of captions split by '|' ("设置 打印 预览 输出|查询
  // ..."), each caption running its command (设置 rSetup ... 总账 rDrillZZ)
  // with its usual tip unless `tips` gives another; a caption in `hidden`
  // is left out, a separator follows each group. 锁定 is a two-state
  // button; 转换 brings F8 along.
  void AddTools(const QString& groups, const QStringList& hidden = {},
                const QHash<QString, QString>& tips = {});
  // The words of `line` (split at spaces) but those in `hidden`: the
  // right-click menu's keywords of a book.
  static QStringList Words(const QString& line, const QStringList& hidden);
  // Columns [0, unlocked) stay in view when scrolling sideways, [0, locked)
  // while 锁定 is pressed, whatever the format or widths do.
  void FreezeColumns(int unlocked, int locked);
  // Adds a box (or its caption) to the strip under the title, after the
  // ones added before.
  void AddInfo(QWidget* w);
  // A picker on the strip with its caption (named `captionName` when
  // given), bound to its box of the condition dialog: a choice in the
  // window goes over to the dialog's box (Rechoose). The account combo lists
  // the dialog's entries; `accepted` puts the dialog's box back to the
  // accepted condition (selects its account; a box's text answers it).
  QComboBox* AddPickerCombo(const QString& name, const QString& caption, const QString& captionName,
                            QComboBox* dialogBox, std::function<void()> accepted);
  QLineEdit* AddPickerBox(const QString& name, const QString& caption, const QString& captionName,
                          QLineEdit* dialogBox, std::function<QString()> accepted);
  // The dialog's checks of the boxes as chosen (said when refused).
  virtual bool ConfirmChoice() = 0;
  // After the window's choice went over to the dialog, before its checks.
  virtual void Picked() {}
  // The pickers show the accepted condition.
  void ShowPicked();
  // The text boxes' choice goes over to the dialog (before it shows again).
  void BoxesToDialog();
  // A run of the book: nothing while one runs; the formats of `account`
  // (every format for ""), the pickers and `captions` (the book's own labels),
  // then `run` into the grid.
  BookResult FillBook(
      const QString& account, const std::function<void()>& captions,
      const std::function<BookResult(BookSink& sink, const std::function<bool(qint64)>& progress)>& run);
  QLabel* KeyLabel() { return lblKey_; }
  QLabel* QuantityLabel() { return lblsl_; }
  QLabel* ForeignLabel() { return lblwb_; }
  QToolBar* Toolbar() { return toolbar_; }
  LedgerEnv& Env() const { return env_; }
  // The months shown (and printed): "月份:" from-to.
  void ShowMonths(const QString& from, const QString& to);
  // The same for months m1 to m2 (1 to 12) of the year.
  void ShowMonthRange(int m1, int m2);
  // The quantity and foreign-currency units of `account` beside the months.
  void ShowUnits(const QString& account);
  // 定位: the quick seek of rows of key `type` (RowSeek's kinds) whose
  // codes stand in column `line`, of project class `itemClass` for project
  // rows.
  void SeekRow(int type, int line, const QString& itemClass = {});
  // The arguments every 总账 drill hands over: the months, the unposted
  // vouchers and the book format shown.
  QVariantMap GeneralArgs(int m1, int m2, bool include) const;

  // The header arguments of a print.
  virtual mdlBmXmPrint::PrintArgs PrintArguments() const = 0;

  // Fills the format box with the account's formats (every format for an
  // empty code), keeping the one shown where the account has it, and lays
  // the grid out.
  void RefillFormats(const QString& account);
  void Layout(bool defaults);
  void SaveWidths();
  // Runs `run` into the grid with the message line, the stop button and
  // the busy state; says how it ended. A run under way answers at once.
  BookResult RunIntoGrid(
      const std::function<BookResult(BookSink& sink, const std::function<bool(qint64)>& progress)>& run);
  // A layout the book changed after Layout (the frozen columns).
  void SetLayout(const mdlBmXm::PrnGridLayout& layout) { model_->SetLayout(layout); }

  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QList<KeyedDetailFrame*>& Open();
  std::function<void()> CommandOf(const QString& caption);

  LedgerEnv& env_;
  Keys keys_;
  QString funcId_;
  KeyedDetailRows* model_;
  GridRule gridRule_;
  QToolBar* toolbar_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* lblHead_ = nullptr;
  QLabel* lblMonth_ = nullptr;
  QLabel* lblKey_ = nullptr;
  QLabel* lblsl_ = nullptr;
  QLabel* lblwb_ = nullptr;
  QHBoxLayout* info_ = nullptr;
  int infoAdded_ = 0;
  struct Picker {
    QComboBox* combo = nullptr;
    QLineEdit* box = nullptr;
    QComboBox* dialogCombo = nullptr;
    QLineEdit* dialogBox = nullptr;
    std::function<void()> selectAccepted;
    std::function<QString()> accepted;
  };
  QList<Picker> pickers_;
  QPushButton* cmdStop_ = nullptr;
  FrozenColumns* frozen_ = nullptr;
  QAction* lock_ = nullptr;
  int unlockedCols_ = 0, lockedCols_ = 0;
  QStringList hiddenTools_;
  QString styleShown_;
  bool running_ = false;
  bool stop_ = false;
  bool closeAfterRun_ = false;
};

}  // namespace books
