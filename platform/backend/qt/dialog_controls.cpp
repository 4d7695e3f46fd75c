#include "platform/backend/qt/dialog_controls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QValidator>

#include "platform/wintypes/winconst.h"

namespace qtbackend {
namespace {

bool IsClass(const platform::DialogControlTemplate &control, const char *name) {
  return control.className &&
         QString::fromUtf8(control.className).compare(QLatin1String(name), Qt::CaseInsensitive) ==
             0;
}

QWidget *MakeButton(const platform::DialogControlTemplate &control, const QString &text,
                    QWidget *dialog) {
  if ((control.style & BS_TYPEMASK) == BS_GROUPBOX) {
    // Only a frame drawn behind the controls that follow it; it parents none of them.
    auto *frame = new QGroupBox(text, dialog);
    frame->setFocusPolicy(Qt::NoFocus);
    return frame;
  }
  auto *button = new QPushButton(text, dialog);
  // Enter is our layer's to handle: Qt must not press a button of its own choosing.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QWidget *MakeLabel(const platform::DialogControlTemplate &control, const QString &text,
                   QWidget *dialog) {
  auto *label = new QLabel(dialog);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setWordWrap(true);
  const Qt::Alignment across = (control.style & SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
  label->setAlignment(across | Qt::AlignTop);
  label->setFocusPolicy(Qt::NoFocus);
  return label;
}

// A single-line field that does not scroll sideways takes no more text than it can show:
// typing stops when the field is full.
class FitsTheField : public QValidator {
public:
  explicit FitsTheField(QLineEdit *edit) : QValidator(edit), edit_(edit) {}
  State validate(QString &input, int &) const override {
    const int frame =
        edit_->hasFrame() ? edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = edit_->textMargins();
    // Qt keeps a small gap of its own on each side of the text, besides the frame.
    constexpr int kInnerGap = 2;
    const int room = edit_->width() - 2 * (frame + kInnerGap) - margins.left() - margins.right();
    return edit_->fontMetrics().horizontalAdvance(input) <= room ? Acceptable : Invalid;
  }

private:
  QLineEdit *edit_;
};

QWidget *MakeEdit(const platform::DialogControlTemplate &control, QWidget *dialog) {
  const DWORD style = control.style;
  if (!(style & ES_MULTILINE)) {
    auto *edit = new QLineEdit(dialog);
    edit->setFrame(style & WS_BORDER);
    if (!(style & ES_AUTOHSCROLL))
      edit->setValidator(new FitsTheField(edit));
    return edit;
  }
  auto *edit = new QPlainTextEdit(dialog);
  if (style & ES_READONLY) {
    edit->setReadOnly(true);
    // Still read with the keyboard: the arrows and page keys move through the text.
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  }
  edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn
                                                        : Qt::ScrollBarAlwaysOff);
  edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
  // Lines wrap at the field's width unless they may scroll sideways.
  const bool sideways = style & (WS_HSCROLL | ES_AUTOHSCROLL);
  edit->setLineWrapMode(sideways ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
  edit->setTabChangesFocus(true); // Tab moves through the dialog, as in any other field
  if (!(style & WS_BORDER))
    edit->setFrameShape(QFrame::NoFrame);
  return edit;
}

// The smallest size a label may be given, against the dialog's own: still readable.
constexpr qreal kSmallestLabelScale = 0.7;
constexpr qreal kLabelSizeStep = 0.25; // points

bool Fits(const QLabel &label, const QFont &font) {
  const QRect room = label.contentsRect();
  const QRect needed = QFontMetrics(font).boundingRect(
      QRect(0, 0, room.width(), 1 << 20), int(label.alignment()) | Qt::TextWordWrap, label.text());
  return needed.width() <= room.width() && needed.height() <= room.height();
}

} // namespace

void FitLabelText(QWidget *control) {
  auto *label = qobject_cast<QLabel *>(control);
  if (!label || !label->parentWidget())
    return;
  const QFont own = label->parentWidget()->font();
  QFont font = own;
  const qreal smallest = own.pointSizeF() * kSmallestLabelScale;
  while (!Fits(*label, font) && font.pointSizeF() - kLabelSizeStep >= smallest)
    font.setPointSizeF(font.pointSizeF() - kLabelSizeStep);
  if (font == own)
    label->setFont(QFont()); // back to the dialog's font, following it
  else
    label->setFont(font);
}

QWidget *MakeControl(const platform::DialogControlTemplate &control, QWidget *dialog) {
  const QString text = QString::fromUtf8(control.text ? control.text : "");
  QWidget *widget = nullptr;
  if (IsClass(control, "BUTTON"))
    widget = MakeButton(control, text, dialog);
  else if (IsClass(control, "STATIC"))
    widget = MakeLabel(control, text, dialog);
  else if (IsClass(control, "EDIT"))
    widget = MakeEdit(control, dialog);
  if (!widget)
    return nullptr;
  if (control.style & WS_TABSTOP)
    widget->setFocusPolicy(Qt::StrongFocus);
  else if (IsClass(control, "EDIT"))
    widget->setFocusPolicy(Qt::ClickFocus); // out of the Tab order, but a click still types
  else
    widget->setFocusPolicy(Qt::NoFocus);
  if (IsClass(control, "EDIT"))
    SetControlText(widget, control.text ? control.text : "");
  return widget;
}

void SetControlText(QWidget *control, const std::string &text) {
  const QString value = QString::fromUtf8(text.c_str());
  if (auto *edit = qobject_cast<QLineEdit *>(control)) {
    edit->setText(value);
    edit->setCursorPosition(0);
  } else if (auto *area = qobject_cast<QPlainTextEdit *>(control)) {
    QString lines = value;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QSignalBlocker quiet(area); // not the user's edit
    area->setPlainText(lines);
    area->moveCursor(QTextCursor::Start);
    area->verticalScrollBar()->setValue(0);
    area->horizontalScrollBar()->setValue(0);
  } else if (auto *label = qobject_cast<QLabel *>(control)) {
    label->setText(value);
    FitLabelText(label);
  } else if (auto *frame = qobject_cast<QGroupBox *>(control)) {
    frame->setTitle(value);
  } else if (auto *button = qobject_cast<QPushButton *>(control)) {
    button->setText(value);
  }
}

std::string EditText(const QWidget *control) {
  if (const auto *edit = qobject_cast<const QLineEdit *>(control))
    return edit->text().toStdString();
  if (const auto *area = qobject_cast<const QPlainTextEdit *>(control)) {
    QString lines = area->toPlainText();
    lines.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return lines.toStdString();
  }
  return {};
}

} // namespace qtbackend
