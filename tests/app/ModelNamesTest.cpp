#include "game/data/ModelNames.h"
#include "app/render/MeshLibrary.h"

#include <gtest/gtest.h>

using drenchwick::ModelNames;

// Content is checked against these names; a name without a model would load and draw a box.
TEST(ModelNamesTest, EveryNameTheContentMayUseHasAModel) {
    for (const auto* names : {&ModelNames::ForEnemies(), &ModelNames::ForProps()}) {
        for (std::string_view name : *names) {
            EXPECT_TRUE(drenchwick::render::MeshLibrary::Has(name)) << name;
        }
    }
}
