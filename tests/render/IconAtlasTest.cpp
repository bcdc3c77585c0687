/*
 * Reads the painted atlas back as one covered-or-not mask per picture, then judges the masks
 * alone, so colour plays no part. A picture must fill enough of its cell, stay clear of the border
 * and differ in outline from the others.
 */
#include "app/render/IconAtlas.h"

#include <gtest/gtest.h>
#include <vector>

namespace drenchwick::render {
namespace {

// The cell of one picture, as covered (alpha over half) or not.
std::vector<bool> Mask(const IconAtlas& atlas, int index) {
    const int columns = atlas.Width() / IconAtlas::kCell;
    // Cells run left to right, then down the rows: with 4 columns, index 6 is column 2, row 1.
    const int x0 = (index % columns) * IconAtlas::kCell, y0 = (index / columns) * IconAtlas::kCell;
    std::vector<bool> mask;
    for (int y = 0; y < IconAtlas::kCell; ++y) {
        for (int x = 0; x < IconAtlas::kCell; ++x) {
            // Four bytes a pixel, row by row across the whole atlas; the alpha is the fourth byte.
            std::size_t o = (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(atlas.Width()) +
                             static_cast<std::size_t>(x0 + x)) *
                            4u;
            mask.push_back(atlas.Pixels()[o + 3] > 127);
        }
    }
    return mask;
}

TEST(IconAtlasTest, EveryPictureIsPaintedAndToldApartByItsOutline) {
    IconAtlas atlas;
    const std::vector<std::string>& names = atlas.Names();
    ASSERT_FALSE(names.empty());
    std::vector<std::vector<bool>> masks;
    for (std::size_t i = 0; i < names.size(); ++i) {
        glm::vec2 lo, hi;
        ASSERT_TRUE(atlas.Find(names[i], lo, hi)) << names[i];
        // The position in Names() doubles as the cell index, so the two orders must agree.
        masks.push_back(Mask(atlas, static_cast<int>(i)));
        int covered = 0, edge = 0;
        for (int y = 0; y < IconAtlas::kCell; ++y) {
            for (int x = 0; x < IconAtlas::kCell; ++x) {
                bool on = masks.back()[static_cast<std::size_t>(y * IconAtlas::kCell + x)];
                covered += on;
                edge += on && (x == 0 || y == 0 || x == IconAtlas::kCell - 1 || y == IconAtlas::kCell - 1);
            }
        }
        EXPECT_GT(covered, IconAtlas::kCell * IconAtlas::kCell / 8) << names[i] << " is nearly empty";
        EXPECT_EQ(edge, 0) << names[i] << " touches its cell's border and would bleed into its neighbour";
    }
    for (std::size_t a = 0; a < masks.size(); ++a) {
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int both = 0, either = 0;
            // Shared pixels over pixels covered by either: 70 shared out of 80 gives 0.875, which
            // is too alike.
            for (std::size_t k = 0; k < masks[a].size(); ++k) {
                both += masks[a][k] && masks[b][k];
                either += masks[a][k] || masks[b][k];
            }
            EXPECT_LT(static_cast<float>(both) / static_cast<float>(either), 0.85f)
                << names[a] << " and " << names[b] << " have nearly the same outline";
        }
    }
    glm::vec2 lo, hi;
    EXPECT_FALSE(atlas.Find("icon_nothing", lo, hi));
}

} // namespace
} // namespace drenchwick::render
