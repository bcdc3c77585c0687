/*
 * Gathers where the player stood at the start and end of a run, with counts of frames and input,
 * and writes them as one line of JSON. MarkStart, CountInput and MarkEnd fill the members that
 * Write reads. CountInput adds to its totals at each call, so steering_frames counts frames only
 * if it is called once in each.
 */
#include "app/common/RunReport.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "game/player/Player.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace drenchwick::app {

std::optional<engine::Vec3> RunReport::PlayerPosition(engine::Application& app) {
    if (auto* player = app.ActiveScene().FindObjectOfType<Player>()) {
        return player->GetTransform().Position();
    }
    return std::nullopt;
}

void RunReport::MarkStart(engine::Application& app, const char* startedBy) {
    m_StartedBy = startedBy;
    m_Start = PlayerPosition(app);
}

void RunReport::MarkEnd(engine::Application& app, long long frames) {
    m_End = PlayerPosition(app);
    m_Frames = frames;
}

void RunReport::CountInput(const engine::InputState& input) {
    using engine::Key;
    // The break counts a frame with two keys held, such as W and A, once.
    for (Key k :
         {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow, Key::A, Key::D, Key::W, Key::S}) {
        if (input.GetKey(k)) {
            ++m_SteeringFrames;
            break;
        }
    }
    m_PointerPresses += input.PointerDown() ? 1 : 0;
}

bool RunReport::Write(const std::string& path) const {
    // A position is null in the report when no player was in the scene at that moment.
    auto point = [](const std::optional<engine::Vec3>& p) {
        return p ? nlohmann::json::array({p->x, p->y, p->z}) : nlohmann::json(nullptr);
    };
    nlohmann::ordered_json j;
    j["started_by"] = m_StartedBy;
    j["frames"] = m_Frames;
    j["steering_frames"] = m_SteeringFrames;
    j["pointer_presses"] = m_PointerPresses;
    j["player_start"] = point(m_Start);
    j["player_end"] = point(m_End);
    std::ofstream out(path);
    out << j.dump() << "\n";
    if (!out) {
        engine::Log::Error("[RunReport] Cannot write " + path);
        return false;
    }
    return true;
}

} // namespace drenchwick::app
