// Common file dialogs on Qt: Qt's own widget dialog set up as asked, opened without blocking,
// its answer coming back as an event while our loop goes on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include "platform/wintypes/winconst.h"
#include "qt_test_support.h"

namespace {

using backend::EventType;
using qttest::Backend;
using qttest::Drain;
using qttest::Only;
using qttest::ScopedWindow;

// The file dialog on the screen, if any.
QFileDialog *Shown() {
  // A dialog with an owner is still a window of its own, so it is found here among the top-level
  // widgets. The visibility test passes over a dialog that has been answered but not yet deleted,
  // so null means that none is open.
  for (QWidget *widget : QApplication::topLevelWidgets())
    if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
      return dialog;
  return nullptr;
}

// Keys as the user types them, into whatever has the focus in the window.
void Type(QWidget *window, const char *text) {
  // The window must have been shown before, as its QWindow receives the events and passes them on
  // to the focus widget. The key code is 0: a text field inserts the event's text, so no table
  // from characters to Qt keys is needed.
  for (const QChar c : QString::fromUtf8(text)) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(window->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(window->windowHandle(), &release);
  }
}

// Each test gets its own temporary folder and a visible owner window. Tests start a dialog through
// the backend, find the widget with Shown(), drive it directly and read the result with Answers().
class FileDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Events left over from an earlier test are thrown away, so that the counts below start from
    // nothing.
    Drain();
    ASSERT_TRUE(folder_.isValid());
    owner_ = std::make_unique<ScopedWindow>(qttest::TopLevelSpec(300, 200));
    ASSERT_TRUE(owner_->ok());
    owner_->show();
  }
  void TearDown() override {
    // A test that stopped at a failed ASSERT leaves its dialog open, and the backend refuses a
    // second one while the first is unanswered. Rejecting it here keeps that failure from
    // spreading to the next test.
    if (QFileDialog *left = Shown())
      left->reject();
    // The answer is taken out of the queue while the owner still exists; only then does the window
    // go.
    Drain();
    owner_.reset();
  }

  // The three filters cover a name that already shows its pattern, the "*.*" pattern, and a name
  // without parentheses that has two patterns split by a semicolon. Flags and filterIndex keep
  // their defaults unless the test sets them.
  backend::FileDialogSpec Request(bool save) const {
    backend::FileDialogSpec request;
    request.save = save;
    request.owner = owner_->id();
    request.filters = {{"Ravelon Settings (*.rvs)", "*.rvs"},
                       {"All Files (*.*)", "*.*"},
                       {"Text", "*.txt;*.text"}};
    request.initialDirectory = folder_.path().toStdString();
    return request;
  }
  // The path is only put together, not looked up, so it works for missing files and for names with
  // a folder in them, such as "nowhere/missing.rvs".
  std::string In(const char *name) const {
    return QDir(folder_.path()).absoluteFilePath(QString::fromUtf8(name)).toStdString();
  }
  // Opening for writing creates an empty file, which the QFile destructor closes. A failed ASSERT
  // here leaves only this helper, not the calling test.
  void Touch(const char *name) const {
    QFile file(QString::fromStdString(In(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Each call runs the loop and empties the queue: an answer is returned once, and events of other
  // kinds are dropped. Answers of a dialog without an owner do not match the id and need their own
  // filter.
  std::vector<backend::Event> Answers() {
    return Only(Drain(), EventType::FileDialogDone, owner_->id());
  }

  QTemporaryDir folder_;
  std::unique_ptr<ScopedWindow> owner_;
};

TEST_F(FileDialogTest, OpenIsSetUpAsAskedAndOwnedByTheWindow) {
  backend::FileDialogSpec request = Request(false);
  // The index counts from zero: 2 picks the third filter, "Text", as the check of
  // selectedNameFilter() shows.
  request.filterIndex = 2;
  ASSERT_TRUE(Backend().startFileDialog(request));
  Drain();
  QFileDialog *dialog = Shown();
  ASSERT_NE(dialog, nullptr);
  // Shown() and Type() need a dialog made of Qt widgets; a native one would offer neither a
  // visible QFileDialog nor a field to send keys to.
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog->viewMode(), QFileDialog::List);
  // Qt reads the patterns from the parentheses; "*.*" means every file, dotted or not.
  const QStringList filters{QStringLiteral("Ravelon Settings (*.rvs)"),
                            QStringLiteral("All Files (*)"), QStringLiteral("Text (*.txt *.text)")};
  // The first name passes unchanged, "*.*" turns into "*", and "Text" gains parentheses holding
  // "*.txt;*.text" with the semicolon made a space.
  EXPECT_EQ(dialog->nameFilters(), filters);
  EXPECT_EQ(dialog->selectedNameFilter(), filters[2]);
  EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder_.path()).absolutePath());
  EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
  EXPECT_EQ(dialog->parentWidget(), owner_->frame());
  // Window modality blocks input to the owner only, not to every window of the program.
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_TRUE(Answers().empty()); // open until answered
}

struct FlagsCase {
  const char *what;
  bool save;
  DWORD flags;
  QFileDialog::FileMode mode;
  bool confirmsOverwrite;
};

// Only OFN_FILEMUSTEXIST changes the file mode, for saving as well as opening. OFN_PATHMUSTEXIST
// leaves AnyFile, so its check shows only when a name is accepted, which the typed-name test
// covers.
const FlagsCase kFlagSets[] = {
    {"open, no check", false, OFN_HIDEREADONLY, QFileDialog::AnyFile, false},
    {"open, the file must exist", false, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
     QFileDialog::ExistingFile, false},
    {"open, the folder must exist", false, OFN_PATHMUSTEXIST, QFileDialog::AnyFile, false},
    {"open, no flags at all", false, 0, QFileDialog::AnyFile, false},
    {"save, no check", true, OFN_HIDEREADONLY, QFileDialog::AnyFile, false},
    {"save, asking before overwriting", true, OFN_OVERWRITEPROMPT, QFileDialog::AnyFile, true},
    {"save, the file must exist", true, OFN_FILEMUSTEXIST | OFN_OVERWRITEPROMPT,
     QFileDialog::ExistingFile, true},
};

TEST_F(FileDialogTest, EachCheckIsMadeOnlyWhenItsFlagAsksForIt) {
  for (const FlagsCase &c : kFlagSets) {
    SCOPED_TRACE(c.what);
    backend::FileDialogSpec request = Request(c.save);
    request.flags = c.flags;
    ASSERT_TRUE(Backend().startFileDialog(request));
    Drain();
    QFileDialog *dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), c.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), c.mode);
    // Qt's option is the negative one, hence the "!": without OFN_OVERWRITEPROMPT it must be set,
    // for open dialogs too.
    EXPECT_EQ(!dialog->testOption(QFileDialog::DontConfirmOverwrite), c.confirmsOverwrite);
    dialog->reject();
    // Reading the answer also empties the queue, and the next round can start its dialog only once
    // this one is answered.
    EXPECT_EQ(Answers().size(), 1u);
  }
}

struct TypedNameCase {
  const char *what;
  DWORD flags;
  const char *typed;
  bool accepted;
};

// The cases pair up: the folder exists in the first two and "nowhere" is never created for the
// last two. Only the folder flag together with the missing folder leads to a refusal.
const TypedNameCase kTypedNames[] = {
    {"a missing file, no check", OFN_HIDEREADONLY, "missing.rvs", true},
    {"a missing file where only the folder must exist", OFN_PATHMUSTEXIST, "missing.rvs", true},
    {"a missing folder, no check", OFN_HIDEREADONLY, "nowhere/missing.rvs", true},
    {"a missing folder where it must exist", OFN_PATHMUSTEXIST, "nowhere/missing.rvs", false},
};

TEST_F(FileDialogTest, OpenTakesTheTypedNameOfAMissingFileUnlessToldToCheck) {
  for (const TypedNameCase &c : kTypedNames) {
    SCOPED_TRACE(c.what);
    backend::FileDialogSpec request = Request(false);
    request.flags = c.flags;
    ASSERT_TRUE(Backend().startFileDialog(request));
    Drain();
    QFileDialog *dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    Type(dialog, c.typed);
    // This makes sure the keys reached the name field before anything is accepted. The relative
    // name is resolved against the dialog's folder, and value(0) gives an empty string if nothing
    // is selected.
    ASSERT_EQ(dialog->selectedFiles().value(0).toStdString(), In(c.typed));
    // A refusal told in a message box of its own loop would hold the test: close any such box.
    QTimer::singleShot(0, dialog, [] {
      // The cast lets only a message box be closed, so the file dialog stays open whichever modal
      // widget is active.
      if (QWidget *box = QApplication::activeModalWidget(); qobject_cast<QMessageBox *>(box))
        box->close();
    });
    // accept() is protected in QFileDialog but public in QDialog, so the call goes through the
    // base class.
    static_cast<QDialog *>(dialog)->accept();
    std::vector<backend::Event> answers = Answers();
    if (c.accepted) {
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(answers[0].state, 1u);
      EXPECT_EQ(answers[0].text, In(c.typed));
      EXPECT_EQ(Shown(), nullptr);
    } else {
      EXPECT_TRUE(answers.empty()); // still open, the user told why
      // The same dialog must still be there, not a new one opened in its place.
      ASSERT_EQ(Shown(), dialog);
      for (QWidget *warning : dialog->findChildren<QMessageBox *>())
        warning->close();
      dialog->reject();
      answers = Answers();
      ASSERT_EQ(answers.size(), 1u);
      EXPECT_EQ(answers[0].state, 0u);
    }
  }
}

struct SaveCase {
  const char *what;
  DWORD flags;
  bool confirmsOverwrite;
};

const SaveCase kSaves[] = {
    {"no overwrite question without the flag", OFN_HIDEREADONLY, false},
    {"an overwrite question with it", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, true},
};

TEST_F(FileDialogTest, SaveAddsTheDefaultSuffixAndAsksBeforeOverwritingOnlyWhenTold) {
  // A folder of the typed name in the working directory, which Qt looks at by mistake.
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  ASSERT_TRUE(QDir(elsewhere.path()).mkdir(QStringLiteral("settings")));
  // The current directory belongs to the whole process, so the old one is kept to be put back.
  const QString working = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  for (const SaveCase &c : kSaves) {
    SCOPED_TRACE(c.what);
    backend::FileDialogSpec request = Request(true);
    request.flags = c.flags;
    // The name comes without a suffix and the extension without a dot: "settings" and "rvs" must
    // give "settings.rvs". That file is never created, so even the second case meets no overwrite
    // question on accepting; only the option is compared.
    request.fileName = "settings";
    request.defaultExtension = "rvs";
    ASSERT_TRUE(Backend().startFileDialog(request));
    Drain();
    QFileDialog *dialog = Shown();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("rvs"));
    EXPECT_EQ(!dialog->testOption(QFileDialog::DontConfirmOverwrite), c.confirmsOverwrite);
    EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Ravelon Settings (*.rvs)"));
    static_cast<QDialog *>(dialog)->accept(); // QFileDialog's own, by the virtual
    const std::vector<backend::Event> answers = Answers();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].state, 1u);
    EXPECT_EQ(answers[0].text, In("settings.rvs")); // the name typed, with the default suffix
  }
  QDir::setCurrent(working);
}

TEST_F(FileDialogTest, AcceptingGivesThePathAndOurLoopRunsMeanwhile) {
  Touch("chosen.rvs");
  ASSERT_TRUE(Backend().startFileDialog(Request(false))); // returns at once, the dialog open
  // No Drain() comes before this check: the dialog must be visible as soon as the call returns.
  ASSERT_NE(Shown(), nullptr);
  // Our loop goes on while the dialog is open: the owner still presents and gets its events.
  const int w = owner_->created().clientWidth, h = owner_->created().clientHeight;
  const std::vector<platform::SurfacePixel> pixels = qttest::Pattern(w, h, 5);
  Backend().present(owner_->id(), backend::SurfaceView{pixels.data(), w, h}, RECT{0, 0, w, h});
  // The size has to change, as Qt sends no resize event for the size a widget already has.
  owner_->frame()->resize(320, 210);
  EXPECT_EQ(Only(Drain(), EventType::Resized, owner_->id()).size(), 1u);
  // Pixels lie row by row, so x 3, y 4 is at 4 * w + 3; with a width of 300 that is 1203. It must
  // still hold what was presented before the resize.
  EXPECT_EQ(owner_->surface()->image().pixel(3, 4), pixels[static_cast<size_t>(4) * w + 3]);
  QFileDialog *dialog = Shown();
  ASSERT_NE(dialog, nullptr);
  Type(dialog, "chosen.rvs");
  ASSERT_EQ(dialog->selectedFiles().value(0).toStdString(), In("chosen.rvs"));
  static_cast<QDialog *>(dialog)->accept();
  const std::vector<backend::Event> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].state, 1u);
  EXPECT_EQ(answers[0].text, In("chosen.rvs"));
  EXPECT_EQ(Shown(), nullptr);
}

TEST_F(FileDialogTest, CancellingGivesStateZero) {
  Touch("there.rvs");
  backend::FileDialogSpec request = Request(false);
  // A preset name makes the check on the text mean something: cancelling must give an empty
  // string, not the name already in the field.
  request.fileName = "there.rvs";
  ASSERT_TRUE(Backend().startFileDialog(request));
  Drain();
  QFileDialog *dialog = Shown();
  ASSERT_NE(dialog, nullptr);
  dialog->reject();
  const std::vector<backend::Event> answers = Answers();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].state, 0u);
  EXPECT_EQ(answers[0].text, "");
}

TEST_F(FileDialogTest, OneAtATimeAndAnOwnerDestroyedMeanwhileCancels) {
  ASSERT_TRUE(Backend().startFileDialog(Request(false)));
  // Its answer would name no dialog: a second one cannot be told apart.
  EXPECT_FALSE(Backend().startFileDialog(Request(true)));
  Drain();
  // The id is copied first, because the answer has to be matched to the owner after its window is
  // destroyed.
  const backend::NativeId owner = owner_->id();
  Backend().destroyWindow(owner);
  const std::vector<backend::Event> answers = Only(Drain(), EventType::FileDialogDone, owner);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].state, 0u);
  EXPECT_EQ(Shown(), nullptr);
  // With the first one answered the next one opens, owned by no window.
  backend::FileDialogSpec request;
  ASSERT_TRUE(Backend().startFileDialog(request));
  Drain();
  ASSERT_NE(Shown(), nullptr);
  EXPECT_EQ(Shown()->parentWidget(), nullptr);
  Shown()->reject();
  // A dialog without an owner answers with window id 0, so Answers(), which filters by owner_,
  // would miss it.
  EXPECT_EQ(Only(Drain(), EventType::FileDialogDone, 0).size(), 1u);
}

} // namespace
