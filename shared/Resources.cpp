// Lookup of embedded resources by name.
#include "shared/Resources.h"

#include "shared/Text.h"

namespace trivok {

const ResourceData* findResource(std::string_view name) {
    for (const ResourceData& r : embeddedResources())
        if (equalsIgnoreCase(r.name, name)) return &r;
    return nullptr;
}

}  // namespace trivok
