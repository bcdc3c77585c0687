#include "engine/physics/BroadphaseGrid.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kCellsPerItem = 2.0;
constexpr double kMinCells = 64.0;
constexpr double kMaxCellsPerAxis = 4096.0;
} // namespace

void BroadphaseGrid::SetCellSize(float size) {
    if (size > 0.0f && std::isfinite(size)) {
        m_BaseCellSize = size;
    }
}

void BroadphaseGrid::Clear() {
    m_Items.clear();
    m_Wide.clear();
}

void BroadphaseGrid::Add(std::uint32_t id, const Vec3& min, const Vec3& max) {
    const Item item{min.x, min.z, max.x, max.z, id};
    if (max.x - min.x > m_BaseCellSize || max.z - min.z > m_BaseCellSize) {
        m_Wide.push_back(item);
    } else {
        m_Items.push_back(item);
    }
}

void BroadphaseGrid::Build() {
    // The grid spans the small items' centres.
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        const Item& it = m_Items[i];
        const float cx = 0.5f * (it.minX + it.maxX);
        const float cz = 0.5f * (it.minZ + it.maxZ);
        minX = i == 0 ? cx : std::min(minX, cx);
        minZ = i == 0 ? cz : std::min(minZ, cz);
        maxX = i == 0 ? cx : std::max(maxX, cx);
        maxZ = i == 0 ? cz : std::max(maxZ, cz);
    }
    const double extentX = static_cast<double>(maxX) - minX;
    const double extentZ = static_cast<double>(maxZ) - minZ;
    const double budget = std::max(kMinCells, kCellsPerItem * static_cast<double>(m_Items.size()));
    auto cellsFor = [](double size, double extent) { return std::min(std::floor(extent / size) + 1.0, kMaxCellsPerAxis); };
    double cell = m_BaseCellSize;
    while (cellsFor(cell, extentX) * cellsFor(cell, extentZ) > budget) {
        cell *= 1.25;
    }
    m_CellSize = static_cast<float>(cell);
    m_InvCellSize = static_cast<float>(1.0 / cell);
    m_OriginX = minX;
    m_OriginZ = minZ;
    m_CellsX = static_cast<int>(cellsFor(cell, extentX));
    m_CellsZ = static_cast<int>(cellsFor(cell, extentZ));
    m_LastX = static_cast<float>(m_CellsX - 1);
    m_LastZ = static_cast<float>(m_CellsZ - 1);

    // Counting sort by cell: each cell keeps the order the items were added in.
    const std::size_t cells = static_cast<std::size_t>(m_CellsX) * static_cast<std::size_t>(m_CellsZ);
    m_CellStart.assign(cells + 1, 0);
    m_Cursor.resize(m_Items.size());
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        const Item& it = m_Items[i];
        const auto c = static_cast<std::uint32_t>(
            CellIndex(CellX(0.5f * (it.minX + it.maxX)), CellZ(0.5f * (it.minZ + it.maxZ))));
        m_Cursor[i] = c;
        ++m_CellStart[c + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) {
        m_CellStart[c + 1] += m_CellStart[c];
    }
    m_Binned.resize(m_Items.size());
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        m_Binned[m_CellStart[m_Cursor[i]]++] = m_Items[i];
    }
    for (std::size_t c = cells; c > 0; --c) {
        m_CellStart[c] = m_CellStart[c - 1];
    }
    m_CellStart[0] = 0;

    // Wide items are swept along the axis they spread over most.
    float loX = 0.0f;
    float hiX = 0.0f;
    float loZ = 0.0f;
    float hiZ = 0.0f;
    for (std::size_t i = 0; i < m_Wide.size(); ++i) {
        const Item& w = m_Wide[i];
        loX = i == 0 ? w.minX : std::min(loX, w.minX);
        hiX = i == 0 ? w.maxX : std::max(hiX, w.maxX);
        loZ = i == 0 ? w.minZ : std::min(loZ, w.minZ);
        hiZ = i == 0 ? w.maxZ : std::max(hiZ, w.maxZ);
    }
    m_SweepX = hiX - loX >= hiZ - loZ;
    m_WideOrder.resize(m_Wide.size());
    for (std::size_t i = 0; i < m_Wide.size(); ++i) {
        m_WideOrder[i] = static_cast<std::uint32_t>(i);
    }
    std::sort(m_WideOrder.begin(), m_WideOrder.end(), [this](std::uint32_t a, std::uint32_t b) {
        const float ka = m_SweepX ? m_Wide[a].minX : m_Wide[a].minZ;
        const float kb = m_SweepX ? m_Wide[b].minX : m_Wide[b].minZ;
        return ka != kb ? ka < kb : a < b;
    });
}

std::size_t BroadphaseGrid::Cross(const Item* a0, const Item* a1, const Item* b0, const Item* b1, Pair* out) {
    std::size_t n = 0;
    for (const Item* a = a0; a < a1; ++a) {
        for (const Item* b = b0; b < b1; ++b) {
            out[n] = Ordered(a->id, b->id);
            n += static_cast<std::size_t>(Overlap(*a, *b));
        }
    }
    return n;
}

void BroadphaseGrid::FindPairs(std::vector<Pair>& out) {
    // Small against small: each cell with itself and with four of its eight neighbours,
    // so every pair of neighbouring cells is met once.
    const Item* binned = m_Binned.data();
    for (int cz = 0; cz < m_CellsZ; ++cz) {
        for (int cx = 0; cx < m_CellsX; ++cx) {
            const std::size_t cell = CellIndex(cx, cz);
            const Item* a0 = binned + m_CellStart[cell];
            const Item* a1 = binned + m_CellStart[cell + 1];
            if (a0 == a1) {
                continue;
            }
            // Room for every candidate first; only the kept ones advance the end.
            std::size_t bound = 0;
            const std::size_t k = static_cast<std::size_t>(a1 - a0);
            bound += k * (k - 1) / 2;
            const int nx[4] = {cx + 1, cx - 1, cx, cx + 1};
            const int nz[4] = {cz, cz + 1, cz + 1, cz + 1};
            for (int i = 0; i < 4; ++i) {
                if (nx[i] >= 0 && nx[i] < m_CellsX && nz[i] < m_CellsZ) {
                    const std::size_t c = CellIndex(nx[i], nz[i]);
                    bound += k * (m_CellStart[c + 1] - m_CellStart[c]);
                }
            }
            std::size_t n = out.size();
            out.resize(n + bound);
            for (const Item* a = a0; a < a1; ++a) {
                n += Cross(a, a + 1, a + 1, a1, out.data() + n);
            }
            for (int i = 0; i < 4; ++i) {
                if (nx[i] >= 0 && nx[i] < m_CellsX && nz[i] < m_CellsZ) {
                    const std::size_t c = CellIndex(nx[i], nz[i]);
                    n += Cross(a0, a1, binned + m_CellStart[c], binned + m_CellStart[c + 1], out.data() + n);
                }
            }
            out.resize(n);
        }
    }

    // Wide against small, each wide item on its own.
    for (const Item& w : m_Wide) {
        ScanCells(w, out);
    }

    // Wide against wide: a sweep.
    for (std::size_t i = 0; i < m_WideOrder.size(); ++i) {
        const Item& a = m_Wide[m_WideOrder[i]];
        const float end = m_SweepX ? a.maxX : a.maxZ;
        for (std::size_t j = i + 1; j < m_WideOrder.size(); ++j) {
            const Item& b = m_Wide[m_WideOrder[j]];
            if ((m_SweepX ? b.minX : b.minZ) > end) {
                break;
            }
            if (Overlap(a, b)) {
                out.push_back(Ordered(a.id, b.id));
            }
        }
    }
}

void BroadphaseGrid::ScanCells(const Item& w, std::vector<Pair>& out) const {
    // A small item sticks out of its cell by at most half a cell.
    const float half = 0.5f * m_CellSize;
    const int x0 = CellX(w.minX - half);
    const int x1 = CellX(w.maxX + half);
    const int z0 = CellZ(w.minZ - half);
    const int z1 = CellZ(w.maxZ + half);
    std::size_t covered = 0;
    for (int cz = z0; cz <= z1; ++cz) {
        covered += m_CellStart[CellIndex(x1, cz) + 1] - m_CellStart[CellIndex(x0, cz)];
    }
    const Item* binned = m_Binned.data();
    std::size_t n = out.size();
    if (covered >= m_Items.size()) {
        // Over most of the items anyway: go through them all, in the order added.
        out.resize(n + m_Items.size());
        n += Cross(&w, &w + 1, m_Items.data(), m_Items.data() + m_Items.size(), out.data() + n);
    } else {
        out.resize(n + covered);
        for (int cz = z0; cz <= z1; ++cz) {
            // A row's cells lie side by side in the binned list.
            n += Cross(&w, &w + 1, binned + m_CellStart[CellIndex(x0, cz)], binned + m_CellStart[CellIndex(x1, cz) + 1],
                       out.data() + n);
        }
    }
    out.resize(n);
}

void BroadphaseGrid::Query(std::uint32_t id, const Vec3& min, const Vec3& max, std::vector<Pair>& out) const {
    const Item q{min.x, min.z, max.x, max.z, id};
    const std::size_t first = out.size();
    ScanCells(q, out);
    std::size_t write = first;
    for (std::size_t i = first; i < out.size(); ++i) {
        if (out[i].a != out[i].b) {
            out[write++] = out[i];
        }
    }
    out.resize(write);
    for (const Item& w : m_Wide) {
        if (w.id != id && Overlap(q, w)) {
            out.push_back(Ordered(id, w.id));
        }
    }
}

} // namespace engine
