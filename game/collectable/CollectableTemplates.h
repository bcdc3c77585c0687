/*
 * Holds the names under which the pickups, sparkle and chest are registered and later looked up.
 */
#pragma once

namespace engine {
class Application;
}

namespace drenchwick {

struct GameContent;

// The pickups and the reward chest.
class CollectableTemplates {
public:
    static constexpr const char* kCoin = "Coin";
    static constexpr const char* kLifePickup = "LifePickup";
    static constexpr const char* kCollectSparkle = "CollectSparkle";
    static constexpr const char* kRewardChest = "RewardChest";

    // Also registers the chest's spawn burst, named in TemplateNames.
    static void Register(engine::Application& app, const GameContent& content);
};

} // namespace drenchwick
