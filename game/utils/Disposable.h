#pragma once

namespace drenchwick {

// Components that reset their per-spawn state when the pool takes their object back.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void Dispose() = 0;
};

} // namespace drenchwick
