/*
 * Turns the tuning of each enemy into a named template that builds the finished object. Register
 * first registers the shared effects, then for each enemy the templates its kind needs, then a
 * builder under the enemy's name. When the builder runs, it creates the root and AddEnemyParts
 * fills it: body, the kind's own component, drops, movement, contact damage and the visible model.
 * The kind's recipe is used twice there, early to add the enemy component and late to complete it
 * once the model exists.
 */
#include "game/enemies/EnemyTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/collectable/CollectableTemplates.h"
#include "game/collectable/CurrencyDropper.h"
#include "game/collectable/LifeDropper.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/effects/EffectTemplates.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyEffectTemplates.h"
#include "game/enemies/EnemyKindRecipes.h"
#include "game/enemies/EnemyMovementFollow.h"
#include "game/enemies/EnemyMovementRandom.h"
#include "game/enemies/FireTrailDropper.h"
#include "game/player/ExperienceGiver.h"
#include "game/utils/TemplateNames.h"
#include "game/weapons/WeaponTargetPriority.h"

#include <memory>

namespace drenchwick {

namespace {
const glm::vec4 kBossAura(1.0f, 0.16f, 0.08f, 1.0f);
}

// Expects a root that has none of these parts yet, and returns the enemy component that the kind's
// recipe added to it.
EnemyBase* EnemyTemplates::AddEnemyParts(engine::Scene& scene, engine::GameObject* root, const EnemyTuning& t,
                                         const GameContent& content) {
    engine::Application& app = scene.App();
    GameAssets assets = GameAssets::From(app.Resources());

    root->SetLayer(GameLayers::Enemy);
    auto* body = root->AddComponent<engine::Rigidbody>();
    // Keeps the body on the ground plane and stops contacts from tipping or spinning it; the
    // movements turn the enemy through its transform instead.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    // Every body of the game has its centre on the ground plane, so contacts are decided in x and z.
    root->AddComponent<engine::SphereCollider>(t.radius);

    const EnemyKindRecipe& recipe = EnemyKindRecipes::Of(t.kind);
    // The result is used at once, so a recipe must return a component here.
    EnemyBase* enemy = recipe.add(*root);
    enemy->m_MaxLife = t.life;
    enemy->m_IsBoss = t.boss;
    enemy->m_ExperienceOnDeath = t.experience;
    enemy->m_CoinOnDeath = t.coins;
    enemy->m_GamePaused = assets.gamePaused;
    enemy->m_HPSpawnBonus = assets.globalHPBonus;
    enemy->m_FloatingText = app.Resources().LoadTemplate(TemplateNames::kFloatingText);

    auto* giver = root->AddComponent<ExperienceGiver>();
    giver->m_PlayerExperience = assets.playerExperience;
    giver->m_ExperienceUpgrade = content.upgrades.experience.run;
    giver->m_ExperienceUpgradePermanent = content.upgrades.experience.permanent;
    auto* coins = root->AddComponent<CurrencyDropper>();
    coins->m_Coin = app.Resources().LoadTemplate(CollectableTemplates::kCoin);
    coins->m_CurrencyUpgrade = content.upgrades.coins.run;
    coins->m_CurrencyUpgradePermanent = content.upgrades.coins.permanent;
    auto* life = root->AddComponent<LifeDropper>();
    life->m_ChanceToDrop = t.lifeDropChance;
    life->m_LifeDrop = app.Resources().LoadTemplate(CollectableTemplates::kLifePickup);
    root->AddComponent<WeaponTargetPriority>()->m_Priority = t.priority;

    // Stays null for a type that is neither Follow nor Random, which marks an enemy that stands
    // still.
    EnemyMovementBase* movement = nullptr;
    if (t.movement.type == EnemyTuning::Movement::Type::Follow) {
        movement = root->AddComponent<EnemyMovementFollow>();
    } else if (t.movement.type == EnemyTuning::Movement::Type::Random) {
        auto* wander = root->AddComponent<EnemyMovementRandom>();
        wander->m_TimeToChangeDirection = t.movement.changeDirection;
        wander->m_MaxDistanceFromPlayer = t.movement.leash;
        movement = wander;
    }
    if (movement) {
        movement->m_BaseMovementSpeed = t.movement.speed;
        movement->m_GamePaused = assets.gamePaused;
        movement->m_MovementSpawnBonus = assets.globalMovementBonus;
    } else {
        body->SetKinematic(true); // it stands where it was placed and is not pushed around
    }
    // An empty name means that this enemy leaves no trail.
    if (!t.trailDropper.enemy.empty()) {
        auto* dropper = root->AddComponent<FireTrailDropper>();
        dropper->m_FireTrail = app.Resources().LoadTemplate(t.trailDropper.enemy);
        dropper->m_Spacing = t.trailDropper.spacing;
        dropper->m_GamePaused = assets.gamePaused;
    }
    // With 0 damage the component is left out altogether, so touching this enemy does not hurt
    // through it.
    if (t.contact.damage > 0.0f) {
        auto* damage = root->AddComponent<EnemyDamage>();
        damage->m_Damage = t.contact.damage;
        damage->m_DamageInterval = t.contact.interval;
        damage->m_GamePaused = assets.gamePaused;
        damage->m_DamageBonus = assets.globalDamageBonus;
    }

    // Hangs from the root, not the model, so it keeps its height while a fire shrinks. A radius of
    // 0.5 puts it 0.5 above the ground.
    engine::GameObject* center = scene.CreateGameObject("Center", &root->GetTransform());
    center->GetTransform().SetLocalPosition(engine::Vec3(0.0f, t.radius, 0.0f));
    enemy->m_Center = &center->GetTransform();

    // The model is what fires scale with their life; the mesh under it carries the look's size.
    engine::GameObject* model = scene.CreateGameObject("Model", &root->GetTransform());
    engine::GameObject* mesh = scene.CreateGameObject("Mesh", &model->GetTransform());
    // Kept apart from the model's scale so that the two multiply: a look scale of 2 under a model
    // shrunk to 0.3 shows at 0.6, and scaling code need not know the look.
    mesh->GetTransform().SetLocalScale(engine::Vec3(t.look.scale));
    auto* renderer = mesh->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(t.look.mesh);
    // A new material for each build, so the colour set here is not written into another enemy's.
    // The effect values start at 0, which leaves them without effect until something raises them.
    auto material = std::make_shared<engine::Material>("enemy");
    material->SetColor(t.look.color);
    material->SetFloat("_damageOpacity", 0.0f);
    material->SetFloat("_hitShake", 0.0f);
    material->SetFloat("_addOffsetY", 0.0f);
    renderer->SetSharedMaterial(material);
    enemy->m_ModelRenderer = renderer;
    if (t.boss) {
        // A ring of heat on the ground, a little wider than the boss: bosses stand out in a crowd.
        engine::GameObject* aura = scene.CreateGameObject("Aura", &model->GetTransform());
        // Only x and z are widened: a look scale of 2 gives a ring scaled 2.5 across. As a child
        // of the model it shrinks and grows with the boss.
        aura->GetTransform().SetLocalScale(engine::Vec3(t.look.scale * 1.25f, 1.0f, t.look.scale * 1.25f));
        aura->AddComponent<engine::MeshRenderer>("boss_aura",
                                                 std::make_shared<engine::Material>("boss_aura", kBossAura));
    }
    if (recipe.complete) {
        // Runs after the common fields are set and the model stands, so a recipe can use or
        // override them. The context holds references, some to locals of this method, and must not
        // be kept after the call.
        recipe.complete(*enemy, EnemyRecipeContext{scene, *root, model->GetTransform(), t, content, assets});
    }
    EnemyEffectTemplates::AddFeedbacks(scene, *root, *mesh, t);
    return enemy;
}

namespace {

engine::GameObject* BuildEnemy(engine::Scene& scene, const EnemyTuning& t, const GameContent& content) {
    engine::GameObject* root = scene.CreateGameObject(t.name);
    EnemyTemplates::AddEnemyParts(scene, root, t, content);
    return root;
}

} // namespace

void EnemyTemplates::Register(engine::Application& app, const GameContent& content) {
    EffectTemplates::Register(app);
    EnemyEffectTemplates::Register(app);
    for (const auto& [name, tuning] : content.enemies) {
        // Called once for each enemy, not each kind, so two enemies of one kind both get to
        // register templates from their own tuning.
        if (auto registerOwn = EnemyKindRecipes::Of(tuning.kind).registerTemplates) {
            registerOwn(app, tuning, content);
        }
        // The builder runs later, whenever the template is built, so it carries its own copy of
        // the tuning.
        const EnemyTuning t = tuning;
        // Only the pointer is captured: the content must outlive every build of these templates.
        const GameContent* c = &content;
        app.Resources().RegisterTemplate(name, [t, c](engine::Scene& s) { return BuildEnemy(s, t, *c); });
    }
}

} // namespace drenchwick
