/*
 * Drives a keyboard and gamepad focus over the clickable widgets. Each Update lets a pointer press
 * cancel the focus, then drops a focus that can no longer be clicked, and only then handles keys.
 * A move gathers candidates afresh and Step picks one by screen rects; a press clicks the focused
 * widget. PlaceRing then fits a four-bar frame, built once in Awake on its own canvas, around the
 * result.
 */
#include "engine/ui/UiNavigator.h"

#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr int kRingSortOrder = 1000;   // over every screen
constexpr float kRingMargin = 10.0f;   // pixels outside the widget
constexpr float kRingThickness = 6.0f; // pixels
const glm::vec4 kRingColor(1.0f, 0.95f, 0.35f, 1.0f);

// Reading order: rows from the top, then left to right; rows are centres within half a widget.
bool ReadsBefore(const Rect& a, const Rect& b) {
    // With heights 40 and 60 the tolerance is 20, so centres 10 apart in y share a row and x
    // decides. Larger y is higher on the screen.
    const float rowTolerance = 0.5f * std::min(a.Height(), b.Height());
    if (std::fabs(a.Center().y - b.Center().y) > rowTolerance) {
        return a.Center().y > b.Center().y;
    }
    return a.Center().x < b.Center().x;
}

Rect ScreenRectOf(const Selectable& s) {
    const RectTransform* rt = s.GetGameObject().GetComponent<RectTransform>();
    return rt ? rt->ScreenRect() : Rect{};
}

} // namespace

Selectable* UiNavigator::Focused() const {
    return m_Focus.Get();
}

void UiNavigator::Awake() {
    m_Candidates.reserve(32);
    m_All.reserve(64);
    Scene& scene = GetScene();
    m_Ring = scene.CreateGameObject("FocusRing", &GetTransform());
    m_Ring->AddComponent<RectTransform>();
    m_Ring->AddComponent<Canvas>()->SetSortOrder(kRingSortOrder);
    GameObject* frame = scene.CreateGameObject("Frame", &m_Ring->GetTransform());
    m_Frame = frame->AddComponent<RectTransform>();
    // With both anchors in one corner, the size delta is the frame's whole size and its position
    // does not depend on the parent's size.
    m_Frame->SetAnchors(Vec2(0.0f), Vec2(0.0f));
    // One pair for each bar, stretched along the left, right, bottom and top edge in turn.
    const Vec2 anchors[4][2] = {{{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 1}, {1, 1}}};
    for (int i = 0; i < 4; ++i) {
        m_Bars[i] = scene.CreateGameObject("Bar", &frame->GetTransform());
        auto* rect = m_Bars[i]->AddComponent<RectTransform>();
        rect->SetAnchors(anchors[i][0], anchors[i][1]);
        auto* image = m_Bars[i]->AddComponent<Image>();
        image->SetColor(kRingColor);
        image->SetRaycastTarget(false); // the ring never takes a press meant for what it frames
    }
    m_Ring->SetActive(false);
}

void UiNavigator::OnDisable() {
    m_Focus.Reset();
    // The ring is null until Awake has built it.
    if (m_Ring) {
        m_Ring->SetActive(false);
    }
}

// Gives at most one move a frame; when several keys go down together, the first tested here wins.
UiNavigator::Move UiNavigator::ReadMove() const {
    const InputState& in = Input();
    if (in.GetKeyDown(Key::LeftArrow)) {
        return Move::Left;
    }
    if (in.GetKeyDown(Key::RightArrow)) {
        return Move::Right;
    }
    if (in.GetKeyDown(Key::UpArrow)) {
        return Move::Up;
    }
    if (in.GetKeyDown(Key::DownArrow)) {
        return Move::Down;
    }
    if (in.GetKeyDown(Key::Tab)) {
        return Move::Next;
    }
    return Move::None;
}

void UiNavigator::Gather() {
    m_All.clear();
    m_Candidates.clear();
    GetScene().FindObjectsOfType<Selectable>(m_All);
    for (Selectable* s : m_All) {
        // CanClick hit-tests the widget's centre, so one covered only near its edge still counts.
        // That is a raycast for each navigable widget, which is why Update gathers only on a key
        // press.
        if (s->Navigable() && UiSystem::CanClick(*s)) {
            m_Candidates.push_back(s);
        }
    }
}

Selectable* UiNavigator::Step(Selectable* from, Move move) const {
    if (m_Candidates.empty()) {
        return nullptr;
    }
    if (!from) {
        // The first key press shows the focus on the first widget in reading order.
        return *std::min_element(m_Candidates.begin(), m_Candidates.end(), [](Selectable* a, Selectable* b) {
            return ReadsBefore(ScreenRectOf(*a), ScreenRectOf(*b));
        });
    }
    const Rect here = ScreenRectOf(*from);
    if (move == Move::Next) {
        Selectable* next = nullptr;
        Selectable* first = nullptr;
        for (Selectable* s : m_Candidates) {
            const Rect r = ScreenRectOf(*s);
            // Tracks the earliest widget of all alongside the earliest one after the current, so
            // wrapping needs no second pass. A lone candidate gets itself back.
            if (!first || ReadsBefore(r, ScreenRectOf(*first))) {
                first = s;
            }
            if (s != from && ReadsBefore(here, r) && (!next || ReadsBefore(r, ScreenRectOf(*next)))) {
                next = s;
            }
        }
        return next ? next : first; // Tab wraps round
    }
    // The last case stands for Down alone: Next has returned above, and Update passes None only
    // when there is no focus.
    const Vec2 dir = move == Move::Left    ? Vec2(-1, 0)
                     : move == Move::Right ? Vec2(1, 0)
                     : move == Move::Up    ? Vec2(0, 1)
                                           : Vec2(0, -1);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : m_Candidates) {
        if (s == from) {
            continue;
        }
        const Vec2 d = ScreenRectOf(*s).Center() - here.Center();
        const float along = d.x * dir.x + d.y * dir.y;
        // Along is the distance in pixels in the chosen direction; widgets level with this one or
        // behind it drop out.
        if (along <= 1.0f) {
            continue; // not that way
        }
        // The distance sideways from the line of travel. A widget 100 straight ahead scores 100,
        // while one 60 ahead and 30 aside scores 60 + 60 = 120 and loses.
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = along + 2.0f * across; // straight ahead beats a nearer one off to the side
        if (score < bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best ? best : from; // at the edge the focus stays
}

void UiNavigator::Update() {
    const InputState& in = Input();
    if (in.PointerDown()) {
        m_Focus.Reset(); // the pointer has taken over
        m_Ring->SetActive(false);
        return;
    }
    const Move move = ReadMove();
    const bool press = in.GetKeyDown(Key::Enter) || in.GetKeyDown(Key::GamepadA);
    Selectable* focus = m_Focus.Get();
    // Tested every frame, not just on a key, so the ring goes as soon as the widget stops being
    // clickable.
    if (focus && !(focus->Navigable() && UiSystem::CanClick(*focus))) {
        focus = nullptr; // its screen closed or something covers it now
        m_Focus.Reset();
    }
    // With no focus, a press only shows where the focus is; it takes another press to click. A
    // move in the same frame as a press wins over it.
    if (move != Move::None || (press && !focus)) {
        Gather();
        Selectable* next = Step(focus, focus ? move : Move::None);
        if (next) {
            m_Focus = next;
            focus = next;
        }
    } else if (press && focus) {
        focus->OnPointerClick(); // as a click, so a widget's own rules (cooldowns) still hold
    }
    if (focus) {
        // Repeated each frame, so the ring follows a widget that scrolls or animates.
        PlaceRing();
    } else if (m_Ring->ActiveSelf()) {
        m_Ring->SetActive(false);
    }
}

void UiNavigator::PlaceRing() {
    Selectable* focus = m_Focus.Get();
    Canvas* canvas = m_Ring->GetComponent<Canvas>();
    // The widget's rect is in pixels but the ring's sizes are in its canvas's units, so all are
    // divided by this. The floor avoids dividing by zero.
    const float scale = canvas ? std::max(canvas->ScaleFactor(), 1e-4f) : 1.0f;
    const Rect r = ScreenRectOf(*focus);
    m_Frame->SetAnchoredPosition(r.Center() / scale);
    // A widget 300 by 80 pixels at scale 2 gets a frame of (300 + 20) / 2 = 160 by (80 + 20) / 2 =
    // 50.
    m_Frame->SetSizeDelta((r.Size() + Vec2(2.0f * kRingMargin)) / scale);
    const float t = kRingThickness / scale;
    for (GameObject* bar : m_Bars) {
        // The anchors add the frame's length along the edge and nothing across it: for a 200 by 80
        // frame and t = 6, the left bar is 6 by 86.
        bar->GetComponent<RectTransform>()->SetSizeDelta(Vec2(t, t));
    }
    // Shown only after it has been placed, so it does not appear at its previous spot.
    if (!m_Ring->ActiveSelf()) {
        m_Ring->SetActive(true);
    }
}

} // namespace engine
