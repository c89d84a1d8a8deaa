// The polygon section: A and J about the centroid for outlines traversed either way, the
// reading of the coordinate cells, and the outlines that give no result.
#include <gtest/gtest.h>

#include <vector>

#include "shell/model/polygon_table.h"

namespace tav {
namespace {

using Points = std::vector<PolygonPoint>;

TEST(PolygonSection, RectangleEitherWayAndOtherOutlines) {
  struct Case {
    const char* name;
    Points points;
    float area, inertia;
  } const kCases[] = {
      {"2 x 4 clockwise", {{0, 0}, {0, 4}, {2, 4}, {2, 0}, {0, 0}}, 8.0f, 32.0f / 3.0f},
      {"2 x 4 counter-clockwise", {{0, 0}, {2, 0}, {2, 4}, {0, 4}, {0, 0}}, 8.0f, 32.0f / 3.0f},
      {"2 x 4 away from the axis", {{5, -3}, {5, 1}, {7, 1}, {7, -3}, {5, -3}}, 8.0f,
       32.0f / 3.0f},
      // Triangle b = 6, h = 3 over the x axis: A = 9, J = b h^3 / 36 = 4.5.
      {"triangle", {{0, 0}, {3, 3}, {6, 0}, {0, 0}}, 9.0f, 4.5f},
      // An I-beam, flanges 10 x 1, web 1 x 8: J = (10 * 10^3 - 9 * 8^3) / 12.
      {"I-beam",
       {{0, 0}, {0, 1}, {4.5f, 1}, {4.5f, 9}, {0, 9}, {0, 10}, {10, 10}, {10, 9}, {5.5f, 9},
        {5.5f, 1}, {10, 1}, {10, 0}, {0, 0}},
       28.0f, (10000.0f - 9.0f * 512.0f) / 12.0f},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const PolygonComputation r = ComputePolygonSection(c.points);
    ASSERT_EQ(r.outcome, PolygonOutcome::Computed);
    EXPECT_FLOAT_EQ(r.result.area, c.area);
    EXPECT_NEAR(r.result.inertia, c.inertia, 1e-5 * c.inertia);
  }
  const PolygonComputation clockwise =
      ComputePolygonSection(Points{{0, 0}, {0, 4}, {2, 4}, {2, 0}, {0, 0}});
  EXPECT_EQ(SectionValueText(clockwise.result.area), "8");
  EXPECT_EQ(SectionValueText(clockwise.result.inertia), "10.6667");
}

TEST(PolygonSection, OutlinesWithoutAreaOrBeyondAFloat) {
  EXPECT_EQ(ComputePolygonSection(Points{{0, 0}, {1, 1}, {2, 2}, {0, 0}}).outcome,
            PolygonOutcome::ZeroArea);
  // A figure eight whose halves cancel.
  EXPECT_EQ(ComputePolygonSection(Points{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 0}}).outcome,
            PolygonOutcome::ZeroArea);
  EXPECT_EQ(ComputePolygonSection(Points{{0, 0}, {0, 0}, {0, 0}}).outcome,
            PolygonOutcome::ZeroArea);
  EXPECT_EQ(ComputePolygonSection(
                Points{{0, 0}, {0, 1e10f}, {1e10f, 1e10f}, {1e10f, 0}, {0, 0}}).outcome,
            PolygonOutcome::OutOfRange);
}

TEST(PolygonSection, CoordinateCellsReadAsReals) {
  struct Case {
    const char* text;
    std::optional<float> value;
  } const kCases[] = {{"2", 2.0f},   {"-1.5", -1.5f}, {".5", 0.5f},       {"5.", 5.0f},
                      {"-0", -0.0f}, {"", {}},        {"?", {}},          {"-", {}},
                      {"1-2", {}},   {"1.2.3", {}},   {"-.", {}},         {"--1", {}},
                      {"9999999999", 9999999999.0f}};
  for (const Case& c : kCases) EXPECT_EQ(ReadPolygonCoordinate(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace tav
