#include "platform/backend/qt/file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/wintypes/winconst.h"

namespace qtbackend {
namespace {

// "*.*" is every file to the programs that write it, dotted or not; to Qt only dotted ones.
QString EveryFileMeantByStarDotStar(const QString &patterns) {
  QStringList parts =
      patterns.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
  for (QString &part : parts)
    if (part == QLatin1String("*.*"))
      part = QStringLiteral("*");
  return parts.join(QLatin1Char(' '));
}

// Qt's dialog with the one check Qt lacks: a typed name in a folder that does not exist is
// refused when the caller asks for an existing path, and accepted otherwise.
class CommonFileDialog : public QFileDialog {
public:
  CommonFileDialog(QWidget *owner, bool pathMustExist)
      : QFileDialog(owner), pathMustExist_(pathMustExist) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (pathMustExist_ && !files.isEmpty() && !QFileInfo(files.first()).absoluteDir().exists()) {
      // Told without a nested loop, as everything else here: our own loop keeps running.
      auto *warning = new QMessageBox(QMessageBox::Warning, windowTitle(),
                                      QFileInfo(files.first()).absolutePath() +
                                          QStringLiteral("\nPath does not exist."),
                                      QMessageBox::Ok, this);
      warning->setAttribute(Qt::WA_DeleteOnClose);
      warning->open();
      return;
    }
    QFileDialog::accept();
  }

private:
  bool pathMustExist_;
};

} // namespace

QStringList NameFilters(const std::vector<std::pair<std::string, std::string>> &filters) {
  // Qt takes the patterns from the parentheses that end the display name.
  static const QRegularExpression kEndingPatterns(QStringLiteral("^(.*)\\(([^()]*)\\)\\s*$"));
  QStringList out;
  for (const auto &[name, patterns] : filters) {
    const QString display = QString::fromUtf8(name.c_str()).trimmed();
    const QRegularExpressionMatch ending = kEndingPatterns.match(display);
    if (ending.hasMatch()) {
      out << ending.captured(1) + QLatin1Char('(') +
                 EveryFileMeantByStarDotStar(ending.captured(2)) + QLatin1Char(')');
    } else {
      const QString own = EveryFileMeantByStarDotStar(QString::fromUtf8(patterns.c_str()));
      out << (display.isEmpty() ? own : display) + QStringLiteral(" (") + own + QLatin1Char(')');
    }
  }
  return out;
}

QFileDialog *MakeFileDialog(const backend::FileDialogSpec &request, QWidget *owner) {
  // Each check happens only when its flag asks for it: without OFN_FILEMUSTEXIST an open
  // dialog takes the typed name of a file that does not exist.
  auto *dialog = new CommonFileDialog(owner, request.flags & OFN_PATHMUSTEXIST);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog->setFileMode(request.flags & OFN_FILEMUSTEXIST ? QFileDialog::ExistingFile
                                                        : QFileDialog::AnyFile);
  // Names only, as the classic dialog lists them: Qt's detail columns are sized for short
  // samples and cut the real sizes, types and dates off.
  dialog->setViewMode(QFileDialog::List);
  if (!request.title.empty())
    dialog->setWindowTitle(QString::fromUtf8(request.title.c_str()));
  const QStringList filters = NameFilters(request.filters);
  if (!filters.isEmpty()) {
    dialog->setNameFilters(filters);
    if (request.filterIndex >= 0 && request.filterIndex < filters.size())
      dialog->selectNameFilter(filters[request.filterIndex]);
  }
  if (!request.initialDirectory.empty())
    dialog->setDirectory(QFile::decodeName(request.initialDirectory.c_str()));
  if (!request.fileName.empty())
    dialog->selectFile(QFile::decodeName(request.fileName.c_str()));
  if (!request.defaultExtension.empty())
    dialog->setDefaultSuffix(QString::fromUtf8(request.defaultExtension.c_str()));
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & OFN_OVERWRITEPROMPT));
  return dialog;
}

std::string ChosenPath(const QFileDialog &dialog) {
  const QStringList files = dialog.selectedFiles();
  if (files.isEmpty())
    return {};
  QString path = QFileInfo(files.first()).absoluteFilePath();
  // Qt skips the default suffix when the typed name is a folder in the working directory, not
  // in the dialog's: the name typed without one still gets it.
  const QFileInfo chosen(path);
  if (!dialog.defaultSuffix().isEmpty() && !chosen.fileName().contains(QLatin1Char('.')) &&
      !chosen.isDir())
    path += QLatin1Char('.') + dialog.defaultSuffix();
  return QFile::encodeName(path).toStdString();
}

} // namespace qtbackend
