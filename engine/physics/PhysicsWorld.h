#pragma once

#include "engine/math/MathUtil.h"
#include "engine/physics/BodyState.h"
#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/ColliderProxy.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LayerSolids.h"
#include "engine/physics/ProxyCore.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SeparationSolver.h"
#include "engine/physics/TriggerOverlaps.h"

#include <cstdint>
#include <vector>

namespace engine {

class Application;
class Collider;
class Rigidbody;

// The scene's physics: bodies, colliders, contacts and queries. The application steps it
// once per fixed step, after every component's FixedUpdate. A step moves the bodies (a
// transform moved by game code since is where it starts), pushes solid shapes apart,
// writes the bodies' transforms and then reports the contacts that began and ended:
// ended ones first, each list in the order the colliders registered.
//
// Contacts of a collider that is disabled or deactivated vanish without an exit; when it
// comes back, whatever it overlaps then begins again at the next step. Only contacts that
// someone hears of are followed: one side's object (or its body's object) has a component
// overriding a trigger or collision hook. A listener that arrives later hears of an
// overlap already going on as beginning at its first step.
//
// Pairs are found through a uniform grid on the ground plane, searched once per step over
// where each body is heading; colliders wider than a cell, such as large triggers, look
// through the cells they cover.
class PhysicsWorld {
public:
    explicit PhysicsWorld(Application& app);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Step(float deltaTime); // integrate, separate, then report contact changes

    // [SECTION] Settings
    const Vec3& Gravity() const { return m_Gravity; } // for bodies that use gravity
    void SetGravity(const Vec3& gravity) { m_Gravity = gravity; }
    void IgnoreLayerCollision(int a, int b, bool ignore = true); // solid and trigger contacts alike
    bool GetIgnoreLayerCollision(int a, int b) const;
    LayerMask CollisionMask(int layer) const; // the layers that `layer` meets
    // Relaxation sweeps per step, at least 1. A crowd pressing hard on itself gets more, up
    // to four times as many, until it calms down.
    int SolverIterations() const { return m_Iterations; }
    void SetSolverIterations(int iterations);
    int SweepsInUse() const { return m_Sweeps; }
    // Solid shapes this close count as touching, so a resting contact does not flicker.
    float ContactOffset() const { return m_ContactOffset; }
    void SetContactOffset(float offset);
    // Somewhat more than the common body's width plus its move in a step: wider colliders
    // take the slower path. The default suits bodies of radius 0.5.
    float GridCellSize() const { return m_Grid.CellSize(); }
    void SetGridCellSize(float size);

    // [SECTION] Queries: against the colliders' shapes as their transforms are now
    // The nearest hit along `direction` (any length), up to maxDistance (infinity for no
    // limit); a shape holding the origin is not hit. Ties go to the earlier registered.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask layerMask,
                 RaycastHit& hit, bool includeTriggers = false);
    // Fills `out` (cleared first) with the colliders overlapping the sphere, in registration order.
    int OverlapSphere(const Vec3& center, float radius, LayerMask layerMask, std::vector<Collider*>& out,
                      bool includeTriggers = true);
    // Some object's layer changed: the queries read every collider's layer again.
    void NoteLayerChange() { m_QueryLayersFresh = false; }

    // Room for `colliders` registered at once (and as many bodies), made now rather than
    // when play first reaches that many; it grows on its own past them.
    void ReserveColliders(std::size_t colliders);

    // [SECTION] Counts
    int BodyCount() const { return m_BodyCount; }
    int ColliderCount() const { return m_ColliderCount; }
    // Touching pairs someone hears of, after the last step.
    int ContactCount() const { return static_cast<int>(m_Contacts.Count() + m_Overlaps.Count()); }

private:
    friend class Collider;
    friend class Rigidbody;

    // [SECTION] Registration
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    Rigidbody* AttachedBodyOf(std::uint32_t colliderSlot);
    void LinkBody(ColliderProxy& proxy);
    std::uint32_t NextSerial();

    // [SECTION] Step phases
    void PrepareBodies(float deltaTime);
    void SyncColliders(); // also lays out the pair search
    // The solid collider's bounds in the pair search: over its move, with room for the pushes.
    static void PlanSearch(ColliderProxy& proxy, const Vec3& move, float lastPush, float cellSize);
    void FindCandidates();
    void Separate();
    void MoveProxies(); // by the pushes of the step, noting those that left their searched bounds
    void WriteBodies();
    void FindContacts();
    void FillEndedGeometry();
    void TouchIfMeeting(std::uint32_t a, std::uint32_t b);       // records the contact if the shapes meet
    void Record(std::uint32_t a, std::uint32_t b, bool trigger); // the shapes meet in this step
    void FillBegun(ContactEvent& began);                         // where a beginning contact touches
    void PlaceLayerSolids(std::uint32_t layers, bool rebuilt); // the solids of those layers, for the triggers
    void KeepHeard(const BroadphaseGrid::Pair* pairs, std::size_t count); // adds the heard ones to m_Heard
    // Whether anyone would be told of the pair's contacts. One body's parts never meet, two
    // static colliders report nothing, and layers set apart never meet.
    static bool Heard(const ProxyCore& a, const ProxyCore& b) {
        const std::uint8_t need =
            (a.trigger || b.trigger) ? ProxyCore::kHearsTriggers : ProxyCore::kHearsCollisions;
        return ((a.hears | b.hears) & need) && a.body != b.body && (a.collidesWith & b.layerBit);
    }
    void Deliver();
    void DeliverEvent(const ContactEvent& event, bool began);
    void DeliverSide(const ContactEvent& event, bool lowSide, bool began);
    bool EventLive(const ContactEvent& event) const;

    bool LayerMeets(int a, int b) const { return (m_LayerRows[a] >> b) & 1u; }
    void RefreshQueryLayers(); // when some layer changed since they were read

    Vec3 m_Gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t m_LayerRows[kLayerCount]; // bit b of row a: layers a and b meet
    int m_Iterations = 4;
    int m_Sweeps = 4; // sweeps of the next step
    float m_ContactOffset = 0.01f;

    std::vector<BodyState> m_Bodies; // slot 0: static geometry
    std::vector<std::uint32_t> m_FreeBodies;
    std::vector<ColliderProxy> m_Proxies;
    std::vector<ProxyCore> m_Cores; // beside m_Proxies, slot for slot
    std::vector<std::uint32_t> m_FreeProxies;
    // Beside m_Proxies: the bit of each collider's layer as the queries see it (0 for a free
    // slot), so that they pass over the colliders on other layers without reaching for them.
    std::vector<std::uint32_t> m_QueryLayers;
    bool m_QueryLayersFresh = true; // no layer changed since they were read
    std::vector<Collider*> m_Scratch;
    std::uint32_t m_NextSerial = 1;
    std::size_t m_Reserved = 0; // colliders the step buffers have room for
    int m_BodyCount = 0;
    int m_ColliderCount = 0;

    BroadphaseGrid m_Grid;
    std::vector<BroadphaseGrid::Pair> m_Heard; // candidates someone would hear of
    std::vector<BroadphaseGrid::Pair> m_Extra; // candidates found after the pushes
    std::vector<std::uint32_t> m_Escaped;      // colliders pushed beyond their searched bounds
    std::size_t m_Solids = 0;                  // solid colliders in the step
    BroadphaseGrid m_EscapeGrid;               // pairs among those
    std::vector<std::uint32_t> m_Triggers;     // trigger colliders of the step
    std::vector<std::uint32_t> m_Found;        // what a trigger may overlap
    BroadphaseGrid m_TriggerGrid;              // pairs among those
    LayerSolids m_LayerSolids;                 // the solids by layer, for triggers that meet few
    std::vector<std::uint8_t> m_EscapedNow;    // per slot: in m_Escaped, while the solids are placed
    SeparationSolver m_Solver;
    ContactTracker m_Contacts;
    TriggerOverlaps m_Overlaps; // of sphere triggers and solid spheres, apart from m_Contacts
    bool m_Stepping = false;
};

} // namespace engine
