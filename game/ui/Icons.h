#pragma once

namespace drenchwick {

// Pictures the interface shows that no upgrade names: the same mark wherever the thing appears.
struct Icons {
    static constexpr const char* kCoin = "icon_coin";
    static constexpr const char* kLife = "icon_life";
    static constexpr const char* kGoldBar = "icon_gold_bar";
    static constexpr const char* kBoss = "icon_boss";
};

} // namespace drenchwick
