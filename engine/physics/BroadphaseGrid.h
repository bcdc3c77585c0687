#pragma once

#include "engine/math/MathUtil.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

// Finds the pairs of items whose bounds overlap on the ground plane (x–z). Items no wider
// than a cell are binned by their centre in a uniform grid fitted at each build, so an
// overlapping pair lies in one cell or two neighbouring ones and each pair is met once.
// Wider items look through the cells their bounds reach, or over every small item when
// that is less work, and are swept against each other along their longer spread. The
// pair order follows the cells and the ids, never addresses.
class BroadphaseGrid {
public:
    struct Pair {
        std::uint32_t a, b; // in no particular order
    };

    // Edge of a cell: items wider than this are handled as wide ones. The build widens the
    // cells when the items are spread so thin that the grid would outgrow them.
    void SetCellSize(float size);
    float CellSize() const { return m_BaseCellSize; }

    void Clear();
    void Reserve(std::size_t items); // room for that many items, and pairs of a crowd of them
    void Add(std::uint32_t id, const Vec3& min, const Vec3& max) {
        const Item item{min.x, min.z, max.x, max.z, id};
        if (max.x - min.x > m_BaseCellSize || max.z - min.z > m_BaseCellSize) {
            m_Wide.push_back(item);
        } else {
            m_Items.push_back(item);
        }
    }
    void Build();
    // Finds the pairs, kept until the next build.
    void FindPairs();
    const Pair* Pairs() const { return m_Pairs.data(); }
    std::size_t PairCount() const { return m_PairCount; }
    // visit(id) for every item since the build: the small ones cell by cell, then the wide ones.
    template <class Visit> void ForEachItem(Visit&& visit) const {
        for (const Item& item : m_Binned) {
            visit(item.id);
        }
        for (const Item& item : m_Wide) {
            visit(item.id);
        }
    }
    // Appends (id, other) for each item whose bounds overlap the given ones, other than `id`.
    void Query(std::uint32_t id, const Vec3& min, const Vec3& max, std::vector<Pair>& out) const;
    // visit(id) once for each item whose bounds overlap the given ones.
    template <class Visit> void ForEachOverlap(const Vec3& min, const Vec3& max, Visit&& visit) const;
    // The ids ForEachOverlap would visit, in its order, written to `out` from `at` on (grown
    // when short, never shrunk); returns where they end. No branch on the tests, which in a
    // crowd go either way.
    std::size_t Gather(const Vec3& min, const Vec3& max, std::vector<std::uint32_t>& out, std::size_t at);
    // Files the wide items under the cells they cover, so that the Gathers until the next
    // build look only at those near their bounds instead of at all of them: worth it before
    // many Gathers among many wide items, such as triggers among buildings and big fires.
    void IndexWide(); // does nothing for a few wide items, which are quicker to go through
    bool WideIndexed() const { return m_WideIndexed; }

    int CellsX() const { return m_CellsX; }
    int CellsZ() const { return m_CellsZ; }
    float BuiltCellSize() const { return m_CellSize; }
    std::size_t WideCount() const { return m_Wide.size(); }

private:
    struct Item {
        float minX, minZ, maxX, maxZ;
        std::uint32_t id;
    };

    int CellX(float x) const {
        // Clamped as a float, so far or huge bounds never overflow the conversion.
        return static_cast<int>(std::clamp((x - m_OriginX) * m_InvCellSize, 0.0f, m_LastX));
    }
    int CellZ(float z) const {
        return static_cast<int>(std::clamp((z - m_OriginZ) * m_InvCellSize, 0.0f, m_LastZ));
    }
    std::size_t CellIndex(int x, int z) const {
        return static_cast<std::size_t>(z) * static_cast<std::size_t>(m_CellsX) + static_cast<std::size_t>(x);
    }
    static bool Overlap(const Item& a, const Item& b) {
        return (a.minX <= b.maxX) & (b.minX <= a.maxX) & (a.minZ <= b.maxZ) & (b.minZ <= a.maxZ);
    }
#if defined(__SSE__)
    // An item's bounds as one vector, its maxima negated, and the limits it must stay within
    // to overlap `a`: the four tests of Overlap() in one compare (negating is exact).
    static __m128 Flipped(const Item& b) {
        return _mm_xor_ps(_mm_loadu_ps(&b.minX), _mm_set_ps(-0.0f, -0.0f, 0.0f, 0.0f));
    }
    static __m128 Limits(const Item& a) {
        return _mm_set_ps(-a.minZ, -a.minX, a.maxZ, a.maxX);
    }
    static bool Within(__m128 flipped, __m128 limits) {
        return _mm_movemask_ps(_mm_cmple_ps(flipped, limits)) == 15;
    }
#endif
    // Pairs of `a` with the items in [b0, b1), without branching on the tests.
    static std::size_t Against(const Item& a, const Item* b0, const Item* b1, Pair* out) {
        std::size_t n = 0;
#if defined(__SSE__)
        const __m128 limits = Limits(a);
        for (const Item* b = b0; b < b1; ++b) {
            out[n] = Pair{a.id, b->id};
            n += static_cast<std::size_t>(Within(Flipped(*b), limits));
        }
#else
        for (const Item* b = b0; b < b1; ++b) {
            out[n] = Pair{a.id, b->id};
            n += static_cast<std::size_t>(Overlap(a, *b));
        }
#endif
        return n;
    }
    std::size_t CellBegin(int x, int z) const {
        return m_CellStart[CellIndex(x, z)];
    }
    std::size_t CellEnd(int x, int z) const {
        return m_CellStart[CellIndex(x, z) + 1];
    }
    // The binned items of row z from cell x0 to x1, clamped to the grid; empty off the grid.
    void RowSpan(int x0, int x1, int z, std::size_t& begin, std::size_t& end) const;
    std::size_t Room(std::size_t extra); // makes room for `extra` more pairs, returns the count so far
    // Writes the ids of the wide items overlapping `q`, in the order added, from `n` on.
    std::size_t GatherWide(const Item& q, std::uint32_t* ids, std::size_t n);
    template <class Out> void ScanCells(const Item& wide, Out&& out) const;

    std::vector<Item> m_Items;              // small items, in the order added
    std::vector<Item> m_Wide;               // wide items, in the order added
    std::vector<std::uint32_t> m_WideOrder; // indices into m_Wide along the sweep axis
    std::vector<std::uint32_t> m_CellStart; // per cell, into m_Binned; one extra at the end
    std::vector<std::uint32_t> m_Cursor;
    std::vector<Item> m_Binned; // the small items grouped by cell, in the order added
    float m_BaseCellSize = 1.5f;
    float m_CellSize = 1.5f;
    float m_InvCellSize = 0.8f;
    float m_OriginX = 0.0f;
    float m_OriginZ = 0.0f;
    float m_LastX = 0.0f;
    float m_LastZ = 0.0f;
    int m_CellsX = 1;
    int m_CellsZ = 1;
    bool m_SweepX = true;      // wide items are swept along x, else along z
    std::vector<Pair> m_Pairs; // grows only, so a step does not clear memory it will overwrite
    std::size_t m_PairCount = 0;

    // The wide items by cell, while IndexWide's filing holds (until the next build).
    bool m_WideIndexed = false;
    std::vector<std::uint32_t> m_WideCellStart; // per cell, into m_WideInCells; one extra at the end
    std::vector<std::uint32_t> m_WideInCells;   // indices into m_Wide, rising within each cell
    std::vector<std::uint32_t> m_Everywhere;    // indices of those covering most cells, filed in none
    std::vector<std::uint32_t> m_WideSeen;      // per wide item, the last GatherWide that met it
    std::uint32_t m_GatherMark = 0;
};

template <class Out> void BroadphaseGrid::ScanCells(const Item& w, Out&& out) const {
    // A small item sticks out of its cell by at most half a cell.
    const float half = 0.5f * m_CellSize;
    const int x0 = CellX(w.minX - half);
    const int x1 = CellX(w.maxX + half);
    const int z0 = CellZ(w.minZ - half);
    const int z1 = CellZ(w.maxZ + half);
    std::size_t covered = 0;
    for (int cz = z0; cz <= z1; ++cz) {
        covered += CellEnd(x1, cz) - CellBegin(x0, cz);
    }
    if (covered >= m_Items.size()) {
        // Over most of the items anyway: go through them all, in the order added.
        out(w, m_Items.data(), m_Items.data() + m_Items.size());
        return;
    }
    const Item* binned = m_Binned.data();
    for (int cz = z0; cz <= z1; ++cz) {
        // A row's cells lie side by side in the binned list.
        out(w, binned + CellBegin(x0, cz), binned + CellEnd(x1, cz));
    }
}

template <class Visit>
void BroadphaseGrid::ForEachOverlap(const Vec3& min, const Vec3& max, Visit&& visit) const {
    const Item q{min.x, min.z, max.x, max.z, 0};
    ScanCells(q, [&visit](const Item& probe, const Item* b0, const Item* b1) {
#if defined(__SSE__)
        const __m128 limits = Limits(probe);
        for (const Item* b = b0; b < b1; ++b) {
            if (Within(Flipped(*b), limits)) {
                visit(b->id);
            }
        }
#else
        for (const Item* b = b0; b < b1; ++b) {
            if (Overlap(probe, *b)) {
                visit(b->id);
            }
        }
#endif
    });
    for (const Item& w : m_Wide) {
        if (Overlap(q, w)) {
            visit(w.id);
        }
    }
}

} // namespace engine
