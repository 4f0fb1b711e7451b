// The designs of the program icons.
#pragma once
#include <vector>

#include "tools/icongen/Vector.h"

namespace icongen {

// The game's icon ("trivok") and the editor's ("trivmaker").
std::vector<Design> designs();

}  // namespace icongen
