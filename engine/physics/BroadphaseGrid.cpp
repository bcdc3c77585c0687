#include "engine/physics/BroadphaseGrid.h"

#include <cmath>

namespace engine {

namespace {
constexpr double kCellsPerItem = 2.0;
constexpr double kMinCells = 64.0;
constexpr double kMaxCellsPerAxis = 4096.0;
// Fewer wide items than this are quicker to go through than to file by cell.
constexpr std::size_t kWideWorthIndexing = 24;
} // namespace

void BroadphaseGrid::SetCellSize(float size) {
    if (size > 0.0f && std::isfinite(size)) {
        m_BaseCellSize = size;
    }
}

void BroadphaseGrid::Clear() {
    m_Items.clear();
    m_Wide.clear();
    m_WideIndexed = false;
}

void BroadphaseGrid::Reserve(std::size_t items) {
    m_Items.reserve(items);
    m_Wide.reserve(items);
    m_WideOrder.reserve(items);
    m_Binned.reserve(items);
    m_Cursor.reserve(items);
    m_CellStart.reserve(
        static_cast<std::size_t>(std::max(kMinCells, kCellsPerItem * static_cast<double>(items))) + 2);
    // The wide items' index: a cell table like the small items', and a few cells for each.
    m_WideCellStart.reserve(m_CellStart.capacity());
    m_Cursor.reserve(m_CellStart.capacity());
    m_WideInCells.reserve(4 * items);
    m_Everywhere.reserve(items);
    m_WideSeen.reserve(items);
    if (m_Pairs.size() < 4 * items) {
        m_Pairs.resize(4 * items);
    }
}

void BroadphaseGrid::Build() {
    m_WideIndexed = false;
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
    auto cellsFor = [](double size, double extent) {
        return std::min(std::floor(extent / size) + 1.0, kMaxCellsPerAxis);
    };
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

void BroadphaseGrid::RowSpan(int x0, int x1, int z, std::size_t& begin, std::size_t& end) const {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, m_CellsX - 1);
    if (z < 0 || z >= m_CellsZ || x0 > x1) {
        begin = end = 0;
        return;
    }
    begin = CellBegin(x0, z);
    end = CellEnd(x1, z);
}

std::size_t BroadphaseGrid::Room(std::size_t extra) {
    if (m_Pairs.size() < m_PairCount + extra) {
        m_Pairs.resize(std::max(m_PairCount + extra, m_Pairs.size() * 2));
    }
    return m_PairCount;
}

void BroadphaseGrid::FindPairs() {
    m_PairCount = 0;
    // Small against small: each cell with the rest of itself and its right neighbour (side by
    // side in the binned list), and with the three cells above it, so every pair of
    // neighbouring cells is met once.
    const Item* binned = m_Binned.data();
    for (int cz = 0; cz < m_CellsZ; ++cz) {
        for (int cx = 0; cx < m_CellsX; ++cx) {
            const std::size_t a0 = CellBegin(cx, cz);
            const std::size_t a1 = CellEnd(cx, cz);
            if (a0 == a1) {
                continue;
            }
            const std::size_t rowEnd = CellEnd(std::min(cx + 1, m_CellsX - 1), cz);
            std::size_t up0 = 0;
            std::size_t up1 = 0;
            RowSpan(cx - 1, cx + 1, cz + 1, up0, up1);
            std::size_t n = Room((a1 - a0) * ((rowEnd - a0) + (up1 - up0)));
            Pair* out = m_Pairs.data();
            for (std::size_t a = a0; a < a1; ++a) {
                n += Against(binned[a], binned + a + 1, binned + rowEnd, out + n);
                n += Against(binned[a], binned + up0, binned + up1, out + n);
            }
            m_PairCount = n;
        }
    }

    // Wide against small, each wide item on its own.
    for (const Item& w : m_Wide) {
        ScanCells(w, [this](const Item& wide, const Item* b0, const Item* b1) {
            std::size_t n = Room(static_cast<std::size_t>(b1 - b0));
            m_PairCount = n + Against(wide, b0, b1, m_Pairs.data() + n);
        });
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
                const std::size_t n = Room(1);
                m_Pairs[n] = Pair{a.id, b.id};
                m_PairCount = n + 1;
            }
        }
    }
}

std::size_t BroadphaseGrid::Gather(const Vec3& min, const Vec3& max, std::vector<std::uint32_t>& out,
                                   std::size_t at) {
    // Every item at most once: the scan covers each small item once, then the wide ones.
    if (out.size() < at + m_Items.size() + m_Wide.size()) {
        out.resize(std::max(at + m_Items.size() + m_Wide.size(), 2 * out.size()));
    }
    std::uint32_t* ids = out.data();
    std::size_t n = at;
    const Item q{min.x, min.z, max.x, max.z, 0};
    ScanCells(q, [ids, &n](const Item& probe, const Item* b0, const Item* b1) {
#if defined(__SSE__)
        const __m128 limits = Limits(probe);
        for (const Item* b = b0; b < b1; ++b) {
            ids[n] = b->id;
            n += static_cast<std::size_t>(Within(Flipped(*b), limits));
        }
#else
        for (const Item* b = b0; b < b1; ++b) {
            ids[n] = b->id;
            n += static_cast<std::size_t>(Overlap(probe, *b));
        }
#endif
    });
    if (m_WideIndexed) {
        return GatherWide(q, ids, n);
    }
    for (const Item& w : m_Wide) {
        ids[n] = w.id;
        n += static_cast<std::size_t>(Overlap(q, w));
    }
    return n;
}

void BroadphaseGrid::IndexWide() {
    m_WideIndexed = false;
    if (m_Wide.size() < kWideWorthIndexing) {
        return;
    }
    // Counting sort by cell, as for the small items, but an item goes into every cell its
    // bounds reach (no slack: both sides are clamped to the grid alike, which keeps overlaps).
    const std::size_t cells = static_cast<std::size_t>(m_CellsX) * static_cast<std::size_t>(m_CellsZ);
    m_WideCellStart.assign(cells + 1, 0);
    m_Everywhere.clear();
    std::size_t filed = 0;
    for (std::size_t i = 0; i < m_Wide.size(); ++i) {
        const Item& w = m_Wide[i];
        const std::size_t spanX = static_cast<std::size_t>(CellX(w.maxX) - CellX(w.minX) + 1);
        const std::size_t spanZ = static_cast<std::size_t>(CellZ(w.maxZ) - CellZ(w.minZ) + 1);
        if (spanX * spanZ * 4 > cells) {
            m_Everywhere.push_back(static_cast<std::uint32_t>(i)); // the ground, say: met by nearly any probe
            continue;
        }
        filed += spanX * spanZ;
        for (int cz = CellZ(w.minZ); cz <= CellZ(w.maxZ); ++cz) {
            for (int cx = CellX(w.minX); cx <= CellX(w.maxX); ++cx) {
                ++m_WideCellStart[CellIndex(cx, cz) + 1];
            }
        }
    }
    for (std::size_t c = 0; c < cells; ++c) {
        m_WideCellStart[c + 1] += m_WideCellStart[c];
    }
    m_WideInCells.resize(filed);
    m_Cursor.assign(m_WideCellStart.begin(), m_WideCellStart.end() - 1);
    std::size_t everywhere = 0;
    for (std::size_t i = 0; i < m_Wide.size(); ++i) {
        if (everywhere < m_Everywhere.size() && m_Everywhere[everywhere] == i) {
            ++everywhere;
            continue;
        }
        const Item& w = m_Wide[i];
        for (int cz = CellZ(w.minZ); cz <= CellZ(w.maxZ); ++cz) {
            for (int cx = CellX(w.minX); cx <= CellX(w.maxX); ++cx) {
                m_WideInCells[m_Cursor[CellIndex(cx, cz)]++] = static_cast<std::uint32_t>(i);
            }
        }
    }
    if (m_WideSeen.size() < m_Wide.size()) {
        m_WideSeen.assign(m_Wide.size(), 0);
        m_GatherMark = 0;
    }
    m_WideIndexed = true;
}

std::size_t BroadphaseGrid::GatherWide(const Item& q, std::uint32_t* ids, std::size_t n) {
    const int x0 = CellX(q.minX);
    const int x1 = CellX(q.maxX);
    const int z0 = CellZ(q.minZ);
    const int z1 = CellZ(q.maxZ);
    if (static_cast<std::size_t>((x1 - x0 + 1) * (z1 - z0 + 1)) >= m_Wide.size()) {
        // A probe over many cells meets most wide items anyway.
        for (const Item& w : m_Wide) {
            ids[n] = w.id;
            n += static_cast<std::size_t>(Overlap(q, w));
        }
        return n;
    }
    if (++m_GatherMark == 0) {
        std::fill(m_WideSeen.begin(), m_WideSeen.end(), 0u);
        m_GatherMark = 1;
    }
    // An item filed in several of the cells is tested once. The indices of those met are
    // put in the order added (they are few), then replaced by their ids.
    const std::uint32_t mark = m_GatherMark;
    std::uint32_t* seen = m_WideSeen.data();
    const std::uint32_t* filed = m_WideInCells.data();
    const std::size_t first = n;
    auto keep = [&](std::uint32_t i) {
        std::size_t at = n++;
        for (; at > first && ids[at - 1] > i; --at) {
            ids[at] = ids[at - 1];
        }
        ids[at] = i;
    };
    for (int cz = z0; cz <= z1; ++cz) {
        // A row's cells lie side by side in the filed list.
        const std::uint32_t end = m_WideCellStart[CellIndex(x1, cz) + 1];
        for (std::uint32_t k = m_WideCellStart[CellIndex(x0, cz)]; k < end; ++k) {
            const std::uint32_t i = filed[k];
            if (seen[i] != mark) {
                seen[i] = mark;
                if (Overlap(q, m_Wide[i])) {
                    keep(i);
                }
            }
        }
    }
    for (std::uint32_t i : m_Everywhere) {
        if (Overlap(q, m_Wide[i])) {
            keep(i);
        }
    }
    for (std::size_t k = first; k < n; ++k) {
        ids[k] = m_Wide[ids[k]].id;
    }
    return n;
}

void BroadphaseGrid::Query(std::uint32_t id, const Vec3& min, const Vec3& max, std::vector<Pair>& out) const {
    ForEachOverlap(min, max, [id, &out](std::uint32_t other) {
        if (other != id) {
            out.push_back(Pair{id, other});
        }
    });
}

} // namespace engine
