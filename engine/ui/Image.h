#pragma once

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// How much of an image shows when it is partly filled (bars, cooldown dials).
enum class FillMethod { None, Horizontal, Vertical, Radial };

// A picture (or a plain coloured rectangle) filling its rect, optionally only partly.
class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(std::string_view picture) : Graphic(true), m_Picture(picture) {}

    const std::string& Picture() const { return m_Picture; } // empty: a plain rectangle
    void SetPicture(std::string_view picture) { m_Picture.assign(picture.data(), picture.size()); }
    void ReservePicture(std::size_t length) { m_Picture.reserve(length); } // names up to it: no allocation
    float FillAmount() const { return m_FillAmount; } // 0..1 of the fill method's sweep
    void SetFillAmount(float amount) { m_FillAmount = Clamp01(amount); }
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method) { m_FillMethod = method; }

    const std::shared_ptr<Material>& SharedMaterial() const { return m_Shared; }
    void SetSharedMaterial(std::shared_ptr<Material> material); // also drops the private copy
    const std::shared_ptr<Material>& GetMaterial();             // this image's own copy, made on first call
    const std::shared_ptr<Material>& DrawMaterial() const { return m_Own ? m_Own : m_Shared; } // may be empty

private:
    std::string m_Picture;
    float m_FillAmount = 1.0f;
    FillMethod m_FillMethod = FillMethod::None;
    std::shared_ptr<Material> m_Shared;
    std::shared_ptr<Material> m_Own;
};

} // namespace engine
