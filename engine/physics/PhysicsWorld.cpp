// The physics world.
//
// [SECTION] Construction and settings
// [SECTION] Registration
// [SECTION] Step
// [SECTION] Step phases
// [SECTION] Delivery
// [SECTION] Queries

#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeTests.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <string>

namespace engine {

namespace {

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Slack around each collider's planned move in the pair search, so the pushes of a step
// rarely need a second search.
constexpr float kSweepRoom = 0.1f;
// A pressing crowd may get up to this many times the set sweeps.
constexpr int kMaxSweepFactor = 4;
// How far apart two solid shapes may be and still join the pushes of a step.
constexpr float kSolverReach = 2.0f * kSweepRoom;
// From this many triggers searching the grid on, the wide solids are filed by cell before
// the triggers look.
constexpr std::size_t kTriggersWorthFiling = 8;
// A trigger meeting no more solids than this by its layers looks through them rather than
// searching the grid.
constexpr std::size_t kFewSolids = 8;

// 1 on each axis the constraints leave free: looked up, as the three freeze bits give eight cases.
Vec3 FreedomOf(RigidbodyConstraints constraints) {
    static const Vec3 kFreedom[8] = {{1, 1, 1}, {0, 1, 1}, {1, 0, 1}, {0, 0, 1},
                                     {1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
    return kFreedom[static_cast<std::uint32_t>(constraints) &
                    static_cast<std::uint32_t>(RigidbodyConstraints::FreezePosition)];
}

// Which contact hooks the object's components override.
std::uint8_t HooksOf(const GameObject& object) {
    const unsigned phases = object.ComponentPhases();
    return static_cast<std::uint8_t>(((phases & detail::kTriggerHooks) ? ProxyCore::kHearsTriggers : 0) |
                                     ((phases & detail::kCollisionHooks) ? ProxyCore::kHearsCollisions : 0));
}

// Layers outside 0..31 read as layer 0.
int LayerOf(const GameObject& object) {
    const int layer = object.Layer();
    return LayerMask::IsLayer(layer) ? layer : 0;
}

} // namespace

// [SECTION] Construction and settings

PhysicsWorld::PhysicsWorld(Application&) {
    std::fill(std::begin(m_LayerRows), std::end(m_LayerRows), ~0u);
    m_Bodies.emplace_back(); // slot 0: static geometry
}

PhysicsWorld::~PhysicsWorld() {
    // Anything still registered must not reach back into a world that is gone.
    for (ColliderProxy& p : m_Proxies) {
        if (p.collider) {
            p.collider->m_World = nullptr;
            p.collider->m_Slot = Collider::kNoSlot;
        }
    }
    for (BodyState& b : m_Bodies) {
        if (b.body) {
            b.body->m_World = nullptr;
            b.body->m_Slot = Rigidbody::kNoSlot;
        }
    }
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMask::IsLayer(a) || !LayerMask::IsLayer(b)) {
        Log::Error("[PhysicsWorld] IgnoreLayerCollision needs layers 0..31, not " + std::to_string(a) +
                   " and " + std::to_string(b));
        return;
    }
    if (ignore) {
        m_LayerRows[a] &= ~(1u << b);
        m_LayerRows[b] &= ~(1u << a);
    } else {
        m_LayerRows[a] |= 1u << b;
        m_LayerRows[b] |= 1u << a;
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!LayerMask::IsLayer(a) || !LayerMask::IsLayer(b)) {
        return false;
    }
    return !LayerMeets(a, b);
}

LayerMask PhysicsWorld::CollisionMask(int layer) const {
    return LayerMask::IsLayer(layer) ? LayerMask(m_LayerRows[layer]) : LayerMask::None();
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    m_Iterations = std::max(iterations, 1);
    m_Sweeps = m_Iterations;
}

void PhysicsWorld::SetContactOffset(float offset) {
    if (offset >= 0.0f && std::isfinite(offset)) {
        m_ContactOffset = offset;
    }
}

void PhysicsWorld::SetGridCellSize(float size) {
    m_Grid.SetCellSize(size);
    m_EscapeGrid.SetCellSize(size);
    m_TriggerGrid.SetCellSize(size);
}

// [SECTION] Registration

std::uint32_t PhysicsWorld::NextSerial() {
    if (m_NextSerial == 0) {
        m_NextSerial = 1; // 0 marks a free slot
    }
    return m_NextSerial++;
}

void PhysicsWorld::ReserveColliders(std::size_t colliders) {
    if (colliders <= m_Reserved) {
        return;
    }
    m_Reserved = colliders;
    m_Proxies.reserve(m_Reserved);
    m_Cores.reserve(m_Reserved);
    m_QueryLayers.reserve(m_Reserved);
    m_FreeProxies.reserve(m_Reserved);
    m_Bodies.reserve(m_Reserved + 1); // a body holds a collider or more, besides slot 0
    m_FreeBodies.reserve(m_Reserved);
    m_Grid.Reserve(m_Reserved);
    m_EscapeGrid.Reserve(m_Reserved);
    m_TriggerGrid.Reserve(m_Reserved);
    m_Triggers.reserve(m_Reserved);
    m_Escaped.reserve(m_Reserved);
    m_EscapedNow.resize(m_Reserved, 0);
    m_LayerSolids.Reserve(m_Reserved);
    m_Found.resize(2 * m_Reserved); // a trigger's candidates from both searches
    m_Overlaps.Reserve(m_Reserved);
    m_Contacts.ReserveEvents(m_Reserved); // as many beginning or ending in one step as the overlaps
    m_Heard.reserve(4 * m_Reserved);
    m_Extra.reserve(4 * m_Reserved);
    m_Solver.Reserve(m_Reserved + 1, 4 * m_Reserved);
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_Slot != Collider::kNoSlot) {
        return;
    }
    std::uint32_t slot;
    if (!m_FreeProxies.empty()) {
        slot = m_FreeProxies.back();
        m_FreeProxies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Proxies.size());
        if (slot >= m_Reserved) {
            // Room for a step's worth of work grows with the colliders, never inside a step.
            ReserveColliders(2 * (static_cast<std::size_t>(slot) + 1));
        }
        m_Proxies.emplace_back();
        m_Cores.emplace_back();
        m_QueryLayers.emplace_back();
    }
    m_Cores[slot] = ProxyCore{};
    m_QueryLayers[slot] = 1u << LayerOf(collider.GetGameObject());
    ColliderProxy& p = m_Proxies[slot];
    p = ColliderProxy{};
    p.collider = &collider;
    p.serial = NextSerial();
    collider.m_World = this;
    collider.m_Slot = slot;
    collider.m_Serial = p.serial;
    LinkBody(p);
    ++m_ColliderCount;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.m_World != this || collider.m_Slot == Collider::kNoSlot) {
        return;
    }
    // Its contacts are not looked at again: events and records check the serial first.
    m_Proxies[collider.m_Slot] = ColliderProxy{};
    m_Cores[collider.m_Slot] = ProxyCore{};
    m_QueryLayers[collider.m_Slot] = 0;
    m_FreeProxies.push_back(collider.m_Slot);
    collider.m_Slot = Collider::kNoSlot;
    --m_ColliderCount;
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.m_Slot != Rigidbody::kNoSlot) {
        return;
    }
    std::uint32_t slot;
    if (!m_FreeBodies.empty()) {
        slot = m_FreeBodies.back();
        m_FreeBodies.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(m_Bodies.size());
        m_Bodies.emplace_back();
    }
    m_Bodies[slot] = BodyState{};
    m_Bodies[slot].body = &body;
    m_Bodies[slot].serial = NextSerial();
    body.m_World = this;
    body.m_Slot = slot;
    ++m_BodyCount;
    // Colliders enabled before the body join it now.
    m_Scratch.clear();
    body.GetGameObject().GetComponentsInChildren<Collider>(m_Scratch);
    for (Collider* c : m_Scratch) {
        if (c->m_World == this && c->m_Slot != Collider::kNoSlot) {
            LinkBody(m_Proxies[c->m_Slot]);
        }
    }
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.m_World != this || body.m_Slot == Rigidbody::kNoSlot) {
        return;
    }
    // Its colliders notice the changed serial and look for another body at their next use.
    m_Bodies[body.m_Slot] = BodyState{};
    m_FreeBodies.push_back(body.m_Slot);
    body.m_Slot = Rigidbody::kNoSlot;
    --m_BodyCount;
}

void PhysicsWorld::LinkBody(ColliderProxy& p) {
    p.body = 0;
    p.bodySerial = 0;
    p.bodyObject = nullptr;
    const Transform& own = p.collider->GetTransform();
    p.parent = own.Parent();
    for (const Transform* t = &own; t; t = t->Parent()) {
        for (const auto& c : t->Owner().Components()) {
            auto* body = dynamic_cast<Rigidbody*>(c.get());
            if (body && body->m_World == this && body->m_Slot != Rigidbody::kNoSlot) {
                p.body = body->m_Slot;
                p.bodySerial = m_Bodies[body->m_Slot].serial;
                p.bodyObject =
                    &body->GetGameObject() != &p.collider->GetGameObject() ? &body->GetGameObject() : nullptr;
                return;
            }
        }
    }
}

Rigidbody* PhysicsWorld::AttachedBodyOf(std::uint32_t colliderSlot) {
    ColliderProxy& p = m_Proxies[colliderSlot];
    if ((p.body != 0 && m_Bodies[p.body].serial != p.bodySerial) ||
        p.collider->GetTransform().Parent() != p.parent) {
        LinkBody(p);
    }
    return p.body != 0 ? m_Bodies[p.body].body : nullptr;
}

// [SECTION] Step

void PhysicsWorld::Step(float deltaTime) {
    if (m_Stepping) {
        Log::Error("[PhysicsWorld] Step was called from a contact handler and was ignored");
        return;
    }
    if (!(deltaTime >= 0.0f) || !std::isfinite(deltaTime)) {
        Log::Error("[PhysicsWorld] Step needs a finite, non-negative time");
        return;
    }
    m_Stepping = true;
    PrepareBodies(deltaTime);
    SyncColliders();
    FindCandidates();
    Separate();
    WriteBodies();
    FindContacts();
    Deliver();
    m_Stepping = false;
}

// [SECTION] Step phases

void PhysicsWorld::PrepareBodies(float dt) {
    for (std::size_t i = 1; i < m_Bodies.size(); ++i) {
        BodyState& s = m_Bodies[i];
        Rigidbody* rb = s.body;
        if (!rb) {
            continue;
        }
        s.start = rb->GetTransform().Position(); // picks up any move made by game code
        s.correction = Vec3(0.0f);
        const bool jumps = rb->m_HasMoveTarget;
        rb->m_HasMoveTarget = false;
        if (rb->m_Kinematic) {
            s.inverseMass = 0.0f;
            s.freedom = Vec3(0.0f);
            s.position = jumps ? rb->m_MoveTarget : s.start;
            s.velocity = jumps && dt > 0.0f ? (s.position - s.start) / dt : Vec3(0.0f);
            rb->m_Velocity = s.velocity;
        } else {
            s.inverseMass = 1.0f / rb->m_Mass;
            s.freedom = FreedomOf(rb->m_Constraints);
            Vec3 v = rb->m_Velocity;
            if (rb->m_UseGravity) {
                v += m_Gravity * dt;
            }
            s.velocity = v * s.freedom;
            s.position = jumps ? rb->m_MoveTarget : s.start + s.velocity * dt;
        }
    }
}

inline void PhysicsWorld::PlanSearch(ColliderProxy& p, const Vec3& move, float lastPush, float cellSize) {
    // One search over the solid colliders serves the whole step: each one's bounds cover its
    // planned move with room to spare for the pushes, so the pairs that may touch on the way
    // or at the end are all found. A body pushed far in the last step is likely pushed far again.
    // Worked out on the ground plane's axes only: the search looks at nothing else.
    const float moveX = move.x; // the bounds are already where it ends
    const float moveZ = move.z;
    // The extra room stops where the collider would outgrow a cell of the search.
    const float reachX = (p.boundsMax.x - p.boundsMin.x) + std::fabs(moveX);
    const float reachZ = (p.boundsMax.z - p.boundsMin.z) + std::fabs(moveZ);
    const float spare = 0.5f * (cellSize - std::max(reachX, reachZ));
    const float room = std::max(kSweepRoom, std::min(kSweepRoom + 1.5f * lastPush, spare));
    p.sweptMin.x = std::min(p.boundsMin.x - moveX, p.boundsMin.x) - room;
    p.sweptMin.z = std::min(p.boundsMin.z - moveZ, p.boundsMin.z) - room;
    p.sweptMax.x = std::max(p.boundsMax.x - moveX, p.boundsMax.x) + room;
    p.sweptMax.z = std::max(p.boundsMax.z - moveZ, p.boundsMax.z) + room;
}

void PhysicsWorld::SyncColliders() {
    m_Grid.Clear();
    m_Triggers.clear();
    const float cellSize = m_Grid.CellSize();
    for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
        ColliderProxy& p = m_Proxies[i];
        ProxyCore& core = m_Cores[i];
        core.active = false;
        if (!p.collider) {
            continue;
        }
        Collider& c = *p.collider;
        if ((p.body != 0 && m_Bodies[p.body].serial != p.bodySerial) ||
            c.GetTransform().Parent() != p.parent) {
            LinkBody(p);
        }
        // The shape is worked out again only when the transform or the collider changed, or
        // the transform moved by more than the position the last step wrote.
        const std::uint64_t stamp = c.GetTransform().ChangeStamp();
        const BodyState& b = m_Bodies[p.body];
        const bool sameCollider = c.m_ShapeRevision == p.restRevision;
        if (stamp == p.restStamp && sameCollider) {
            // As it was.
        } else if (sameCollider && p.sitsOnPosition && p.body != 0 && !p.bodyObject &&
                   p.restStamp == b.unwritten && stamp == b.written) {
            p.rest.center = b.start; // where the last step put the body's transform
            p.restStamp = stamp;
        } else {
            c.ComputeWorldShape(p.rest);
            p.restStamp = stamp;
            p.restRevision = c.m_ShapeRevision;
            p.sitsOnPosition = c.SitsOnPosition();
        }
        const Vec3 move = b.position - b.start; // the body's move of this step
        if (p.rest.kind == WorldShape::Kind::Sphere) {
            // A sphere's box fields stay as registered in both copies: only these differ.
            p.shape.kind = WorldShape::Kind::Sphere;
            p.shape.center = p.rest.center;
            p.shape.radius = p.rest.radius;
        } else {
            p.shape = p.rest;
        }
        p.shape.center += move;
        if (!p.shape.IsFinite()) {
            if (!p.warned) {
                p.warned = true;
                Log::Error("[PhysicsWorld] The collider of \"" + c.GetGameObject().Name() +
                           "\" is not finite and takes no part in contacts");
            }
            continue;
        }
        p.shape.Bounds(p.boundsMin, p.boundsMax);
        const GameObject& object = c.GetGameObject();
        const int layer = LayerOf(object);
        core.center = p.shape.center;
        core.radius = p.shape.radius;
        core.minY = p.boundsMin.y;
        core.maxY = p.boundsMax.y;
        core.body = p.body;
        core.inverseMass = b.inverseMass;
        core.serial = p.serial;
        core.layerBit = 1u << layer;
        core.collidesWith = m_LayerRows[layer];
        core.sphere = p.shape.kind == WorldShape::Kind::Sphere;
        core.trigger = c.m_Trigger;
        core.hears = HooksOf(object);
        if (p.bodyObject) {
            core.hears |= HooksOf(*p.bodyObject);
        }
        core.active = core.collidesWith != 0;
        if (!core.active) {
            continue;
        }
        // The search is laid out while the collider's data is at hand.
        if (core.trigger) {
            m_Triggers.push_back(static_cast<std::uint32_t>(i)); // they look once everything has moved
            continue;
        }
        PlanSearch(p, move, b.lastPush, cellSize);
        m_Grid.Add(static_cast<std::uint32_t>(i), p.sweptMin, p.sweptMax);
    }
}

void PhysicsWorld::FindCandidates() {
    // The colliders joined the search as they were brought up to date.
    m_Grid.Build();
    m_Grid.FindPairs();
}

void PhysicsWorld::Separate() {
    const BroadphaseGrid::Pair* pairs = m_Grid.Pairs();
    const std::size_t pairCount = m_Grid.PairCount();
    m_Solver.Begin(m_Bodies, pairCount);
    // Bodies numbered once each, cell by cell, rather than as every pair names them.
    m_Grid.ForEachItem([this](std::uint32_t id) { m_Solver.Number(m_Cores[id].body); });
    // One pass offers the solver every pair of spheres, kept only when they may be pushed,
    // without branching on the distance test (in a crowd it goes either way); the same pass
    // sets aside the pairs whose contacts someone would hear of.
    m_Heard.clear();
    for (std::size_t i = 0; i < pairCount; ++i) {
        const BroadphaseGrid::Pair& pair = pairs[i];
        const ProxyCore& a = m_Cores[pair.a];
        const ProxyCore& b = m_Cores[pair.b];
        // Heard() for two solid colliders, which are all this search holds: its tests shared
        // with whether the pair pushes.
        const bool meets = (a.body != b.body) & ((a.collidesWith & b.layerBit) != 0);
        if (meets & (((a.hears | b.hears) & ProxyCore::kHearsCollisions) != 0)) {
            m_Heard.push_back(pair);
        }
        // Pairs a little apart join too: the pushes of the sweeps may close their gap.
        const Vec3 d = b.center - a.center;
        const float reach = a.radius + b.radius + kSolverReach;
        const bool pushes = meets & !(a.inverseMass + b.inverseMass <= 0.0f);
        if (a.sphere & b.sphere) {
            m_Solver.OfferSpheres(pushes & (glm::dot(d, d) < reach * reach), a.body, a.center, a.radius,
                                  b.body, b.center, b.radius);
            continue;
        }
        if (!(pushes & (a.sphere | b.sphere))) {
            continue;
        }
        // Boxes are static geometry: they are met by spheres but never pushed against each other.
        const ProxyCore& sphere = a.sphere ? a : b;
        const ProxyCore& box = a.sphere ? b : a;
        const WorldShape& boxShape = m_Proxies[a.sphere ? pair.b : pair.a].shape;
        shapes::ShapeContact contact;
        if (shapes::SphereBox(sphere.center, sphere.radius, boxShape, kSolverReach, contact)) {
            m_Solver.AddSphereBox(sphere.body, sphere.center, sphere.radius, box.body, boxShape);
        }
    }
    m_Solver.Solve(m_Sweeps, m_Bodies);
    std::size_t moved = 0;
    std::size_t shoved = 0;
    for (std::size_t i = 1; i < m_Bodies.size(); ++i) {
        BodyState& b = m_Bodies[i];
        b.position += b.correction;
        b.lastPush = std::max(std::fabs(b.correction.x), std::fabs(b.correction.z));
        moved += b.inverseMass > 0.0f ? 1 : 0;
        shoved += b.lastPush > kSweepRoom ? 1 : 0;
    }
    // A deep crowd pressing on itself needs more sweeps than a loose one to stay calm: add
    // sweeps while many bodies are shoved hard, give them back once none are.
    if (shoved * 100 > moved) {
        m_Sweeps = std::min(m_Sweeps + 2, kMaxSweepFactor * m_Iterations);
    } else if (shoved == 0) {
        m_Sweeps = std::max(m_Sweeps - 1, m_Iterations);
    }
    MoveProxies();
}

void PhysicsWorld::MoveProxies() {
    // Solid shapes within the contact offset count as touching, so they must meet in the search.
    const Vec3 pad(0.5f * m_ContactOffset);
    m_Escaped.clear();
    m_Solids = 0;
    for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
        ProxyCore& core = m_Cores[i];
        if (!core.active) {
            continue;
        }
        ColliderProxy& p = m_Proxies[i];
        if (core.body != 0) {
            const Vec3 move = m_Bodies[core.body].correction; // a copy: the writes below cannot touch it
            core.center += move;
            core.minY += move.y;
            core.maxY += move.y;
            p.shape.center += move;
            p.boundsMin += move;
            p.boundsMax += move;
        }
        if (core.trigger) {
            continue;
        }
        // Noted here, while at hand, for the contacts: a solid collider pushed further than
        // its search allowed for must look again from where it ended up.
        ++m_Solids;
        const Vec3 lo = p.boundsMin - pad;
        const Vec3 hi = p.boundsMax + pad;
        if (lo.x < p.sweptMin.x || lo.z < p.sweptMin.z || hi.x > p.sweptMax.x || hi.z > p.sweptMax.z) {
            m_Escaped.push_back(static_cast<std::uint32_t>(i));
        }
    }
}

void PhysicsWorld::WriteBodies() {
    for (std::size_t i = 1; i < m_Bodies.size(); ++i) {
        BodyState& s = m_Bodies[i];
        if (!s.body) {
            continue;
        }
        if (!s.body->m_Kinematic) {
            s.body->m_Velocity = s.velocity;
        }
        Transform& transform = s.body->GetTransform();
        s.unwritten = transform.ChangeStamp();
        if (s.position != s.start) {
            transform.SetPosition(s.position);
        }
        s.written = transform.ChangeStamp();
    }
}

void PhysicsWorld::FindContacts() {
    m_Contacts.BeginStep();
    // Solid shapes within the contact offset count as touching, so they must meet in the search.
    const Vec3 pad(0.5f * m_ContactOffset);

    // A solid collider pushed further than its search allowed for (MoveProxies noted which)
    // looks again from where it ended up; the others still lie within their searched bounds.
    // Pairs found twice touch once.
    m_EscapeGrid.Clear();
    const bool rebuilt = m_Escaped.size() * 2 > m_Solids;
    if (rebuilt) {
        // Many moved far: one new search over where everything ended up is cheaper.
        m_Grid.Clear();
        for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
            if (m_Cores[i].active && !m_Cores[i].trigger) {
                m_Grid.Add(static_cast<std::uint32_t>(i), m_Proxies[i].boundsMin - pad,
                           m_Proxies[i].boundsMax + pad);
            }
        }
        m_Grid.Build();
        m_Grid.FindPairs();
        m_Heard.clear();
        KeepHeard(m_Grid.Pairs(), m_Grid.PairCount());
    } else if (!m_Escaped.empty()) {
        m_Extra.clear();
        for (std::uint32_t i : m_Escaped) {
            const ColliderProxy& p = m_Proxies[i];
            m_Grid.Query(i, p.boundsMin - pad, p.boundsMax + pad, m_Extra);
            m_EscapeGrid.Add(i, p.boundsMin - pad, p.boundsMax + pad);
        }
        m_EscapeGrid.Build();
        m_EscapeGrid.FindPairs();
        KeepHeard(m_Extra.data(), m_Extra.size());
        KeepHeard(m_EscapeGrid.Pairs(), m_EscapeGrid.PairCount());
    }
    for (const BroadphaseGrid::Pair& pair : m_Heard) {
        TouchIfMeeting(pair.a, pair.b);
    }

    // Triggers look for what they overlap where everything ended up: the solids through the
    // search of the step (and the escaped ones again), the other triggers among themselves.
    // Only triggers whose layers meet some trigger's layer search among themselves (the
    // order contacts are found in does not matter: the reports are sorted).
    std::uint32_t triggerLayers = 0;
    for (std::uint32_t t : m_Triggers) {
        triggerLayers |= m_Cores[t].layerBit;
    }
    m_TriggerGrid.Clear();
    std::size_t meeting = 0;
    for (std::uint32_t t : m_Triggers) {
        if (m_Cores[t].collidesWith & triggerLayers) {
            m_TriggerGrid.Add(t, m_Proxies[t].boundsMin, m_Proxies[t].boundsMax);
            ++meeting;
        }
    }
    if (meeting > 1) {
        m_TriggerGrid.Build();
        m_TriggerGrid.FindPairs();
        for (std::size_t i = 0; i < m_TriggerGrid.PairCount(); ++i) {
            const BroadphaseGrid::Pair& pair = m_TriggerGrid.Pairs()[i];
            if (Heard(m_Cores[pair.a], m_Cores[pair.b])) {
                TouchIfMeeting(pair.a, pair.b);
            }
        }
    }
    auto live = [this](std::uint32_t slot, std::uint32_t serial) {
        return slot < m_Proxies.size() && m_Proxies[slot].serial == serial;
    };
    // Ends the trigger's overlap of a sphere that it no longer meets, its sides in registration order.
    auto ended = [this](std::uint32_t t, std::uint32_t serial, const TriggerOverlaps::Other& o) {
        const bool first = serial < o.serial;
        m_Contacts.AddEnded(first ? serial : o.serial, first ? t : o.slot, first ? o.serial : serial,
                            first ? o.slot : t, true);
    };
    // A trigger that meets only a few solids by its layers, such as one that sees the player
    // alone, looks through those few; the others search the grid.
    m_LayerSolids.Clear();
    std::uint32_t fewLayers = 0; // the layers met by the triggers that look through few
    std::size_t searching = 0;
    if (!m_Triggers.empty()) {
        for (const ProxyCore& core : m_Cores) {
            m_LayerSolids.Count(core.layerBit, core.active & !core.trigger);
        }
        for (std::uint32_t t : m_Triggers) {
            const std::uint32_t meets = m_Cores[t].collidesWith;
            if (m_LayerSolids.CountIn(meets) <= kFewSolids) {
                fewLayers |= meets;
            } else {
                ++searching;
            }
        }
    }
    if (fewLayers != 0) {
        PlaceLayerSolids(fewLayers, rebuilt);
    }
    if (searching >= kTriggersWorthFiling) {
        m_Grid.IndexWide(); // so that each trigger looks only at the buildings near it
    }
    m_Overlaps.BeginStep();
    for (std::uint32_t t : m_Triggers) {
        const ProxyCore& trigger = m_Cores[t];
        const ColliderProxy& p = m_Proxies[t];
        std::size_t found = 0;
        if (m_LayerSolids.CountIn(trigger.collidesWith) <= kFewSolids) {
            found = m_LayerSolids.Gather(trigger.collidesWith, p.boundsMin, p.boundsMax, m_Found.data());
        } else {
            found = m_Grid.Gather(p.boundsMin, p.boundsMax, m_Found, 0);
            if (!m_Escaped.empty()) {
                found = m_EscapeGrid.Gather(p.boundsMin, p.boundsMax, m_Found, found);
            }
        }
        // Heard() with the trigger's side worked out once, and the shapes' test, decided for
        // every candidate without a branch (in a crowd both go either way): the ones that
        // stay are kept in place, in the order found.
        const std::uint8_t selfHears = trigger.hears & ProxyCore::kHearsTriggers;
        const std::uint32_t meets = trigger.collidesWith;
        const std::uint32_t ownBody = trigger.body;
        std::uint32_t* ids = m_Found.data();
        std::size_t kept = 0;
        for (std::size_t k = 0; k < found; ++k) {
            const std::uint32_t other = ids[k];
            const ProxyCore& o = m_Cores[other];
            const bool heard = ((selfHears | (o.hears & ProxyCore::kHearsTriggers)) != 0) &
                               (o.body != ownBody) & ((meets & o.layerBit) != 0);
            const Vec3 d = o.center - trigger.center;
            const float sum = trigger.radius + o.radius;
            // Anything but two spheres is left to the full test below.
            const bool meeting = !(trigger.sphere & o.sphere) | (glm::dot(d, d) < sum * sum);
            ids[kept] = other;
            kept += static_cast<std::size_t>(heard & meeting);
        }
        // Two spheres' overlaps are followed from step to step by the trigger; the rest by the
        // contact table.
        const std::uint32_t serial = trigger.serial;
        if (kept == 0 && !m_Overlaps.OverlappedBefore(t, serial)) {
            continue; // most triggers, most of the time
        }
        m_Overlaps.Open(t, serial, kept);
        for (std::size_t k = 0; k < kept; ++k) {
            const std::uint32_t other = ids[k];
            const ProxyCore& o = m_Cores[other];
            if (!(trigger.sphere && o.sphere)) {
                TouchIfMeeting(t, other);
                continue;
            }
            if (m_Overlaps.Touch(other, o.serial)) {
                const bool first = serial < o.serial;
                FillBegun(m_Contacts.AddBegan(first ? serial : o.serial, first ? t : other,
                                              first ? o.serial : serial, first ? other : t, true));
            }
        }
        m_Overlaps.Close(live, [&](const TriggerOverlaps::Other& o) { ended(t, serial, o); });
    }
    m_Overlaps.EndStep(live, ended);
    // Room ahead: as many overlaps as go on now may end or begin in the next step.
    m_Contacts.ReserveEvents(m_Contacts.Began().size() + m_Overlaps.Count());

    m_Contacts.EndStep(live);
    FillEndedGeometry();
}

void PhysicsWorld::TouchIfMeeting(std::uint32_t ia, std::uint32_t ib) {
    const ProxyCore& a = m_Cores[ia];
    const ProxyCore& b = m_Cores[ib];
    const float offset = m_ContactOffset;
    if (a.minY > b.maxY + offset || b.minY > a.maxY + offset) {
        return;
    }
    const bool trigger = a.trigger || b.trigger;
    const float reach = trigger ? 0.0f : offset;
    if (a.sphere && b.sphere) {
        // The common case, without reaching for the full shapes.
        const Vec3 d = b.center - a.center;
        const float sum = a.radius + b.radius;
        const float limit = trigger ? sum : sum + reach;
        const float dist2 = glm::dot(d, d);
        if (trigger ? !(dist2 < limit * limit) : dist2 > limit * limit) {
            return;
        }
    } else if (trigger) {
        if (!shapes::Overlap(m_Proxies[ia].shape, m_Proxies[ib].shape)) {
            return;
        }
    } else {
        shapes::ShapeContact contact;
        if (!shapes::Shapes(m_Proxies[ia].shape, m_Proxies[ib].shape, reach, contact)) {
            return;
        }
    }
    Record(ia, ib, trigger);
}

void PhysicsWorld::Record(std::uint32_t ia, std::uint32_t ib, bool trigger) {
    // The contact's order follows registration, whatever the slots.
    const bool aFirst = m_Cores[ia].serial < m_Cores[ib].serial;
    const std::uint32_t lo = aFirst ? ia : ib;
    const std::uint32_t hi = aFirst ? ib : ia;
    if (ContactEvent* began = m_Contacts.Touch(m_Cores[lo].serial, lo, m_Cores[hi].serial, hi, trigger)) {
        FillBegun(*began);
    }
}

void PhysicsWorld::FillBegun(ContactEvent& began) {
    shapes::ShapeContact contact;
    shapes::Shapes(m_Proxies[began.slotLo].shape, m_Proxies[began.slotHi].shape,
                   std::numeric_limits<float>::infinity(), contact);
    began.point = contact.point;
    began.normal = contact.normal;
}

void PhysicsWorld::PlaceLayerSolids(std::uint32_t layers, bool rebuilt) {
    // Each solid with the bounds it went into the grids with: where its search planned for,
    // or (after a new search over where everything ended) where it is; one pushed beyond its
    // searched bounds also where it ended up.
    const Vec3 pad(0.5f * m_ContactOffset);
    if (!rebuilt) {
        for (std::uint32_t i : m_Escaped) {
            m_EscapedNow[i] = 1;
        }
    }
    m_LayerSolids.BeginPlacing(layers);
    for (std::size_t i = 0; i < m_Cores.size(); ++i) {
        const ProxyCore& core = m_Cores[i];
        if (!(core.active & !core.trigger) || !(core.layerBit & layers)) {
            continue;
        }
        const ColliderProxy& p = m_Proxies[i];
        const Vec3 lo = p.boundsMin - pad;
        const Vec3 hi = p.boundsMax + pad;
        const LayerSolids::Bounds now{lo.x, lo.z, hi.x, hi.z};
        const LayerSolids::Bounds searched =
            rebuilt ? now : LayerSolids::Bounds{p.sweptMin.x, p.sweptMin.z, p.sweptMax.x, p.sweptMax.z};
        m_LayerSolids.Place(std::countr_zero(core.layerBit), static_cast<std::uint32_t>(i), searched,
                            !rebuilt && m_EscapedNow[i] ? now : LayerSolids::kNowhere);
    }
    if (!rebuilt) {
        for (std::uint32_t i : m_Escaped) {
            m_EscapedNow[i] = 0;
        }
    }
}

void PhysicsWorld::KeepHeard(const BroadphaseGrid::Pair* pairs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (Heard(m_Cores[pairs[i].a], m_Cores[pairs[i].b])) {
            m_Heard.push_back(pairs[i]);
        }
    }
}

void PhysicsWorld::FillEndedGeometry() {
    // Where the shapes were nearest when they parted.
    constexpr float kAnyDistance = std::numeric_limits<float>::infinity();
    for (ContactEvent& e : m_Contacts.Ended()) {
        shapes::ShapeContact contact;
        if (!e.trigger && m_Cores[e.slotLo].active && m_Cores[e.slotHi].active &&
            shapes::Shapes(m_Proxies[e.slotLo].shape, m_Proxies[e.slotHi].shape, kAnyDistance, contact)) {
            e.point = contact.point;
            e.normal = contact.normal;
        }
    }
}

// [SECTION] Delivery

// Handlers may enable, disable or destroy anything, start contacts or reshape colliders.
// The event lists stay untouched until the next step, and before every call the event's
// colliders (and the receiving body) are checked against the registrations by slot and
// serial: a pair whose collider left is not reported further, a collider that came back
// has a new serial and begins again at the next step.

bool PhysicsWorld::EventLive(const ContactEvent& e) const {
    return e.slotLo < m_Proxies.size() && e.slotHi < m_Proxies.size() &&
           m_Proxies[e.slotLo].serial == e.SerialLo() && m_Proxies[e.slotHi].serial == e.SerialHi();
}

void PhysicsWorld::Deliver() {
    const std::vector<ContactEvent>& ended = m_Contacts.Ended();
    for (std::size_t i = 0; i < ended.size(); ++i) {
        DeliverEvent(ended[i], false);
    }
    const std::vector<ContactEvent>& began = m_Contacts.Began();
    for (std::size_t i = 0; i < began.size(); ++i) {
        DeliverEvent(began[i], true);
    }
}

void PhysicsWorld::DeliverEvent(const ContactEvent& e, bool began) {
    DeliverSide(e, true, began);
    DeliverSide(e, false, began);
}

void PhysicsWorld::DeliverSide(const ContactEvent& e, bool lowSide, bool began) {
    if (!EventLive(e)) {
        return;
    }
    const std::uint32_t selfSlot = lowSide ? e.slotLo : e.slotHi;
    const std::uint32_t otherSlot = lowSide ? e.slotHi : e.slotLo;
    Collider* self = m_Proxies[selfSlot].collider;
    Collider* other = m_Proxies[otherSlot].collider;
    Rigidbody* ownBody = AttachedBodyOf(selfSlot);
    const std::uint32_t bodySlot = m_Proxies[selfSlot].body;
    const std::uint32_t bodySerial = m_Proxies[selfSlot].bodySerial;

    GameObject* receivers[2] = {&self->GetGameObject(), nullptr};
    if (ownBody && &ownBody->GetGameObject() != receivers[0]) {
        receivers[1] = &ownBody->GetGameObject();
    }
    Collision collision;
    collision.collider = other;
    collision.gameObject = &other->GetGameObject();
    collision.point = e.point;
    collision.normal = lowSide ? -e.normal : e.normal;

    for (int r = 0; r < 2; ++r) {
        GameObject* receiver = receivers[r];
        if (!receiver) {
            continue;
        }
        const std::size_t count = receiver->Components().size(); // components added by a handler wait
        for (std::size_t i = 0; i < count; ++i) {
            if (!EventLive(e) || (r == 1 && m_Bodies[bodySlot].serial != bodySerial) ||
                i >= receiver->Components().size()) {
                return;
            }
            Component* c = receiver->Components()[i].get();
            if (!c->IsActiveAndEnabled()) {
                continue;
            }
            if (e.trigger) {
                if (began) {
                    c->OnTriggerEnter(*other);
                } else {
                    c->OnTriggerExit(*other);
                }
                continue;
            }
            collision.rigidbody = AttachedBodyOf(otherSlot);
            if (began) {
                c->OnCollisionEnter(collision);
            } else {
                c->OnCollisionExit(collision);
            }
        }
    }
}

// [SECTION] Queries

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                           RaycastHit& hit, bool includeTriggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!IsFinite(origin) || !(length > 1e-6f) || !std::isfinite(length)) {
        Log::Error("[PhysicsWorld] Raycast needs a finite origin and a direction that is not zero");
        return false;
    }
    if (!(maxDistance >= 0.0f)) {
        return false;
    }
    const Vec3 dir = direction / length;
    bool found = false;
    std::uint32_t bestSerial = 0;
    WorldShape shape;
    RefreshQueryLayers();
    const std::uint32_t mask = layerMask.Bits();
    for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
        const ColliderProxy& p = m_Proxies[i];
        if (!(m_QueryLayers[i] & mask) || (!includeTriggers && p.collider->m_Trigger)) {
            continue;
        }
        p.collider->ComputeWorldShape(shape);
        if (!shape.IsFinite()) {
            continue;
        }
        float distance = 0.0f;
        Vec3 normal{0.0f};
        const bool reached = shape.kind == WorldShape::Kind::Sphere
                                 ? shapes::RaySphere(origin, dir, maxDistance, shape, distance, normal)
                                 : shapes::RayBox(origin, dir, maxDistance, shape, distance, normal);
        if (!reached ||
            (found && (distance > hit.distance || (distance == hit.distance && p.serial > bestSerial)))) {
            continue;
        }
        found = true;
        bestSerial = p.serial;
        hit.distance = distance;
        hit.normal = normal;
        hit.point = origin + dir * distance;
        hit.collider = p.collider;
    }
    return found;
}

void PhysicsWorld::RefreshQueryLayers() {
    if (m_QueryLayersFresh) {
        return;
    }
    for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
        const Collider* c = m_Proxies[i].collider;
        m_QueryLayers[i] = c ? 1u << LayerOf(c->GetGameObject()) : 0u;
    }
    m_QueryLayersFresh = true;
}

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                std::vector<Collider*>& out, bool includeTriggers) {
    out.clear();
    if (!IsFinite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        Log::Error("[PhysicsWorld] OverlapSphere needs a finite centre and radius");
        return 0;
    }
    WorldShape probe;
    probe.center = center;
    probe.radius = radius;
    WorldShape shape;
    RefreshQueryLayers();
    const std::uint32_t mask = layerMask.Bits();
    for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
        const ColliderProxy& p = m_Proxies[i];
        if (!(m_QueryLayers[i] & mask) || (!includeTriggers && p.collider->m_Trigger)) {
            continue;
        }
        p.collider->ComputeWorldShape(shape);
        shapes::ShapeContact contact;
        if (shape.IsFinite() && shapes::Shapes(probe, shape, 0.0f, contact) && contact.separation < 0.0f) {
            out.push_back(p.collider);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->m_Serial < b->m_Serial; });
    return static_cast<int>(out.size());
}

} // namespace engine
