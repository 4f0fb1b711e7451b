// Named raw-data resources embedded in a program (pictures, waves, built-in maps, texts).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace trivok {

struct ResourceData {
    std::string_view name;  // path below data/, e.g. "pictures/herz.png" or "maps/map1.map"
    const std::uint8_t* data;
    std::size_t size;
};

// The resources linked into this program; defined by the generated table of each program.
std::span<const ResourceData> embeddedResources();

// Finds a resource by name without regard to letter case; nullptr when there is none.
const ResourceData* findResource(std::string_view name);

}  // namespace trivok
