// Qt's own widget file dialog (not the desktop's, so it behaves alike under any desktop and on
// a bare X server) set up for a common open or save dialog. The caller opens it with open().
#pragma once

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

#include "platform/backend/backend.h"

class QFileDialog;
class QWidget;

namespace qtbackend {

QFileDialog *MakeFileDialog(const backend::FileDialogSpec &request, QWidget *owner);

// The filters as Qt reads them: each display name ending in its patterns in parentheses.
QStringList NameFilters(const std::vector<std::pair<std::string, std::string>> &filters);

// The chosen file as our layer names it: an absolute path in the file system's bytes.
std::string ChosenPath(const QFileDialog &dialog);

} // namespace qtbackend
