/*
 * Stores the points and the two end widths of a line. Single-point access goes through InRange,
 * which logs a bad index instead of touching memory outside the list; the bulk setters resize the
 * list first and then copy.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <string>

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // Growing adds points at the origin, shrinking drops the last ones, and a negative count
    // empties the line.
    m_Positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f));
}

bool LineRenderer::InRange(int index, const char* operation) const {
    if (index >= 0 && index < PositionCount()) {
        return true;
    }
    // The upper bound in the message is exclusive: with 3 points, index 3 is refused as outside
    // 0..3.
    Log::Error(std::string("[LineRenderer] ") + operation + " index " + std::to_string(index) +
               " is outside 0.." + std::to_string(PositionCount()) + " on \"" + GetGameObject().Name() +
               "\"");
    return false;
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (InRange(index, "SetPosition")) {
        m_Positions[static_cast<std::size_t>(index)] = position;
    }
}

void LineRenderer::SetPositions(const Vec3* positions, int count) {
    SetPositionCount(count);
    // A null array still sets the count, leaving the points already there unchanged.
    if (positions && count > 0) {
        std::copy(positions, positions + count, m_Positions.begin());
    }
}

void LineRenderer::SetPositions(const std::vector<Vec3>& positions) {
    SetPositions(positions.data(), static_cast<int>(positions.size()));
}

Vec3 LineRenderer::GetPosition(int index) const {
    return InRange(index, "GetPosition") ? m_Positions[static_cast<std::size_t>(index)] : Vec3(0.0f);
}

void LineRenderer::SetWidth(float start, float end) {
    m_StartWidth = start;
    m_EndWidth = end;
}

} // namespace engine
