#pragma once

#include "Image.h"
#include "Text.h"

#include <map>
#include <string>

namespace assetgen {

// One picture of every slot as the game shows it (source rectangle, quad size, tint,
// blend, with the alpha test) on the game's backdrop, each with its slot number.
Image ContactSheet(const std::map<std::string, Image>& pictures, const Font& font);

} // namespace assetgen
