/*
 * Builds the whole laboratory in code. Register stores the two burst templates and the scene under
 * their names; Build then creates camera, props, items, results, feedbacks and status text, and
 * hands their pointers to one LabController. Clicks go from LabInput to that controller, and its
 * result event goes through LabGenericResultEvent to the confetti. The objects refer to each other
 * by plain pointers, so each is created before the code that wires it up.
 */
#include "game/creatives/LabScene.h"

#include "engine/app/Application.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScalePunchFeedback.h"
#include "engine/render/ShakeFeedback.h"
#include "engine/ui/Text.h"
#include "game/creatives/LabCameraFit.h"
#include "game/creatives/LabController.h"
#include "game/creatives/LabGenericResultEvent.h"
#include "game/creatives/LabInput.h"
#include "game/creatives/LabItem.h"
#include "game/creatives/LabSpecificResultEvent.h"
#include "game/ui/UiBuilder.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/ParticlePoolObject.h"

#include <map>
#include <memory>
#include <string>

namespace drenchwick {
namespace {

// Puts the mesh on a child object, so its scale and offset leave the root's position and collider
// alone. Each call makes its own material; the "fire" mesh can therefore be orange on the shelf
// and blue as the Frost Flame.
engine::MeshRenderer* AddModel(engine::Scene& s, engine::GameObject* parent, const char* mesh,
                               const glm::vec4& color, float scale,
                               const engine::Vec3& offset = engine::Vec3(0.0f)) {
    engine::GameObject* model = s.CreateGameObject("Model", &parent->GetTransform());
    model->GetTransform().SetLocalPosition(offset);
    model->GetTransform().SetLocalScale(engine::Vec3(scale));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    auto material = std::make_shared<engine::Material>(mesh);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return renderer;
}

engine::GameObject* Prop(engine::Scene& s, const char* name, const char* mesh, const engine::Vec3& at,
                         const glm::vec4& color = glm::vec4(1.0f)) {
    engine::GameObject* root = s.CreateGameObject(name);
    root->GetTransform().SetPosition(at);
    AddModel(s, root, mesh, color, 1.0f);
    return root;
}

// A pooled burst that parks itself once its particles are gone.
engine::GameObject* Burst(engine::Scene& s, const char* name, const glm::vec4& color, float speed,
                          float gravity, int count) {
    engine::GameObject* root = s.CreateGameObject(name);
    root->AddComponent<ParticlePoolObject>();
    engine::ParticleSettings p;
    p.duration = 0.3f;
    p.looping = false;
    p.startLifetimeMin = 0.5f;
    p.startLifetimeMax = 0.9f;
    p.startSpeedMin = speed * 0.5f;
    p.startSpeedMax = speed;
    p.startSizeMin = 0.12f;
    p.startSizeMax = 0.28f;
    p.gravityModifier = gravity;
    // Spreads the wanted number over the emission time: 24 particles in 0.3 seconds is a rate of
    // 80 per second.
    p.emissionRate = static_cast<float>(count) / p.duration;
    p.maxParticles = count;
    p.shapeRadius = 0.35f;
    p.color = color;
    root->AddComponent<engine::ParticleSystem>(p);
    return root;
}

// A looping glitter around a shown result; it starts when its object is switched on.
engine::ParticleSystem* Glitter(engine::Scene& s, const char* name, const engine::Vec3& at,
                                const glm::vec4& color, float radius, float rate) {
    engine::GameObject* fx = s.CreateGameObject(name);
    fx->GetTransform().SetPosition(at);
    engine::ParticleSettings p;
    p.duration = 1.0f;
    p.looping = true;
    p.startLifetimeMin = 0.6f;
    p.startLifetimeMax = 1.2f;
    p.startSpeedMin = 0.3f;
    p.startSpeedMax = 1.2f;
    p.startSizeMin = 0.08f;
    p.startSizeMax = 0.18f;
    p.gravityModifier = -0.05f;
    p.emissionRate = rate;
    // Leaves room above what can be alive at once: at a rate of 40 the longest lifetime of 1.2
    // seconds gives about 48 particles, and the cap is 60.
    p.maxParticles = static_cast<int>(rate * 1.5f);
    p.shapeRadius = radius;
    p.color = color;
    auto* system = fx->AddComponent<engine::ParticleSystem>(p);
    fx->SetActive(false);
    return system;
}

// One row of the item table. The name is both the object's name and the key by which the result
// rows find their ingredients, so the spelling must match in both tables.
struct ItemLook {
    const char* name;
    const char* mesh;
    glm::vec4 color;
    float scale;
    float yOffset; // lifts a mesh whose origin is not at its base
};

constexpr engine::Vec3 kShelf(0.0f, 0.0f, 2.8f);
// Heights and x positions on the shelf, relative to kShelf. Two tiers of four columns make the
// eight places that the item loop in Build fills.
constexpr float kTiers[] = {2.3f, 1.2f};
constexpr float kColumns[] = {-1.5f, -0.5f, 0.5f, 1.5f};
constexpr float kTableTop = 1.0f;
constexpr float kPlateX = 1.15f;

} // namespace

// Must run before the scene is built, because Build loads both effects by the names registered
// here.
int LabScene::Register(engine::Application& app) {
    engine::ResourceStore& resources = app.Resources();
    resources.RegisterTemplate(kMergeItemFX, [](engine::Scene& s) {
        return Burst(s, kMergeItemFX, glm::vec4(0.45f, 0.85f, 1.0f, 0.95f), 2.5f, -0.4f, 24);
    });
    resources.RegisterTemplate(kDisappearItemFX, [](engine::Scene& s) {
        return Burst(s, kDisappearItemFX, glm::vec4(1.0f, 1.0f, 0.9f, 0.9f), 3.5f, 0.2f, 30);
    });
    return app.RegisterScene(kName, [](engine::Scene& scene) { Build(scene); });
}

void LabScene::Build(engine::Scene& scene) {
    engine::Application& app = scene.App();
    ObjectPoolingSystem::Clear(); // a reload builds the effects afresh

    // The view from in front of the table, taking in the whole shelf behind it.
    const engine::Vec3 viewTarget(0.0f, 1.75f, 1.3f);
    engine::GameObject* cameraObject = scene.CreateGameObject("MainCamera");
    cameraObject->GetTransform().SetPosition(engine::Vec3(0.0f, 4.0f, -4.2f));
    cameraObject->GetTransform().LookAt(viewTarget);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(55.0f);
    auto* fit = cameraObject->AddComponent<LabCameraFit>();
    // The same point the camera looks at. The camera's starting place is offset from it by (0,
    // 2.25, -5.5), a distance of about 5.94, just over the minimum set below.
    fit->m_Target = viewTarget;
    fit->m_Width = 5.0f;
    fit->m_MinDistance = 5.6f;

    Prop(scene, "Room", "lab_room", engine::Vec3(0.0f));
    Prop(scene, "Shelf", "lab_shelf", kShelf);
    Prop(scene, "Table", "lab_table", engine::Vec3(0.0f));

    engine::GameObject* tableRoot = scene.CreateGameObject("Plates");
    std::vector<engine::Transform*> plates;
    // The left plate is added first, so it has index 0 in the controller's m_ResultPlates.
    for (float x : {-kPlateX, kPlateX}) {
        engine::GameObject* plate =
            Prop(scene, x < 0.0f ? "PlateLeft" : "PlateRight", "lab_plate", engine::Vec3(x, kTableTop, 0.0f));
        plate->GetTransform().SetParent(&tableRoot->GetTransform(), true);
        plates.push_back(&plate->GetTransform());
    }

    // Items: the top tier holds the water kit, the lower one what the fires leave behind.
    const ItemLook looks[8] = {
        {"Hydrant", "hydrant", glm::vec4(1.0f), 0.55f, 0.0f},
        {"Sprinkler", "sprinkler", glm::vec4(1.0f), 0.9f, 0.0f},
        {"Nitrogen Bomb", "nitrogen_bomb", glm::vec4(0.55f, 0.85f, 1.0f, 1.0f), 0.8f, 0.0f},
        {"Fairy", "fairy", glm::vec4(1.0f, 0.55f, 0.85f, 1.0f), 0.6f, -0.35f},
        {"Fire", "fire", glm::vec4(1.0f, 0.45f, 0.1f, 1.0f), 0.5f, 0.0f},
        {"Coin", "coin", glm::vec4(1.0f, 0.8f, 0.1f, 1.0f), 0.9f, 0.0f},
        {"Bomb", "bomb", glm::vec4(0.25f, 0.25f, 0.28f, 1.0f), 0.6f, 0.0f},
        {"Life", "life_pickup", glm::vec4(1.0f, 0.3f, 0.35f, 1.0f), 0.9f, 0.0f},
    };
    std::map<std::string, LabItem*> items;
    for (int i = 0; i < 8; ++i) {
        const ItemLook& look = looks[i];
        engine::GameObject* root = scene.CreateGameObject(look.name);
        // The layer goes on the root because the collider is there too; LabInput's ray is masked
        // to this same layer.
        root->SetLayer(kItemLayer);
        // Four items to a tier: the Coin, i = 5, gets column 1 and tier 1, which puts it at (-0.5,
        // 1.2, 2.75). The place is set before LabItem is added, since its Awake records the
        // position as the one to return to.
        root->GetTransform().SetPosition(kShelf + engine::Vec3(kColumns[i % 4], kTiers[i / 4], -0.05f));
        AddModel(scene, root, look.mesh, look.color, look.scale, engine::Vec3(0.0f, look.yOffset, 0.0f));
        // The sphere reaches from 0.1 below the root to 0.8 above it. Its width of 0.9 stays under
        // the column spacing of 1.0 and the tier spacing of 1.1, so neighbouring items do not
        // overlap and a click between them stays clear.
        auto* collider = root->AddComponent<engine::SphereCollider>(0.45f, engine::Vec3(0.0f, 0.35f, 0.0f));
        collider->SetTrigger(true);
        auto* item = root->AddComponent<LabItem>();
        item->m_HoverHeight = 0.12f;
        items[look.name] = item;
    }

    // Results stand between the plates, above the fused pair.
    const engine::Vec3 resultAt(0.0f, kTableTop + 1.1f, -0.2f);
    // One row of the result table: the two item names to fuse, then the look of the result and of
    // its glitter.
    struct ResultLook {
        const char* name;
        const char* first;
        const char* second;
        const char* mesh;
        glm::vec4 color;
        float scale;
        glm::vec4 glitter;
    };
    // An item may serve in several recipes, as Hydrant and Fire do, but no pair is listed twice,
    // so the two items on the plates can meet at most one recipe.
    const ResultLook results[] = {
        {"Tsunami", "Hydrant", "Sprinkler", "tsunami", glm::vec4(0.3f, 0.6f, 1.0f, 1.0f), 0.7f,
         glm::vec4(0.6f, 0.85f, 1.0f, 0.9f)},
        {"Frost Flame", "Nitrogen Bomb", "Fire", "fire", glm::vec4(0.45f, 0.8f, 1.0f, 1.0f), 1.0f,
         glm::vec4(0.8f, 0.95f, 1.0f, 0.9f)},
        {"Golden Fairy", "Fairy", "Coin", "fairy", glm::vec4(1.0f, 0.8f, 0.15f, 1.0f), 1.1f,
         glm::vec4(1.0f, 0.9f, 0.4f, 0.9f)},
        {"Shield Bubble", "Bomb", "Life", "bubble", glm::vec4(0.5f, 0.9f, 1.0f, 1.0f), 1.4f,
         glm::vec4(0.7f, 1.0f, 0.9f, 0.9f)},
        {"Steam Cloud", "Hydrant", "Fire", "explosion", glm::vec4(0.95f, 0.97f, 1.0f, 1.0f), 1.3f,
         glm::vec4(1.0f, 1.0f, 1.0f, 0.8f)},
    };

    auto* controller = scene.CreateGameObject("LabController")->AddComponent<LabController>();
    for (const ResultLook& r : results) {
        engine::GameObject* result = scene.CreateGameObject(std::string("Result ") + r.name);
        result->GetTransform().SetPosition(resultAt);
        // Wrapping the name in std::string compares the text; two const char pointers would be
        // compared by address.
        if (std::string(r.mesh) == "tsunami") {
            result->GetTransform().SetEulerAngles(
                engine::Vec3(0.0f, 55.0f, 0.0f)); // the curl shows from the side
        }
        // The fairy is lowered 0.3 further than the other results, because its mesh needs a
        // downward shift on the shelf as well.
        AddModel(scene, result, r.mesh, r.color, r.scale,
                 engine::Vec3(0.0f, std::string(r.mesh) == "fairy" ? -0.7f : -0.4f, 0.0f));
        // Results start hidden, all at the same spot, so only the one being shown should be
        // active.
        result->SetActive(false);
        LabRecipe recipe;
        recipe.m_ResultName = r.name;
        // Looking up a name that is not in the map inserts a null pointer, and RecipeIsReady never
        // accepts a recipe with a null ingredient. A misspelt name therefore gives a recipe that
        // cannot fuse, without any error.
        recipe.m_Ingredients = {items[r.first], items[r.second]};
        recipe.m_Result = result;
        // The glitter is a separate object and not a child of the result, so activating the result
        // does not activate it.
        recipe.m_ResultFX = Glitter(scene, "ResultFX", resultAt, r.glitter, 0.7f, 40.0f);
        controller->m_Recipes.push_back(recipe);
    }

    engine::GameObject* lights = scene.CreateGameObject("AfterMergeLights");
    // Two lamps over the ends of the table, clear of the status line on a wide screen.
    for (float x : {-1.8f, 1.8f}) {
        engine::GameObject* lamp =
            Prop(scene, "Lamp", "lab_lamp", engine::Vec3(x, 3.3f, 0.2f), glm::vec4(1.0f, 0.9f, 0.55f, 1.0f));
        // As children of one object, both lamps are switched on and off together through
        // m_AfterMergeLights.
        lamp->GetTransform().SetParent(&lights->GetTransform(), true);
    }
    lights->SetActive(false);

    // Fusing rattles the view a little; the result lands with a thump and a punch.
    auto* fusing = cameraObject->AddComponent<engine::FeedbackPlayer>();
    fusing->Add<engine::ShakeFeedback>(*cameraObject, 0.05f, 30.0f, 0.8f);
    auto* completed = scene.CreateGameObject("CompletedFeedbacks")->AddComponent<engine::FeedbackPlayer>();
    completed->Add<engine::ShakeFeedback>(*cameraObject, 0.18f, 25.0f, 0.35f);

    UiBuilder ui(scene);
    engine::GameObject* canvas = ui.Canvas("LabCanvas", 10);
    // The label starts with the controller's own constant, so the prompt is worded in one place.
    engine::Text* status = ui.Label("StatusText", canvas, engine::Vec2(0.5f, 1.0f),
                                    engine::Vec2(0.0f, -150.0f), engine::Vec2(1000.0f, 140.0f),
                                    LabController::c_ChooseText, 96.0f, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));

    // Fields not set here keep their defaults from LabController.h, such as the flight time of 0.6
    // seconds.
    controller->m_HeightToCombine = 0.8f;
    controller->m_ResultPlates = plates;
    controller->m_StatusText = status;
    controller->m_AfterMergeLights = lights;
    controller->m_FusingFeedbacks = fusing;
    controller->m_CompletedFeedbacks = completed;
    controller->m_MergeItemFX = app.Resources().LoadTemplate(kMergeItemFX);
    controller->m_DisappearItemFX = app.Resources().LoadTemplate(kDisappearItemFX);

    auto* input = scene.CreateGameObject("LabInput")->AddComponent<LabInput>();
    // Built from the constant that the items' layer is set from, so changing kItemLayer keeps
    // clicks and items in step.
    input->m_ItemLayer = engine::LayerMask::Of(kItemLayer);
    input->m_LabController = controller;

    // The scene's own reaction to a result: a shower of confetti over the table.
    engine::ParticleSystem* confetti = Glitter(scene, "Confetti", engine::Vec3(0.0f, 3.6f, 0.3f),
                                               glm::vec4(1.0f, 0.6f, 0.9f, 0.95f), 2.0f, 60.0f);
    // Works on a copy of the glitter's settings, which takes effect only through SetSettings.
    // Positive gravity replaces the slight upward drift, and looping is turned off. The emission
    // is 60 per second over 1.5 seconds, 90 particles, which equals the cap Glitter worked out
    // from the rate.
    engine::ParticleSettings rain = confetti->Settings();
    rain.gravityModifier = 0.15f;
    rain.looping = false;
    rain.duration = 1.5f;
    confetti->SetSettings(rain);
    engine::GameObject* reactions = scene.CreateGameObject("ResultReactions");
    auto* generic = reactions->AddComponent<LabGenericResultEvent>();
    // Set during the build because LabGenericResultEvent::Start subscribes only if it finds a
    // controller.
    generic->m_LabController = controller;
    reactions->AddComponent<LabSpecificResultEvent>();
    // The lambda below captures this pointer by value, since the locals of Build are gone by the
    // time a result is shown.
    engine::GameObject* confettiObject = &confetti->GetGameObject();
    generic->OnShowResult.Add(reactions, 1, [confettiObject] { confettiObject->SetActive(true); });
}

} // namespace drenchwick
