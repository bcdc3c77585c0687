/*
 * Keeps the stream's end point at the right distance and leaves wet floor and splashes behind it.
 * Each frame Update runs ChangeRange, which moves the end point to the aimed enemy or to full
 * range, redraws the parabola and, where something under the jet needs it, switches the object off
 * and on. The damage volume is made once in Start and kept beside the jet, with its far end tied
 * to the same end point. Range results and the check for a needed reset are both cached, since
 * they are asked for constantly.
 */
#include "game/weapons/WaterJet.h"

#include "engine/app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/HierarchyRevision.h"
#include "game/effects/ChainLine.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/ParabolaMaker.h"
#include "game/weapons/WeaponAOEStrip.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponTarget.h"

#include <algorithm>
#include <cstring>
#include <glm/geometric.hpp>
#include <limits>

namespace drenchwick {

void WaterJet::Inject(engine::DiContainer& container) {
    m_Player = container.Resolve<Player>();
}

// Multiplies the weapon's base range, or 1 when there is no weapon upgrade, by the combined run
// and permanent bonus. The product is kept until one of the inputs below differs.
float WaterJet::Range() const {
    // Worked out again only when a level may have changed: the jets ask every frame.
    const float base = m_WeaponUpgrade ? m_WeaponUpgrade->m_Range : 1.0f;
    std::uint32_t baseBits = 0; // the web toolchain's library has no std::bit_cast
    std::memcpy(&baseBits, &base, sizeof baseBits);
    // These inputs are the cache key. Anything new that affects the range has to be added here, or
    // the old value would go on being returned. The preferences revision makes a change in saved
    // data count as well.
    const RangeInputs now{m_WeaponUpgrade,
                          m_RangeUpgrade,
                          m_RangeUpgradePermanent,
                          baseBits,
                          m_RangeUpgrade ? m_RangeUpgrade->Level() : 0,
                          engine::PlayerPrefs::Revision()};
    if (!m_RangeKnown || !(now == m_RangeFrom)) {
        m_Range = base * BonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent);
        m_RangeFrom = now;
        m_RangeKnown = true;
    }
    return m_Range;
}

void WaterJet::MadeAhead() {
    if (m_RangeUpgrade) {
        m_RangeUpgrade->OnUpgraded.Await(this);
    }
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Await(this);
    }
}

void WaterJet::Start() {
    CreateDamageVolume();
    ChangeRange(); // before the auto-aim is known: the full range
    PlayerRigidbody = m_Player ? m_Player->GetComponent<engine::Rigidbody>() : nullptr;
    // The namespace is spelled out because the member of the same name hides the type inside this
    // class.
    WeaponTarget = GetGameObject().GetComponentInParent<drenchwick::WeaponTarget>();
    m_WeaponAutoAim = GetGameObject().GetComponentInParent<WeaponAutoAim>();
    if (m_RangeUpgrade) {
        m_RangeUpgrade->OnUpgraded.Add(this, &WaterJet::ChangeRange);
    }
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Add(this, &WaterJet::ChangeRange);
    }
}

void WaterJet::OnDestroy() {
    // Undoes the subscriptions from Start, so that no upgrade event calls into a destroyed jet.
    if (m_RangeUpgrade) {
        m_RangeUpgrade->OnUpgraded.Remove(this, &WaterJet::ChangeRange);
    }
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Remove(this, &WaterJet::ChangeRange);
    }
}

void WaterJet::Update() {
    if (Time().Time() - LastTimeSpawnedWetFloor >= m_IntervalToSpawnWetFloor) {
        SpawnWetFloor();
        LastTimeSpawnedWetFloor = Time().Time();
    }
    // Needed every frame and not just on upgrades, because the distance to the aimed enemy changes
    // as either side moves.
    ChangeRange();
}

void WaterJet::LateUpdate() {
    if (Time().Time() - LastTimeSpawnedSplash >= m_IntervalToSpawnSplash) {
        SpawnSplash();
        LastTimeSpawnedSplash = Time().Time();
    }
}

void WaterJet::ChangeRange() {
    // Every call passes the jet through a deactivation and an activation, which resets what
    // hangs under it; with nothing under it that keeps state, the pass would change nothing.
    const bool reset = SomethingToReset();
    // Both halves of the pass use the one answer taken above. Asking again after the deactivation
    // would give true every time, since an inactive jet counts as needing the pass.
    if (reset) {
        GetGameObject().SetActive(false);
    }
    if (m_EndPoint) {
        engine::Vec3 local = m_EndPoint->LocalPosition();
        EnemyBase* aimed = m_WeaponAutoAim ? m_WeaponAutoAim->EnemyTarget() : nullptr;
        if (aimed) {
            float distance = glm::distance(GetTransform().Position(), aimed->GetTransform().Position());
            // The smaller value wins: a near enemy shortens the stream to its distance, while one
            // beyond the range cannot stretch it. Only z changes, so the end point keeps its
            // sideways and vertical offset.
            local.z = std::min(distance * c_RangeConversion, Range() * c_RangeConversionBalance);
        } else {
            local.z = Range() * c_RangeConversionBalance;
        }
        m_EndPoint->SetLocalPosition(local);
    }
    if (m_ParabolaMaker) {
        // Comes after the end point has moved, so the curve is drawn to its new place.
        m_ParabolaMaker->DoParabola();
    }
    if (reset) {
        GetGameObject().SetActive(true);
    }
}

namespace {
// Searches the whole tree below for a single component and stops at the first. Child objects that
// hold nothing but a transform do not count.
bool AnyComponentUnder(const engine::Transform& t) {
    for (const engine::Transform* child : t.Children()) {
        if (!child->Owner().Components().empty() || AnyComponentUnder(*child)) {
            return true;
        }
    }
    return false;
}
} // namespace

bool WaterJet::SomethingToReset() const {
    if (!GetGameObject().ActiveSelf()) {
        return true; // the pass switches it on
    }
    // Only a component or a child coming can make a pass matter; one going may leave the
    // answer at true, which costs a pass but changes nothing.
    const std::uint64_t revision = engine::HierarchyRevision();
    // The tree is walked again only after the hierarchy revision has moved; in between, the stored
    // answer is good.
    if (revision != m_CheckedAt) {
        m_CheckedAt = revision;
        m_PassMatters = !OwnPartsOnly() || AnyComponentUnder(GetTransform());
    }
    return m_PassMatters;
}

bool WaterJet::OwnPartsOnly() const {
    // The jet's own parts (stream, line, chain) keep nothing a pass resets.
    for (const auto& c : GetGameObject().Components()) {
        if (c.get() != this && c.get() != m_ParabolaMaker && !c->As<engine::LineRenderer>() &&
            !c->As<ChainLine>()) {
            return false;
        }
    }
    return true;
}

void WaterJet::CreateDamageVolume() {
    // Does nothing without a template, and nothing again once a volume exists, so a jet never owns
    // two.
    if (!m_DamageVolume || DamageVolume) {
        return;
    }
    engine::GameObject* volume =
        ObjectPoolingSystem::Make(m_DamageVolume, [this] { return App().Instantiate(m_DamageVolume); });
    if (!volume) {
        return;
    }
    // Beside the jet, not under it: the jet passes through a deactivation every frame, which
    // would empty the volume's tracker and restart its ticks each time.
    volume->GetTransform().SetParent(GetTransform().Parent(), false);
    if (auto* strip = volume->GetComponent<WeaponAOEStrip>()) {
        // The strip runs from the jet to the end point that ChangeRange moves. Both ends are set
        // before Fit is called.
        strip->m_From = &GetTransform();
        strip->m_To = m_EndPoint;
        strip->Fit();
    }
    DamageVolume = volume;
}

// Looks straight down for the ground under the spawn position. On a miss it returns false and
// leaves the output untouched, so callers must check the result before they use the point.
bool WaterJet::DropRay(engine::Vec3& hit) const {
    if (!m_SpawnPosition) {
        return false;
    }
    engine::RaycastHit result;
    // Starting two units higher lets the ray find the ground even when the spawn position lies
    // level with it or slightly below.
    engine::Vec3 origin = m_SpawnPosition->Position() + engine::Vec3(0.0f, 2.0f, 0.0f);
    if (App().Physics().Raycast(origin, engine::Vec3(0.0f, -1.0f, 0.0f),
                                std::numeric_limits<float>::infinity(), m_Ground, result)) {
        hit = result.point;
        return true;
    }
    return false;
}

void WaterJet::SpawnWetFloor() {
    if (!m_WetFloor || !m_SpawnPosition) {
        return;
    }
    engine::GameObject* decal = ObjectPoolingSystem::Get(m_WetFloor);
    if (!decal) {
        return;
    }
    engine::Vec3 hit;
    // Without ground below, the decal is placed at the spawn position itself.
    decal->GetTransform().SetPosition(DropRay(hit) ? hit : m_SpawnPosition->Position());
    decal->GetTransform().SetEulerAngles(engine::Vec3(0.0f, App().CosmeticRng().Range(0.0f, 360.0f), 0.0f));
}

void WaterJet::SpawnSplash() {
    if (m_SplashFX.empty() || !m_SpawnPosition) {
        return;
    }
    // Relies on the upper bound being left out: three effects give index 0, 1 or 2. The empty list
    // was turned away above.
    const engine::Template& source = m_SplashFX[static_cast<std::size_t>(
        App().CosmeticRng().Range(0, static_cast<int>(m_SplashFX.size())))];
    engine::GameObject* splash = ObjectPoolingSystem::Get(source);
    if (!splash) {
        return;
    }
    engine::Transform& t = splash->GetTransform();
    engine::Vec3 hit;
    t.SetPosition(DropRay(hit) ? hit + SplashSpawnOffset : m_SpawnPosition->Position());
    t.SetPosition(t.Position() + SplashSpawnOffset);
    engine::Vec3 euler = t.EulerAngles();
    t.SetEulerAngles(engine::Vec3(euler.x, App().CosmeticRng().Range(0.0f, 360.0f), euler.z));
    // With no enemy in range, or no WeaponTarget found, the splash is moved ahead in the player's
    // direction of travel. The velocity is normalized, so speed makes no difference and a player
    // standing still adds no offset.
    if (!(WeaponTarget && WeaponTarget->HasAnyEnemyInRange()) && PlayerRigidbody) {
        t.SetPosition(t.Position() +
                      engine::NormalizeOrZero(PlayerRigidbody->Velocity()) * SplashSpawnOffsetByVelocity);
    }
}

} // namespace drenchwick
