#pragma once
// One picture per chapter with every level's two pictures side by side and their blocks
// outlined, for looking over a chapter at a glance.

#include "content/common/Canvas.h"
#include "content/levels/Level.h"

#include <memory>
#include <vector>

namespace content::levels {

std::unique_ptr<Canvas> contactSheet(int chapter, const std::vector<GeneratedLevel>& levels);

} // namespace content::levels
