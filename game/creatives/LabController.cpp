/*
 * Runs a table where clicked items fly to plates and fuse when they match a recipe.
 * m_ResultPlatesItems is the shared state: slot i holds the item claimed for plate i, or null.
 * InsertItem fills a slot and restarts CheckRecipe, which waits out the flight, compares the slots
 * with the recipes and, on a match, plays the whole fusing sequence to the final event. RemoveItem
 * empties a slot and sends the item home. Awake has to run first, since it sizes the slots.
 */
#include "game/creatives/LabController.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/creatives/LabItem.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <algorithm>
#include <cctype>

namespace drenchwick {

engine::AnimationCurve LabController::DefaultPopCurve() {
    // Rises to 1 at 0.3 of the time and falls back to 0 at the end, so a pop swells quickly and
    // returns to normal size.
    return engine::AnimationCurve(
        {{0.0f, 0.0f, 0.0f, 6.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

void LabController::Awake() {
    SetStatus(c_ChooseText);
    // One slot per plate, so the plates have to be assigned before Awake.
    m_ResultPlatesItems.assign(m_ResultPlates.size(), nullptr);
}

bool LabController::GetAvailablePlate(int& index) const {
    // The lowest free index wins: with plates 0 and 2 taken, the next item goes to 1.
    for (std::size_t i = 0; i < m_ResultPlatesItems.size(); ++i) {
        if (!m_ResultPlatesItems[i]) {
            index = static_cast<int>(i);
            return true;
        }
    }
    index = -1;
    return false;
}

bool LabController::ResultPlatesContains(const LabItem* item) const {
    // Empty slots hold null, so a null item would be found without the first check.
    return item && std::find(m_ResultPlatesItems.begin(), m_ResultPlatesItems.end(), item) !=
                       m_ResultPlatesItems.end();
}

void LabController::InsertItem(LabItem* item) {
    int plate = -1;
    if (item && GetAvailablePlate(plate) && m_ResultPlates[static_cast<std::size_t>(plate)]) {
        // Claimed before the flight starts, so a second item clicked meanwhile gets another plate.
        m_ResultPlatesItems[static_cast<std::size_t>(plate)] = item;
        item->TravelTo(m_ResultPlates[static_cast<std::size_t>(plate)]->Position(), m_ItemTravelDuration,
                       m_ItemTravelParabolaHeight, &m_ItemMovementCurve,
                       [this, item] { StartRoutine(Pop(item)); });
    }
    // Also with every plate taken: the click restarts the wait before the check.
    StopRoutine(m_CheckRoutine);
    m_CheckRoutine = StartRoutine(CheckRecipe());
}

void LabController::RemoveItem(LabItem* item) {
    auto slot = std::find(m_ResultPlatesItems.begin(), m_ResultPlatesItems.end(), item);
    // A null item would match an empty slot in the search above, hence the check on the item as
    // well.
    if (!item || slot == m_ResultPlatesItems.end()) {
        return;
    }
    *slot = nullptr;
    // The slot is already free, so another item may claim the plate during this flight. No
    // callback is passed, so there is no pop on landing.
    item->TravelTo(item->InitialPosition(), m_ItemTravelDuration, m_ItemTravelParabolaHeight, nullptr,
                   nullptr);
}

engine::Routine LabController::Pop(LabItem* item) {
    engine::Log::Info("POP");
    engine::Transform& t = item->GetTransform();
    const engine::Vec3 one(1.0f);
    float elapsed = 0.0f;
    while (elapsed < m_ItemPopDuration) {
        elapsed += Time().DeltaTime();
        const float k =
            m_ItemPopCurve.Evaluate(m_ItemPopDuration > 0.0f ? elapsed / m_ItemPopDuration : 1.0f);
        // At k 0 the scale is 1 and at k 1 it is m_ItemPopSize; with a size of 1.2, k 0.5 gives
        // 1.1.
        t.SetLocalScale(one + (one * m_ItemPopSize - one) * k);
        co_await engine::NextFrame{};
    }
}

engine::Routine LabController::CheckRecipe() {
    // Covers the flight of the last item plus a pause. The slots are read only afterwards, so an
    // item taken back during the wait no longer counts.
    engine::WaitForSeconds toCombine(m_ItemTravelDuration + m_DelayToCombine);
    co_await toCombine;

    int ready = -1; // the last ready recipe wins
    for (std::size_t i = 0; i < m_Recipes.size(); ++i) {
        if (m_Recipes[i].RecipeIsReady(m_ResultPlatesItems)) {
            ready = static_cast<int>(i);
        }
    }
    if (ready < 0) {
        co_return;
    }
    // A reference held across the waits below: m_Recipes must not be resized while this routine
    // runs.
    const LabRecipe& recipe = m_Recipes[static_cast<std::size_t>(ready)];

    SetStatus(c_FusingText);
    for (std::size_t i = 0; i < m_ResultPlatesItems.size(); ++i) {
        LabItem* item = m_ResultPlatesItems[i];
        if (!item || !m_ResultPlates[i]) {
            continue;
        }
        const engine::Vec3 plate = m_ResultPlates[i]->Position();
        PlaceEffect(m_MergeItemFX, plate);
        // The rise lasts as long as the wait that follows, so the recipe's effect is switched on
        // as the items reach the top.
        item->TravelTo(plate + engine::Vec3(0.0f, m_HeightToCombine, 0.0f), m_DelayToAppear, 0.0f,
                       &m_ItemMovementCurve, nullptr);
    }
    if (m_FusingFeedbacks) {
        m_FusingFeedbacks->PlayFeedbacks();
    }

    engine::WaitForSeconds toAppear(m_DelayToAppear);
    co_await toAppear;
    if (recipe.ResultFX()) {
        recipe.ResultFX()->GetGameObject().SetActive(true);
    }

    engine::WaitForSeconds toShow(1.0f);
    co_await toShow;
    if (m_AfterMergeLights) {
        m_AfterMergeLights->SetActive(true);
    }
    // A slot emptied by a click during the merge is skipped.
    for (LabItem* item : m_ResultPlatesItems) {
        if (item) {
            item->StartHover();
            PlaceEffect(m_DisappearItemFX, item->GetTransform().Position());
        }
    }
    std::string name = recipe.ResultName();
    // Taking unsigned char matters: toupper is undefined for negative values, which a plain char
    // may hold.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    SetStatus(name);
    if (recipe.Result()) {
        recipe.Result()->SetActive(true);
    }
    if (m_CompletedFeedbacks) {
        m_CompletedFeedbacks->PlayFeedbacks();
    }
    // Raised last, so listeners find the status text set and the result object already active.
    OnShowResult.Raise();
}

void LabController::SetStatus(const std::string& text) {
    if (m_StatusText) {
        m_StatusText->SetText(text);
    }
}

void LabController::PlaceEffect(const engine::Template& effect, const engine::Vec3& position) {
    if (!effect) {
        return;
    }
    if (engine::GameObject* fx = ObjectPoolingSystem::Get(effect)) {
        fx->GetTransform().SetPosition(position);
    }
}

} // namespace drenchwick
