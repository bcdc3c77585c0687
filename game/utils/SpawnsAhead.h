#pragma once

namespace drenchwick {

// A part of an enemy that brings objects of its own into play (shots, trails). While the menu
// shows it is told how many of its enemy the stage may field at once, and makes what they
// will bring ahead (see ObjectPoolingSystem::ReserveUpTo).
class SpawnsAhead {
public:
    virtual ~SpawnsAhead() = default;
    virtual void MakeAhead(int enemiesAtOnce) = 0;
};

} // namespace drenchwick
