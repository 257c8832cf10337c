// The voucher bill: a Chinese accounting voucher form (title, type word and
// number, date, attachments; digest, account, currency, debit and credit
// lines; totals in upper-case; signatures) that is filled from the keyboard.
// It keeps the cells and reports what the user does through signals; the
// entry window decides what a cell may hold.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "outside/Money.h"

class QLineEdit;
class QToolButton;
class PZBillLayout;

class PZBill : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kVisibleLines = 5;
  static constexpr int kHeadTexts = 12;
  static constexpr int kAuxFields = 12;

  // Cells of the header by column (Col while the focus is in the header).
  enum HeadCol { HeadType = 0, HeadNumber, HeadDate, HeadAttachments, HeadText1, HeadText2 };
  // Cells of an entry line by column.
  enum LineCol { ColDigest = 0, ColAccount, ColForeign, ColRate, ColDebit, ColCredit };
  // Kinds of RefRequest.
  enum RefKind { RefDigest = 0, RefAccount = 1, RefRate = 2, RefType = 3, RefDate = 4 };

  explicit PZBill(QWidget* parent = nullptr);
  ~PZBill() override;

  // ---- Position. Rows are 1-based (the entry number); a line is the
  // visible line 0..4, Row - TopRow; Line is negative in the header.
  int Row() const { return row_; }
  void SetRow(int row);
  int TopRow() const { return topRow_; }
  void SetTopRow(int top);
  int Rows() const { return static_cast<int>(rows_.size()); }
  void SetRows(int rows);
  int Line() const { return inHead_ ? -1 : row_ - topRow_; }
  int Col() const { return inHead_ ? headCol_ : col_; }

  // ---- Line cells, by visible line.
  QString DigestText(int line) const;
  void SetDigestText(int line, const QString& text);
  QString AccountText(int line) const;
  void SetAccountText(int line, const QString& text);
  QString CurrencyText(int line) const;
  void SetCurrencyText(int line, const QString& text);
  QString RateText(int line) const;
  void SetRateText(int line, const QString& text);
  Money ForeignAmount(int line) const;
  void SetForeignAmount(int line, Money amount);
  Money DebitAmount(int line) const;
  void SetDebitAmount(int line, Money amount);
  Money CreditAmount(int line) const;
  void SetCreditAmount(int line, Money amount);
  // The cell holding the focus; line -1 asks about a header cell.
  bool IsActiveCell(int line, int col) const;

  // ---- Header: 0 title, 1 type, 2 number, 3 sub-voucher, 4 date,
  // 5 attachments, 6 and 7 free texts, 8 poster, 9 auditor, 10 cashier,
  // 11 maker.
  QString HeadText(int i) const;
  void SetHeadText(int i, const QString& text);
  // 1 type, 2 number: a disabled cell is skipped and cannot be typed into.
  bool HeadEnabled(int i) const;
  void SetHeadEnabled(int i, bool enabled);
  // 0 source system, 2 and 3 outside type and number, 4 to 6 the current
  // entry's outside date, bill sign and id.
  QString InfoText(int i) const;
  void SetInfoText(int i, const QString& text);
  // The free-text cells are shown (and reached by Enter) only when asked for.
  bool FreeTextsShown() const { return freeTextsShown_; }
  void SetFreeTextsShown(bool shown);

  // ---- Values.
  bool Filling() const { return filling_; }
  void SetFilling(bool on) { filling_ = on; }
  bool HeadLocked() const { return headLocked_; }
  void SetHeadLocked(bool on);
  bool BodyLocked() const { return bodyLocked_; }
  void SetBodyLocked(bool on);
  bool HasCurrency() const { return hasCurrency_; }
  void SetHasCurrency(bool on);
  bool CodeOnly() const { return codeOnly_; }
  void SetCodeOnly(bool on) { codeOnly_ = on; }
  bool PartnerIsCus() const { return partnerIsCus_; }
  void SetPartnerIsCus(bool on);
  // Sums of the amount cells of every row, current after each change; the
  // host may set them (an empty voucher) until the next change.
  Money DebitTotal() const { return debitTotal_; }
  void SetDebitTotal(Money total);
  Money CreditTotal() const { return creditTotal_; }
  void SetCreditTotal(Money total);
  int RateDecimals() const { return rateDecimals_; }
  void SetRateDecimals(int decimals) { rateDecimals_ = decimals; }
  // 0 none, 1 or 3 error, 2 void, 4 generated.
  int Stamp() const { return stamp_; }
  void SetStamp(int stamp);
  int Language() const { return language_; }
  void SetLanguage(int language) { language_ = language; }
  // Decimals the amount cells are written with (the money decimals).
  int MoneyDecimals() const { return moneyDecimals_; }
  void SetMoneyDecimals(int decimals) { moneyDecimals_ = decimals; }
  // When set (the default) space, "=" and digits in an amount cell change the
  // cells themselves after CellKeyPress; a host that does the whole of it in
  // its CellKeyPress handler clears it.
  bool AmountKeysOnCells() const { return amountKeysOnCells_; }
  void SetAmountKeysOnCells(bool on) { amountKeysOnCells_ = on; }

  // ---- Auxiliary area of the current entry: 0 settlement style, 1 bill
  // number, 2 quantity, 3 unit, 4 date, 5 unit price, 6 price currency,
  // 7 project, 8 department, 9 person, 10 customer or supplier, 11 salesman.
  QString AuxText(int i) const;
  void SetAuxText(int i, const QString& text);
  QString AuxCode(int i) const;
  void SetAuxCode(int i, const QString& code);
  int AuxButton(int i) const;  // 99 on, 0 off
  void SetAuxButton(int i, int state);
  QPixmap AuxPicture(int i) const;
  void SetAuxPicture(int i, const QPixmap& picture);
  // User-defined items: k = 2N-2 caption, 2N-1 value of item N (1..10).
  QString DefineText(int k) const;
  void SetDefineText(int k, const QString& text);
  bool DefineVisible(int k) const;
  void SetDefineVisible(int k, bool visible);

  // ---- Methods.
  void Clear();      // every entry row, the totals, the auxiliary area
  void ResetHead();  // header texts and outside infos; focus to the type cell
  void FocusHead(int col);
  void FocusCell(int line, int col);
  void SetLineColor(int line, const QColor& colour);
  QColor LineColor(int line) const {
    return line >= 0 && line < kVisibleLines ? lineColors_[line] : QColor();
  }
  void ClearAux();
  void ShowCurrencyLine(int line, bool show);
  bool CurrencyLineShown(int line) const;
  // The longest start of `text` that fits `width` design units in the
  // bill's body font.
  QString CutText(const QString& text, int width) const;
  // Ctrl+L: asks the host for the auxiliary items of the current entry.
  void CtrlLCommand();

  QSize sizeHint() const override { return {760, 480}; }
  QSize minimumSizeHint() const override { return {570, 360}; }

 signals:
  // In-out values: `value`, `cancel`, `ok` and `key` come set (cancel and ok
  // to -1); a handler sets the flag (or the key) to 0 to refuse, and the bill
  // then keeps the focus or drops the key.
  void RefRequest(int kind, QString& value);
  void AuxRequest(int x);
  void CellEnter(int line, int col);
  void CellLeave(int line, int col, int& cancel);
  void HeadCellLeave(int col, int& cancel);
  void RowLeave(int& ok);
  void RowChang();
  void HeadLeave(int& ok);
  void Scrolled(int offset);
  void BeforeEdit(int& ok);
  // Enter on the last cell of a line. When nothing is connected the bill
  // moves to the next line itself.
  void NewLine();
  void RecalcKey(int which);
  void CellKeyPress(int line, int col, int& key);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct BillRow {
    QString digest, account, currency, rate, foreign, debit, credit;
    bool currencyShown = false;
  };
  struct Target {
    bool head = false;
    int row = 1;  // entry rows
    int col = 0;
  };

  BillRow& rowAt(int row);
  const BillRow* rowIf(int row) const;
  const BillRow* lineRowIf(int line) const { return rowIf(topRow_ + line); }
  QString* cellText(bool head, int row, int col);
  void setLineText(int line, QString BillRow::*field, int col, const QString& text);
  QString lineText(int line, QString BillRow::*field) const;
  QString currentText() const;
  bool cellEditable(bool head, int row, int col) const;
  bool isAmountCol(int col) const { return col == ColDebit || col == ColCredit || col == ColForeign; }
  int refKind() const;

  // Navigation.
  Target nextTarget(bool forward) const;
  bool moveTo(const Target& t);
  bool leaveCurrent(const Target& t);
  void enterTarget(const Target& t);
  void scrollToRow(int row);
  void onEnter();
  void onNewLineRequest();

  // Keys and edits.
  static bool editorOwnsShortcut(const QKeyEvent* ke);
  bool handleKey(QKeyEvent* ke);
  bool handleChar(QKeyEvent* ke);
  bool askBeforeEdit();
  void applyAmountKey(QChar key);
  void askReference();
  void onEdited(const QString& text);

  void recalcTotals();
  void syncEditor();
  void placeEditor();
  QTransform toWidget() const;
  PZBillLayout layout() const;

  std::vector<BillRow> rows_;
  int row_ = 1;
  int topRow_ = 1;
  bool inHead_ = true;
  int headCol_ = HeadType;
  int col_ = ColDigest;
  unsigned focusSerial_ = 0;  // counts every focus move, the host's included
  bool editAsked_ = false;    // BeforeEdit answered for this visit of the cell

  std::array<QString, kHeadTexts> head_{};
  std::array<bool, 3> headEnabled_{true, true, true};
  std::array<QString, 7> info_{};
  bool freeTextsShown_ = false;
  bool filling_ = false, headLocked_ = false, bodyLocked_ = false;
  bool hasCurrency_ = false, codeOnly_ = false, partnerIsCus_ = true;
  bool amountKeysOnCells_ = true;
  Money debitTotal_, creditTotal_;
  int rateDecimals_ = 4;
  int moneyDecimals_ = 2;
  int stamp_ = 0;
  int language_ = 0;
  std::array<QColor, kVisibleLines> lineColors_{};
  std::array<QString, kAuxFields> auxText_{}, auxCode_{};
  std::array<int, kAuxFields> auxButton_{};
  std::array<QPixmap, kAuxFields> auxPicture_{};
  std::array<QString, 20> defineText_{};
  std::array<bool, 20> defineVisible_{};

  QLineEdit* editor_ = nullptr;
  QToolButton* refButton_ = nullptr;

  friend class PZBillPainter;
};
