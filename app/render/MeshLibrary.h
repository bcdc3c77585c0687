#pragma once

#include "app/render/MeshData.h"

#include <string_view>
#include <vector>

namespace drenchwick::render {

// The game's models, built in code from low-poly parts, by the mesh names the scene uses.
// Each is about one unit across (props are stretched to their size by the renderer), with
// its origin on the ground at its centre.
class MeshLibrary {
public:
    static const std::vector<std::string_view>& Names(); // every name with a model of its own
    static bool Has(std::string_view name);
    static MeshData Build(std::string_view name); // a plain box for a name it does not know
    static MeshData UnknownBox();
};

} // namespace drenchwick::render
