// A QMenuBar kept in line with our menu model. Actions that still match the model are updated
// in place, so a menu the user has open stays open and the pick in it is not lost.
#pragma once

#include <functional>
#include <vector>

#include "platform/backend/backend.h"

class QMenuBar;

namespace qtbackend {

using MenuCommandHandler = std::function<void(UINT command)>;

void SyncMenuBar(QMenuBar *bar, const std::vector<backend::MenuItemModel> &model,
                 const MenuCommandHandler &onCommand);

} // namespace qtbackend
