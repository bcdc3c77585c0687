#include "game/utils/FloatingText.h"

#include "engine/app/Application.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"

#include <charconv>
#include <cmath>

namespace drenchwick {

namespace {
constexpr std::size_t kRiseSteps = 64; // a second's rise at 60 frames a second, and a little more
constexpr std::size_t kPopSteps = 8;   // a pop's tenth of a second
} // namespace

FloatingText::FloatingText()
    : m_RiseHeights(kRiseSteps), m_RiseOpacities(kRiseSteps), m_PopScales(kPopSteps) {}

// The curves are set on the template after the number is made: they are taken when it wakes,
// or when the pool makes it ahead, so no rise in play copies them.
void FloatingText::Awake() {
    FollowCurves();
}

void FloatingText::MadeAhead() {
    FollowCurves();
    // Every number made ahead may rise and pop at once.
    App().Routines().Plan(Rise(0.0f, 0.0f));
    App().Routines().Plan(Pop());
}

void FloatingText::FollowCurves() {
    m_RiseHeights.Follow(m_PositionCurve);
    m_RiseOpacities.Follow(m_AlphaOvertime);
    m_PopScales.Follow(m_ScaleOvertime);
}

void FloatingText::Spawn(float value, const engine::Vec3& position, float duration, float maxLife,
                         float toHeight, float randomMaxDistance) {
    if (!IsRunning) {
        FollowCurves(); // designer values may have changed since the last rise
        MaxLife = maxLife;
        // Where a number appears is a look: it must not move the run's random sequence.
        GetTransform().SetPosition(position + App().CosmeticRng().InsideUnitSphere() * randomMaxDistance);
        TotalDamage = 0.0f;
        TotalChanged();
        StopRoutine(m_RiseRoutine);
        m_RiseRoutine = StartRoutine(Rise(duration, toHeight));
    }
    ChangeValue(value);
}

void FloatingText::ChangeValue(float value) {
    TotalDamage += value;
    TotalChanged();
    ShowTotal();
    m_PopCounter = 0.0f;
    m_PopStep = 0;
    if (engine::Component::IsRunning(ScaleFeedback)) { // the member IsRunning is the rise's
        // A pop under way starts over where it is, as a new one would: its first step now,
        // the next with the next frame. The same slot, the same steps, no stop and start.
        PopStep();
        m_PopRestartFrame = Time().FrameCount();
        return;
    }
    ScaleFeedback = StartRoutine(Pop());
}

void FloatingText::ShowTotal() {
    if (!m_Label) {
        return;
    }
    // A total below 1 still shows "1": a hit never reads as nothing.
    char digits[24];
    double shown = std::floor(std::fmax(static_cast<double>(TotalDamage), 1.0));
    long long whole = shown < 1e18 ? static_cast<long long>(shown) : 999999999999999999LL;
    auto [end, error] = std::to_chars(digits, digits + sizeof(digits), whole);
    m_Label->SetText(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    ShowColour();
}

void FloatingText::TotalChanged() {
    float t = engine::Clamp01(MaxLife > 0.0f ? TotalDamage / MaxLife : 1.0f);
    m_TotalColour = m_StartColor + (m_FinalColor - m_StartColor) * t;
}

void FloatingText::ShowColour() {
    if (!m_Label) {
        return;
    }
    glm::vec4 color = m_TotalColour;
    color.w *= m_Opacity;
    m_Label->SetColor(color);
}

engine::Routine FloatingText::Rise(float duration, float toHeight) {
    ++m_RiseCount;
    IsRunning = true;
    float counter = 0.0f;
    const engine::Vec3 from = GetTransform().Position();
    const engine::Vec3 to = from + engine::Vec3(0.0f, toHeight, 0.0f);
    for (std::size_t step = 0;; ++step) {
        if (counter >= duration) {
            IsRunning = false;
            m_RiseRoutine.Reset();
            ReturnToPool();
            co_return;
        }
        counter += Time().DeltaTime();
        float t = duration > 0.0f ? counter / duration : 1.0f;
        // Not clamped: the curve may overshoot the height and settle back.
        GetTransform().SetPosition(from + (to - from) * m_RiseHeights.At(step, t));
        m_Opacity = m_RiseOpacities.At(step, t);
        ShowColour(); // the total changes only with a hit
        co_await engine::NextFrame{};
    }
}

engine::Routine FloatingText::Pop() {
    PopStep();
    for (;;) {
        co_await engine::NextFrame{};
        if (m_PopRestartFrame == Time().FrameCount()) {
            continue; // started over in this frame, before its turn: that was this frame's step
        }
        ++m_PopStep;
        if (!(m_PopCounter < c_PopTime)) {
            break;
        }
        PopStep();
    }
    ScaleFeedback.Reset();
}

void FloatingText::PopStep() {
    m_PopCounter += Time().DeltaTime();
    float s = 1.0f + c_PopScale * engine::Clamp01(m_PopScales.At(m_PopStep, m_PopCounter / c_PopTime));
    GetTransform().SetLocalScale(engine::Vec3(s));
}

// Back in the pool the number is nobody's: the next enemy to take it starts it from zero.
void FloatingText::Dispose() {
    IsRunning = false;
    TotalDamage = 0.0f;
    TotalChanged();
    m_RiseRoutine.Reset();
    ScaleFeedback.Reset();
    m_Opacity = 1.0f;
    GetTransform().SetLocalScale(engine::Vec3(1.0f));
}

} // namespace drenchwick
