#pragma once

#include <string>

namespace engine {
class ResourceStore;
}

namespace drenchwick {

class ContentErrors;
struct GameContent;

// Loads and checks all designer data from a content folder. The game starts only when
// `errors` stays empty; otherwise every problem found is reported, none is fatal here.
class ContentLoader {
public:
    static void Load(const std::string& contentDir, engine::ResourceStore& resources, GameContent& content,
                     ContentErrors& errors);
};

} // namespace drenchwick
