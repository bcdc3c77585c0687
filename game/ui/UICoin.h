#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {
class Text;
}

namespace drenchwick {

// The coin balance, in whole coins and at least four digits ("0007").
class UICoin : public engine::Component {
public:
    engine::Text* m_Label = nullptr; // designer-set

    void UpdateCurrency();
    void AddCoins(std::int32_t value); // for a control to bind; nothing in the game calls it

    void Start() override;
    void OnDestroy() override;
};

} // namespace drenchwick
