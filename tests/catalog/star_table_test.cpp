#include "catalog/star_table.h"

#include <gtest/gtest.h>

namespace skyledger {
namespace {

// The reductions are handed the star of the slot a star's id names, with
// the record's single-precision numbers as they are; a body's id, or an id
// beyond the last slot, names no star.
TEST(StarTable, AStarsIdGivesTheStarOfItsSlot) {
    StarTable table;
    StarEntry& entry = table.slot(200);
    entry.ra = 14.66;
    entry.dec = -60.83;
    entry.pmRa = -49.8;
    entry.pmDec = 69.6;
    entry.parallax = 0.772f;
    entry.radialVelocity = -22.2f;
    entry.magnitude = -0.01f;
    table.slot(1).ra = 1.0;

    const std::optional<CatalogStar> star = table.catalogStar(-200);
    ASSERT_TRUE(star.has_value());
    EXPECT_EQ(star->ra, 14.66);
    EXPECT_EQ(star->dec, -60.83);
    EXPECT_EQ(star->pmRa, -49.8);
    EXPECT_EQ(star->pmDec, 69.6);
    EXPECT_EQ(star->parallax, static_cast<double>(0.772f));
    EXPECT_EQ(star->radialVelocity, static_cast<double>(-22.2f));
    EXPECT_EQ(star->magnitude, static_cast<double>(-0.01f));
    ASSERT_TRUE(table.catalogStar(-1).has_value());
    EXPECT_EQ(table.catalogStar(-1)->ra, 1.0);

    for (std::int16_t id : {0, 3, 10, 99, -201}) EXPECT_FALSE(table.catalogStar(id).has_value()) << id;
}

}  // namespace
}  // namespace skyledger
