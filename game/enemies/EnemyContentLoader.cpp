/*
 * Turns enemies.json into one EnemyTuning per template name and reports problems through
 * ContentErrors. Load parses the file, passes each member to ReadEnemy, and only then checks
 * required names and references between enemies, since those need the whole map. ReadEnemy settles
 * the kind first, because the kind decides which sections may appear and which are read. A problem
 * in one enemy does not stop the others, so a caller must look at the errors before using the map.
 */
#include "game/enemies/EnemyContentLoader.h"

#include "game/data/ContentNode.h"
#include "game/data/EnemyName.h"
#include "game/data/ModelNames.h"

namespace drenchwick {
namespace {

// What a designer would accept of an enemy, in world units and seconds.
constexpr int kMaxCoins = 50;
constexpr float kMaxSpeed = 50.0f; // the player runs at about 5
constexpr float kMaxReach = 50.0f;
constexpr float kMaxDamage = 10000.0f;
constexpr float kLongest = 600.0f; // any interval, countdown or lifetime

// Compares with EnemyKindText, so the accepted spelling is the one that function gives, and a kind
// absent from this list cannot be loaded. Unmatched text leaves kind as it was.
bool ParseKind(const std::string& text, EnemyKind& kind) {
    for (EnemyKind k :
         {EnemyKind::Fire, EnemyKind::Flamering, EnemyKind::FireTrail, EnemyKind::Ember, EnemyKind::Sparky,
          EnemyKind::FirePillar, EnemyKind::BombElemental, EnemyKind::BuildingFire}) {
        if (text == EnemyKindText(k)) {
            kind = k;
            return true;
        }
    }
    return false;
}

// Decides both whether a shooter section is allowed and whether one is read, so a new shooting
// kind has to be added here.
bool IsShooter(EnemyKind k) {
    return k == EnemyKind::Ember || k == EnemyKind::Sparky || k == EnemyKind::FirePillar;
}

EnemyTuning ReadEnemy(const std::string& name, ContentNode node) {
    EnemyTuning t;
    t.name = name;
    if (!node.Json() || !node.Json()->is_object()) {
        node.Error("expected an object describing the enemy");
        return t;
    }
    std::string kind = node.String("kind");
    bool knownKind = ParseKind(kind, t.kind);
    // Only text that is present but unknown is reported here, so a missing kind does not also get
    // an unknown-kind message.
    if (node.HasText("kind") && !knownKind) {
        node.ErrorAt("kind", "unknown kind \"" + kind +
                                 "\" (expected fire, flamering, fireTrail, ember, sparky, firePillar, "
                                 "bombElemental or buildingFire)");
    }
    // The extra section this kind may carry, if it has one: an ember gives shooter, while a
    // flamering gives null and takes the plain list below.
    const char* special = IsShooter(t.kind)                    ? "shooter"
                          : t.kind == EnemyKind::BombElemental ? "bomb"
                          : t.kind == EnemyKind::FireTrail     ? "trail"
                                                               : nullptr;
    if (!knownKind) {
        // The kind is wrong already: do not also call its sections unknown.
        node.ExpectObject({"kind", "life", "experience", "coins", "boss", "priority", "radius",
                           "lifeDropChance", "look", "movement", "contact", "trailDropper", "shooter", "bomb",
                           "trail"});
    } else if (special) {
        node.ExpectObject({"kind", "life", "experience", "coins", "boss", "priority", "radius",
                           "lifeDropChance", "look", "movement", "contact", "trailDropper", special});
    } else {
        node.ExpectObject({"kind", "life", "experience", "coins", "boss", "priority", "radius",
                           "lifeDropChance", "look", "movement", "contact", "trailDropper"});
    }
    // After the key come the fallback, the lowest and the highest value; std::nullopt means there
    // is no fallback. The floor of 0.001 rules out an enemy with zero life.
    t.life = node.Float("life", std::nullopt, 0.001f, 100000.0f);
    t.experience = node.Float("experience", std::nullopt, 0.0f, 10000.0f);
    t.coins = node.Int("coins", std::nullopt, 0, kMaxCoins); // each coin is an object in play
    t.boss = node.Bool("boss", false);
    t.priority = node.Int("priority", 1, 1, 100);
    t.radius = node.Float("radius", std::nullopt, 0.05f, 20.0f);
    t.lifeDropChance = node.Float("lifeDropChance", 0.05f, 0.0f, 1.0f);

    // Set before the look section is read, so a boss without one still shakes the camera; inside
    // the section, shakeOnDeath can override it either way.
    t.look.shakeOnDeath = t.boss;
    if (node.Has("look")) {
        ContentNode look = node.Child("look");
        if (look.ExpectObject({"mesh", "color", "scale", "shakeOnDeath"})) {
            t.look.mesh = look.String("mesh");
            if (look.HasText("mesh") && !ModelNames::Contains(ModelNames::ForEnemies(), t.look.mesh)) {
                look.ErrorAt("mesh", "unknown model \"" + t.look.mesh + "\" (expected " +
                                         ModelNames::Listed(ModelNames::ForEnemies()) + ")");
            }
            t.look.color = look.Color("color", t.look.color);
            t.look.scale = look.Float("scale", 1.0f, 0.01f, 20.0f);
            t.look.shakeOnDeath = look.Bool("shakeOnDeath", t.boss);
        }
    }
    if (node.Has("movement")) {
        ContentNode m = node.Child("movement");
        if (m.ExpectObject({"type", "speed", "changeDirection", "leash"})) {
            std::string type = m.String("type");
            if (type == "follow") {
                t.movement.type = EnemyTuning::Movement::Type::Follow;
            } else if (type == "random") {
                t.movement.type = EnemyTuning::Movement::Type::Random;
            } else if (type != "none" && m.HasText("type")) {
                // Reached only for text that is none of the three names. The name none assigns
                // nothing, so it and a wrong type both keep the default movement type.
                m.ErrorAt("type", "unknown movement \"" + type + "\" (expected none, follow or random)");
            }
            t.movement.speed = m.Float("speed", 0.0f, 0.0f, kMaxSpeed);
            t.movement.changeDirection = m.Float("changeDirection", 2.0f, 0.0f, kLongest);
            t.movement.leash = m.Float("leash", 0.0f, 0.0f, ContentNode::kFarthest);
        }
    }
    if (node.Has("contact")) {
        ContentNode c = node.Child("contact");
        if (c.ExpectObject({"damage", "interval"})) {
            t.contact.damage = c.Float("damage", std::nullopt, 0.0f, kMaxDamage);
            t.contact.interval = c.Float("interval", 1.0f, 0.0f, kLongest);
        }
    }
    if (node.Has("trailDropper")) {
        ContentNode d = node.Child("trailDropper");
        if (d.ExpectObject({"enemy", "spacing"})) {
            t.trailDropper.enemy = d.String("enemy");
            // Closer patches than this would fill the field with trails and hold back the waves.
            t.trailDropper.spacing = d.Float("spacing", 2.0f, 0.5f, 100.0f);
        }
    }
    // Fetched without asking Has first, unlike the sections above: a shooting kind needs this
    // section, so its absence is left for ExpectObject to meet.
    if (IsShooter(t.kind)) {
        ContentNode s = node.Child("shooter");
        if (s.ExpectObject({"fireRate", "projectileSpeed", "projectileLifetime", "projectileDamage"})) {
            t.shooter.fireRate = s.Float("fireRate", std::nullopt, 0.0f, kLongest);
            t.shooter.projectileSpeed = s.Float("projectileSpeed", 5.0f, 0.0f, kMaxSpeed);
            t.shooter.projectileLifetime = s.Float("projectileLifetime", 5.0f, 0.0f, kLongest);
            t.shooter.projectileDamage = s.Float("projectileDamage", std::nullopt, 0.0f, kMaxDamage);
        }
    }
    if (t.kind == EnemyKind::BombElemental) {
        ContentNode b = node.Child("bomb");
        if (b.ExpectObject({"countdown", "activationDistance", "explosionDamage", "explosionRadius",
                            "explosionLifetime"})) {
            // Countdown, activation distance and damage have no fallback, while radius and
            // lifetime do, so a bomb section with three values is enough.
            t.bomb.countdown = b.Float("countdown", std::nullopt, 0.0f, kLongest);
            t.bomb.activationDistance = b.Float("activationDistance", std::nullopt, 0.0f, kMaxReach);
            t.bomb.explosionDamage = b.Float("explosionDamage", std::nullopt, 0.0f, kMaxDamage);
            t.bomb.explosionRadius = b.Float("explosionRadius", 2.0f, 0.05f, kMaxReach);
            t.bomb.explosionLifetime = b.Float("explosionLifetime", 0.4f, 0.0f, kLongest);
        }
    }
    if (t.kind == EnemyKind::FireTrail) {
        ContentNode tr = node.Child("trail");
        if (tr.ExpectObject({"delayToDecay", "decayFactor", "spawnChance", "spawns"})) {
            t.trail.delayToDecay = tr.Float("delayToDecay", std::nullopt, 0.0f, kLongest);
            t.trail.decayFactor = tr.Float("decayFactor", std::nullopt, 0.0f, 100.0f);
            t.trail.spawnChance = tr.Float("spawnChance", 0.0f, 0.0f, 1.0f);
            t.trail.spawns = tr.String("spawns", std::string());
        }
    }
    return t;
}

} // namespace

void EnemyContentLoader::Load(const std::string& contentDir, std::map<std::string, EnemyTuning>& out,
                              ContentErrors& errors) {
    const std::string file = contentDir + "/enemies.json";
    auto doc = ContentNode::ParseFile(file, errors);
    // Without a parsed document the map is left untouched, and the missing-name errors below are
    // not piled on top of the parse failure.
    if (!doc) {
        return;
    }
    ContentNode root(&*doc, file, "", &errors);
    if (!root.Json()->is_object()) {
        root.Error("expected an object of enemies by template name");
        return;
    }
    // The result is stored even when ReadEnemy reported errors, so a broken entry is not also
    // listed as missing below. A name already in out is replaced.
    for (auto& [name, node] : root.Members()) {
        out[name] = ReadEnemy(name, node);
    }
    if (!out.count(kBuildingFire)) {
        root.ErrorAt(kBuildingFire, "missing (the fires on burning buildings take their values from it)");
    }
    // Relies on the EnemyName values running from 0 to kEnemyNameCount - 1 without gaps.
    for (int i = 0; i < kEnemyNameCount; ++i) {
        const char* name = EnemyNameText(static_cast<EnemyName>(i));
        if (!out.count(name)) {
            root.ErrorAt(name, "missing (every enemy of the wave data needs its template values)");
        }
    }
    // Runs after the entries are in the map, so an enemy may name a template that stands later in
    // the file.
    for (auto& [name, t] : out) {
        if (t.kind == EnemyKind::FireTrail && !t.trail.spawns.empty() && !out.count(t.trail.spawns)) {
            errors.Add(file, name + ".trail.spawns", "unknown enemy \"" + t.trail.spawns + "\"");
        }
        const std::string& laid = t.trailDropper.enemy;
        if (!laid.empty()) {
            // Being present is not enough: a dropper that names an ember finds it in the map and
            // is still rejected, since what it lays must be a fire trail.
            auto it = out.find(laid);
            if (it == out.end()) {
                errors.Add(file, name + ".trailDropper.enemy", "unknown enemy \"" + laid + "\"");
            } else if (it->second.kind != EnemyKind::FireTrail) {
                errors.Add(file, name + ".trailDropper.enemy",
                           "\"" + laid + "\" is not a fire trail (expected an enemy of kind fireTrail)");
            }
        }
    }
}

} // namespace drenchwick
