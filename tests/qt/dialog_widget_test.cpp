// Dialogs from templates on Qt: controls where the dialog units of the dialog's font put them,
// the user's clicks, edits and keys as our events, and Qt never ending the dialog by itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <cmath>
#include <string>

#include "platform/wintypes/winconst.h"
#include "qt_test_support.h"

namespace {

// The identifier of a control that no code addresses.
constexpr int kNoControlId = -1;

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::Only;
using qttest::ScopedWindow;

constexpr int kGroup = 5, kNumber = 101, kCentred = 102, kAbout = 103, kNotes = 104, kTight = 105;

// Positions and sizes are in dialog units, and the order of the rows matters: the Tab test expects
// the focus to follow it. Of the edits, only kNotes has no WS_TABSTOP, and only kAbout has scroll
// bars and is read-only.
const platform::DialogControlTemplate kControls[] = {
    {"BUTTON", IDCANCEL, "Cancel", 110, 20, 30, 14, WS_TABSTOP},
    {"BUTTON", IDOK, "OK", 110, 4, 30, 14, WS_TABSTOP},
    {"BUTTON", kGroup, "Frame", 2, 1, 100, 30, BS_GROUPBOX},
    {"STATIC", kNoControlId, "Number :", 4, 10, 30, 10, SS_LEFT},
    {"EDIT", kNumber, "0", 36, 9, 20, 12, WS_TABSTOP | WS_BORDER},
    {"STATIC", kCentred, "middle", 60, 10, 40, 10, SS_CENTER},
    {"EDIT", kAbout, "", 2, 36, 138, 40,
     ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP},
    {"EDIT", kNotes, "", 2, 80, 138, 20, ES_MULTILINE | WS_BORDER},
    // Some 28 average letters of text where 22 fit.
    {"STATIC", kTight, "Enter number of Colours (1...7) :", 2, 104, 90, 11, SS_LEFT},
};
const platform::DialogTemplate kTemplate{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                         "Ask",
                                         0,
                                         0,
                                         146,
                                         118,
                                         "Helv",
                                         8,
                                         kControls,
                                         std::size(kControls)};

// The request points at kTemplate rather than holding a copy, which is fine for a constant that
// lives as long as the program.
backend::WindowSpec DialogSpec(backend::NativeId owner) {
  backend::WindowSpec request;
  request.kind = backend::WindowKind::Dialog;
  request.parent = owner;
  request.title = kTemplate.caption;
  request.dialog = &kTemplate;
  return request;
}

// Dialog units by the rule itself, from the metrics of the font the dialog shows.
QRect Expected(const QFontMetrics &metrics, int x, int y, int cx, int cy) {
  // The base width is the mean advance of the 52 letters; a horizontal unit is a quarter of it, a
  // vertical unit an eighth of the font's height.
  const double baseX = metrics.horizontalAdvance(
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                       52.0;
  const double baseY = metrics.height();
  const auto px = [&](int du) { return static_cast<int>(std::lround(du * baseX / 4)); };
  const auto py = [&](int du) { return static_cast<int>(std::lround(du * baseY / 8)); };
  // Edges are rounded, not sizes, so controls that meet in dialog units meet in pixels. With a
  // base width of 6.5, x 4 and cx 30 give the edges 6.5 and 55.25, so 7 and 55: 48 pixels wide,
  // where 30 units rounded alone would give 49. The -1 is there because QRect's bottom right
  // corner is inclusive.
  return QRect(QPoint(px(x), py(y)), QPoint(px(x + cx) - 1, py(y + cy) - 1));
}

// Each test starts with a visible owner window and a dialog that is created but not yet shown, so
// that it can check or set things before calling show().
class DialogWidgetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Clears out what an earlier test left in the queue, since the tests count events exactly.
    Drain();
    owner_ = std::make_unique<ScopedWindow>(qttest::TopLevelSpec(400, 300));
    ASSERT_TRUE(owner_->ok());
    owner_->show();
    dialog_ = std::make_unique<ScopedWindow>(DialogSpec(owner_->id()));
    ASSERT_TRUE(dialog_->ok());
  }
  void TearDown() override {
    // The dialog goes before its owner, because destroying the owner's window takes the dialog
    // with it.
    dialog_.reset();
    owner_.reset();
  }

  qtbackend::DialogWidget *widget() const { return Backend().dialogOf(dialog_->id()); }
  template <typename T> T *control(int id) const {
    // Null when the dialog is gone, when no control has the id, or when the control is of another
    // Qt class; a non-null result therefore also proves the class.
    return qobject_cast<T *>(widget() ? widget()->control(id) : nullptr);
  }
  std::vector<backend::Event> show() { return dialog_->show(); }
  // Delivered to the dialog's Qt window, which routes it to the focus widget as real input is.
  std::vector<backend::Event> key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                  const QString &text = {}) {
    // Needs the dialog's native window, so tests call show() first. sendEvent delivers at once,
    // which lets the events live on the stack, and the result holds what both the press and the
    // release caused.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget()->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget()->windowHandle(), &release);
    return Drain(5);
  }

  std::unique_ptr<ScopedWindow> owner_;
  std::unique_ptr<ScopedWindow> dialog_;
};

TEST_F(DialogWidgetTest, ControlsSitWhereTheDialogUnitsOfItsFontPutThem) {
  qtbackend::DialogWidget *dialog = widget();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Ask"));
  EXPECT_EQ(dialog->font().pointSize(), 8);
  // Measured from the font the dialog really got, so the expected places hold even where "Helv" is
  // replaced by another family.
  const QFontMetrics metrics = dialog->fontMetrics();
  const QRect client = Expected(metrics, 0, 0, kTemplate.cx, kTemplate.cy);
  EXPECT_EQ(dialog->size(), client.size());
  // Qt's geometry is in logical pixels, but the backend reports the client size in device pixels:
  // at a ratio of 1.5, a width of 201 is reported as 302.
  const qreal ratio = dialog->devicePixelRatio();
  EXPECT_EQ(dialog_->created().clientWidth, qRound(client.width() * ratio));
  EXPECT_EQ(dialog_->created().clientHeight, qRound(client.height() * ratio));
  show();
  for (const platform::DialogControlTemplate &c : kControls) {
    if (c.id == kNoControlId)
      continue;
    SCOPED_TRACE(c.id);
    QWidget *shown = dialog->control(c.id);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), Expected(metrics, c.x, c.y, c.cx, c.cy));
    // In Qt a group box often holds its controls as children; here they are its siblings, so their
    // geometry stays relative to the dialog.
    EXPECT_EQ(shown->parentWidget(), dialog); // the group frame is no one's parent
    EXPECT_TRUE(shown->isVisible());
  }
}

TEST_F(DialogWidgetTest, EachClassBecomesItsQtControl) {
  ASSERT_NE(widget(), nullptr);
  QPushButton *ok = control<QPushButton>(IDOK);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  // Qt lets Enter click an auto-default or default button of a dialog. Both are off, so that Enter
  // arrives as a key event, as EscapeAndEnterAreOursAndTheDialogStaysOpen expects.
  EXPECT_FALSE(ok->autoDefault());
  EXPECT_FALSE(ok->isDefault());
  QGroupBox *frame = control<QGroupBox>(kGroup);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->title(), QStringLiteral("Frame"));
  QLabel *centred = control<QLabel>(kCentred);
  ASSERT_NE(centred, nullptr);
  EXPECT_TRUE(centred->alignment() & Qt::AlignHCenter);
  // Only one row of the template uses this id, so the lookup can find no other label.
  QLabel *left = control<QLabel>(kNoControlId);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->text(), QStringLiteral("Number :"));
  EXPECT_TRUE(left->alignment() & Qt::AlignLeft);
  QLineEdit *number = control<QLineEdit>(kNumber);
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->text(), QStringLiteral("0"));
  EXPECT_TRUE(number->hasFrame());
  QPlainTextEdit *about = control<QPlainTextEdit>(kAbout);
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isReadOnly());
  EXPECT_EQ(about->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(about->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  // The edit with WS_HSCROLL keeps its long lines whole and scrolls sideways; kNotes, without that
  // style, wraps at its width.
  EXPECT_EQ(about->lineWrapMode(), QPlainTextEdit::NoWrap);
  QPlainTextEdit *notes = control<QPlainTextEdit>(kNotes);
  ASSERT_NE(notes, nullptr);
  EXPECT_FALSE(notes->isReadOnly());
  EXPECT_EQ(notes->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(notes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
}

// Whether the label's text, wrapped at its width, fits inside it in the font.
bool FitsIn(const QLabel &label, const QFont &font) {
  // The height of 10000 leaves the wrapped text free to grow downwards, so the height needed can
  // be compared with the label's. A single word wider than the label cannot wrap and fails on the
  // width.
  const QRect needed = QFontMetrics(font).boundingRect(
      QRect(0, 0, label.width(), 10000), int(label.alignment()) | Qt::TextWordWrap, label.text());
  return needed.width() <= label.width() && needed.height() <= label.height();
}

TEST_F(DialogWidgetTest, ALabelTooNarrowForItsTextIsGivenASmallerFontAndNoOtherIs) {
  ASSERT_NE(widget(), nullptr);
  const QFont own = widget()->font();
  QLabel *tight = control<QLabel>(kTight);
  ASSERT_NE(tight, nullptr);
  // Makes sure the text really overflows in the dialog's own font; if it fitted, the checks below
  // would say nothing about shrinking.
  ASSERT_FALSE(FitsIn(*tight, own));
  EXPECT_LT(tight->font().pointSizeF(), own.pointSizeF());
  EXPECT_TRUE(FitsIn(*tight, tight->font()));
  // The size chosen must lie within a quarter of a point of the largest that fits: if 6.5 was
  // chosen, 6.75 must already be too big.
  QFont larger = tight->font();
  larger.setPointSizeF(larger.pointSizeF() + 0.25);
  EXPECT_FALSE(FitsIn(*tight, larger)); // no smaller than it has to be
  EXPECT_EQ(tight->font().family(), own.family());
  EXPECT_EQ(control<QLabel>(kCentred)->font().pointSizeF(), own.pointSizeF());
  // A text that fits brings the dialog's font back.
  Backend().setControlText(dialog_->id(), kTight, "Short :");
  EXPECT_EQ(tight->font().pointSizeF(), own.pointSizeF());
}

TEST_F(DialogWidgetTest, ItBelongsToItsOwnerAndIsWindowModalWhileShown) {
  qtbackend::DialogWidget *dialog = widget();
  ASSERT_NE(dialog, nullptr);
  // Checked before showing, because Qt applies a change of modality to a visible window only after
  // it is hidden and shown again.
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  show();
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_NE(dialog->windowHandle(), nullptr);
  EXPECT_EQ(dialog->windowHandle()->transientParent(), owner_->frame()->windowHandle());
  EXPECT_EQ(QApplication::activeModalWidget(), dialog);
  EXPECT_EQ(QApplication::activeWindow(), dialog);
  // Hiding alone must lift the modal state, or the owner would stay blocked while the dialog still
  // exists.
  Backend().showWindow(dialog_->id(), false, false);
  Drain();
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogWidgetTest, AButtonsClickIsReportedWithItsId) {
  show();
  for (const int id : {IDOK, IDCANCEL}) {
    control<QPushButton>(id)->click();
    // The queue is drained after each click, so the count of one belongs to this button alone.
    const std::vector<backend::Event> clicked =
        Only(Drain(), EventType::ControlClicked, dialog_->id());
    ASSERT_EQ(clicked.size(), 1u) << id;
    EXPECT_EQ(clicked[0].command, static_cast<UINT>(id));
  }
}

TEST_F(DialogWidgetTest, TypingReportsTheWholeTextAsUtf8AndOurOwnChangesDoNot) {
  show();
  // Keys go to whichever control has the focus, so it must be set before key() is called.
  Backend().setControlFocus(dialog_->id(), kNumber);
  // A hexadecimal escape runs on for as long as hex digits follow; the "t" ends this one, where a
  // letter from a to f would be swallowed.
  Backend().setControlText(dialog_->id(), kNumber, "\xC3\xA9t\xC3\xA9"); // été
  EXPECT_TRUE(Only(Drain(), EventType::TextChanged, dialog_->id()).empty());
  QLineEdit *number = control<QLineEdit>(kNumber);
  EXPECT_EQ(number->text(), QString::fromUtf8("\xC3\xA9t\xC3\xA9"));
  // With everything selected, the "4" replaces the whole text; the "2" after it is then appended,
  // giving "42".
  number->selectAll();
  std::vector<backend::Event> changed = Only(key(Qt::Key_4, Qt::NoModifier, QStringLiteral("4")),
                                             EventType::TextChanged, dialog_->id());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].text, "4"); // the selection was replaced
  changed = Only(key(Qt::Key_2, Qt::NoModifier, QStringLiteral("2")), EventType::TextChanged,
                 dialog_->id());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].command, static_cast<UINT>(kNumber));
  EXPECT_EQ(changed[0].text, "42");
  // The letter typed comes from the event's text, not from the key code, and reaches our event as
  // the two UTF-8 bytes of é.
  changed = Only(key(Qt::Key_E, Qt::NoModifier, QString::fromUtf8("\xC3\xA9")),
                 EventType::TextChanged, dialog_->id());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].text, "42\xC3\xA9");
}

TEST_F(DialogWidgetTest, TypingStopsWhenAFieldThatDoesNotScrollIsFull) {
  show();
  Backend().setControlFocus(dialog_->id(), kNumber);
  QLineEdit *number = control<QLineEdit>(kNumber);
  number->clear();
  // Twenty dialog units are five average letter widths, so 40 digits overfill the field many times
  // over whatever the font.
  for (int i = 0; i < 40; ++i)
    key(Qt::Key_8, Qt::NoModifier, QStringLiteral("8"));
  const int typed = int(number->text().size());
  EXPECT_GT(typed, 0);
  EXPECT_LT(typed, 40); // the field, 20 dialog units wide, holds far fewer
  EXPECT_LE(number->fontMetrics().horizontalAdvance(number->text()), number->width());
  // Our own texts are not cut: only typing is held back.
  Backend().setControlText(dialog_->id(), kNumber, std::string(40, '8'));
  EXPECT_EQ(number->text().size(), 40);
}

TEST_F(DialogWidgetTest, AMultiLineEditsLinesEndInCrLfBothWays) {
  show();
  Backend().setControlText(dialog_->id(), kNotes, "one\r\ntwo");
  QPlainTextEdit *notes = control<QPlainTextEdit>(kNotes);
  // Qt separates lines by a bare "\n", so the "\r" is taken out on the way in and put back when
  // the text is reported.
  EXPECT_EQ(notes->toPlainText(), QStringLiteral("one\ntwo"));
  EXPECT_TRUE(Only(Drain(), EventType::TextChanged, dialog_->id()).empty());
  notes->setFocus();
  // The cursor must stand after "two" for the typed letter to give "twos".
  notes->moveCursor(QTextCursor::End);
  const std::vector<backend::Event> changed = Only(
      key(Qt::Key_S, Qt::NoModifier, QStringLiteral("s")), EventType::TextChanged, dialog_->id());
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].command, static_cast<UINT>(kNotes));
  EXPECT_EQ(changed[0].text, "one\r\ntwos");
}

// One key press, with the control that has the focus and the virtual key our event must carry.
struct DialogKeyCase {
  const char *what;
  int key;
  Qt::KeyboardModifiers modifiers;
  int focus; // control with the focus
  UINT vk;
};

// Each row is a key that Qt could act on itself, by closing the dialog, clicking a button or
// breaking a line. Keypad Enter has a Qt key code of its own but must give the same VK_RETURN.
const DialogKeyCase kDialogKeys[] = {
    {"Escape in the field", Qt::Key_Escape, Qt::NoModifier, kNumber, VK_ESCAPE},
    {"Escape on a button", Qt::Key_Escape, Qt::NoModifier, IDOK, VK_ESCAPE},
    {"Return in the field", Qt::Key_Return, Qt::NoModifier, kNumber, VK_RETURN},
    {"Return on Cancel", Qt::Key_Return, Qt::NoModifier, IDCANCEL, VK_RETURN},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, kNumber, VK_RETURN},
    {"Return in a multi-line edit", Qt::Key_Return, Qt::NoModifier, kNotes, VK_RETURN},
};

TEST_F(DialogWidgetTest, EscapeAndEnterAreOursSayTheFocusAndTheDialogStaysOpen) {
  show();
  for (const DialogKeyCase &c : kDialogKeys) {
    SCOPED_TRACE(c.what);
    Backend().setControlFocus(dialog_->id(), c.focus);
    const std::string before = control<QPlainTextEdit>(kNotes)->toPlainText().toStdString();
    const std::vector<backend::Event> events = key(c.key, c.modifiers, QStringLiteral("\r"));
    const std::vector<backend::Event> keys = Only(events, EventType::KeyDown, dialog_->id());
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].vk, c.vk);
    EXPECT_EQ(keys[0].command, static_cast<UINT>(c.focus)); // Qt moves the focus: we say where
    EXPECT_TRUE(Only(events, EventType::ControlClicked, dialog_->id()).empty());
    EXPECT_TRUE(Only(events, EventType::TextChanged, dialog_->id()).empty());
    EXPECT_EQ(control<QPlainTextEdit>(kNotes)->toPlainText().toStdString(), before);
    EXPECT_TRUE(widget()->isVisible());
    EXPECT_EQ(widget()->result(), 0); // neither accepted nor rejected
  }
}

TEST_F(DialogWidgetTest, TabMovesThroughTheTabStopsInTemplateOrder) {
  show();
  Backend().setControlFocus(dialog_->id(), IDCANCEL);
  EXPECT_EQ(QApplication::focusWidget(), widget()->control(IDCANCEL));
  // The group frame, the labels and the edit without a tab stop are passed over.
  for (const int next : {IDOK, kNumber, kAbout, IDCANCEL}) {
    const std::vector<backend::Event> events = key(Qt::Key_Tab);
    EXPECT_TRUE(Only(events, EventType::KeyDown, dialog_->id()).empty());
    EXPECT_EQ(QApplication::focusWidget(), widget()->control(next)) << next;
    // Enter after Qt's own Tab names the control the focus went to.
    const std::vector<backend::Event> enter =
        Only(key(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")), EventType::KeyDown,
             dialog_->id());
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].command, static_cast<UINT>(next));
  }
}

TEST_F(DialogWidgetTest, TheCloseBoxAsksAndTheDialogStays) {
  show();
  QCloseEvent close;
  // The close is tried in two ways, as an event to the native window and as a call of the widget's
  // close(). Each must give exactly one request and leave the decision to the program.
  QCoreApplication::sendEvent(widget()->windowHandle(), &close);
  EXPECT_EQ(Only(Drain(), EventType::CloseRequested, dialog_->id()).size(), 1u);
  EXPECT_TRUE(widget()->isVisible());
  // close() returns false when the widget refuses the close event.
  EXPECT_FALSE(widget()->close());
  EXPECT_EQ(Only(Drain(), EventType::CloseRequested, dialog_->id()).size(), 1u);
  EXPECT_TRUE(widget()->isVisible());
}

TEST_F(DialogWidgetTest, ControlTextsTitleAndFocusAreShown) {
  // Set before the dialog is shown, as a dialog's initialisation does.
  Backend().setControlFocus(dialog_->id(), kNumber);
  Backend().setWindowTitle(dialog_->id(), "Asked");
  show();
  EXPECT_EQ(widget()->windowTitle(), QStringLiteral("Asked"));
  // The focus chosen while the dialog was hidden must survive its showing, when Qt would otherwise
  // pick a control itself.
  EXPECT_EQ(QApplication::focusWidget(), widget()->control(kNumber));
  Backend().setControlFocus(dialog_->id(), IDOK);
  EXPECT_EQ(QApplication::focusWidget(), widget()->control(IDOK));

  // The ampersand stays in the text, since Qt marks a button's shortcut letter in the same way.
  Backend().setControlText(dialog_->id(), IDOK, "&Go");
  EXPECT_EQ(control<QPushButton>(IDOK)->text(), QStringLiteral("&Go"));
  Backend().setControlText(dialog_->id(), kGroup, "Titled");
  EXPECT_EQ(control<QGroupBox>(kGroup)->title(), QStringLiteral("Titled"));
  Backend().setControlText(dialog_->id(), kCentred, "<b>plain</b>");
  EXPECT_EQ(control<QLabel>(kCentred)->text(), QStringLiteral("<b>plain</b>"));
  // With Qt's default, automatic format, the tags would be taken for rich text and the word shown
  // in bold.
  EXPECT_EQ(control<QLabel>(kCentred)->textFormat(), Qt::PlainText);
  Backend().setControlText(dialog_->id(), kNumber, "12345");
  EXPECT_EQ(control<QLineEdit>(kNumber)->text(), QStringLiteral("12345"));

  // A long text starts at its top, whatever was shown before.
  std::string lines;
  for (int i = 0; i < 200; ++i)
    lines += "line " + std::to_string(i) + " of a text far wider than the field shows at once\r\n";
  QPlainTextEdit *about = control<QPlainTextEdit>(kAbout);
  about->verticalScrollBar()->setValue(about->verticalScrollBar()->maximum());
  Backend().setControlText(dialog_->id(), kAbout, lines);
  Drain();
  // Both ranges must be above zero, or the positions of zero checked next would hold for any text
  // that fits.
  EXPECT_GT(about->verticalScrollBar()->maximum(), 0);
  EXPECT_GT(about->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(about->verticalScrollBar()->value(), 0);
  EXPECT_EQ(about->horizontalScrollBar()->value(), 0);
  // The 200 lines each end in a line break, so an empty block follows the last of them.
  EXPECT_EQ(about->document()->blockCount(), 201);
}

TEST_F(DialogWidgetTest, DestroyingItOrItsOwnerFirstLeavesNothingBehind) {
  // QPointer becomes null by itself when the widget is deleted, so it can be asked safely after
  // the destruction.
  QPointer<qtbackend::DialogWidget> dialog = widget();
  show();
  Backend().destroyWindow(dialog_->id());
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(Backend().dialogOf(dialog_->id()), nullptr);

  // The first dialog is gone, so the other order, owner first, needs a second one with the same
  // owner.
  ScopedWindow second(DialogSpec(owner_->id()));
  ASSERT_TRUE(second.ok());
  dialog = Backend().dialogOf(second.id());
  second.show();
  owner_.reset(); // the owner's window takes the dialog with it; the id then names nothing
  EXPECT_TRUE(dialog.isNull());
  // Calls with an id that no longer names a window must do nothing; there is no result to compare,
  // only that the test runs on to its end.
  Backend().setControlText(second.id(), kNumber, "1");
  Backend().showWindow(second.id(), true, false);
}

} // namespace
