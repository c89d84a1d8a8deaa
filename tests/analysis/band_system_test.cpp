// Banded system and solver: band width, memory limit, assembly, prescribed displacements,
// elimination and back substitution.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "analysis/band_matrix.h"
#include "analysis/band_solver.h"
#include "analysis/run_time_error.h"

namespace tav {
namespace {

Real48 V(long double x) { return Real48(x); }

TEST(BandSystem, HalfBandWidth) {
  AnalysisModel m;
  m.ne = 3;
  for (int e = 1; e <= 3; ++e) m.elemNi[e] = static_cast<std::int16_t>(e), m.elemNj[e] = static_cast<std::int16_t>(e + 1);
  EXPECT_EQ(HalfBandWidth(m), 6);
  m.ne = 4;
  m.elemNi[4] = 4;
  m.elemNj[4] = 1;
  EXPECT_EQ(HalfBandWidth(m), 12);
  m.ne = 0;
  EXPECT_EQ(HalfBandWidth(m), 3);
}

TEST(BandSystem, MemoryLimit) {
  std::vector<std::string> lines;
  EXPECT_TRUE(CheckMatrixMemory(6 * 1800, 400000, 400000, lines));
  EXPECT_TRUE(CheckMatrixMemory(6 * 10916, 400000, 400000, lines));  // 65496 bytes
  EXPECT_FALSE(CheckMatrixMemory(6 * 10917, 400000, 400000, lines));  // 65502 bytes
  EXPECT_FALSE(CheckMatrixMemory(6 * 1800, 10000, 10000, lines));     // no such free block
  ASSERT_TRUE(lines.size() == 7);
  ASSERT_FALSE(CheckMatrixMemory(81000, 400000, 390000, lines));
  EXPECT_EQ(lines[0], "    ");
  EXPECT_NE(lines[1].find("   81000"), std::string::npos);
  EXPECT_EQ(lines[3].substr(lines[3].size() - 8), "  400000");
  EXPECT_NE(lines[4].find("  390000"), std::string::npos);
}

// A band of n equations with hb diagonals.
BandMatrix Band(int n, int hb) {
  BandMatrix band;
  TakeBandBlock(band, n, hb);
  return band;
}

TEST(BandSystem, ClearingReportsEveryTenthIndex) {
  BandMatrix band = Band(9, 3);  // 27 entries
  static std::vector<long> seen;
  seen.clear();
  band.At(1, 1) = V(5);
  ClearMatrix(band, [](long i) { seen.push_back(i); });
  EXPECT_EQ(seen, (std::vector<long>{10, 20}));
  EXPECT_EQ(band.At(1, 1).ToDouble(), 0.0);
}

TEST(BandSystem, AssemblyAddsTheUpperTriangleInElementOrder) {
  AnalysisModel m;
  m.nn = 2;
  m.equationCount = 6;
  m.ne = 1;
  m.elemNi[1] = 2;
  m.elemNj[1] = 1;  // reversed: the start node holds the higher numbers
  BandMatrix band = Band(6, 6);
  Matrix6 g;
  for (int a = 1; a <= 6; ++a)
    for (int b = 1; b <= 6; ++b) g(a, b) = V(10 * a + b);
  AssembleElement(band, m, 1, g);
  // dof 4 (X of Ni = node 2) is ElementOrder 5; dof 3 (rotation of Nj = node 1) is 2.
  EXPECT_EQ(band.At(4, 4).ToDouble(), 55.0);
  EXPECT_EQ(band.At(3, 4).ToDouble(), 25.0);  // (Nj, Ni) block: G(2, 5)
  EXPECT_EQ(band.At(1, 6).ToDouble(), 61.0);  // X of node 1 with rotation of node 2
  m.elemNj[1] = 3;  // above nn: refused, never written
  try {
    AssembleElement(band, m, 1, g);
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 201);
  }
}

TEST(BandSystem, PrescribedDisplacementClearsRowAndColumn) {
  AnalysisModel m;
  m.nn = 4;
  m.equationCount = 12;
  BandMatrix band = Band(12, 6);
  for (int r = 1; r <= 12; ++r)
    for (int c = r; c < r + 6 && c <= 12; ++c) band.At(r, c) = V(c == r ? 10 : 1);
  for (int k = 1; k <= 12; ++k) m.nodalVector[k] = V(k);
  m.prescribedCount = 1;
  m.prescribedDof[1] = 4;
  m.prescribedValue[1] = V(0);
  ApplyPrescribed(band, m);
  for (int c = 5; c <= 9; ++c) EXPECT_EQ(band.At(4, c).ToDouble(), 0.0) << c;
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(band.At(r, 4).ToDouble(), 0.0) << r;
  EXPECT_EQ(band.At(4, 4).ToDouble(), 10.0);
  EXPECT_EQ(m.nodalVector[4].ToDouble(), 0.0);
  EXPECT_EQ(m.nodalVector[5].ToDouble(), 5.0);

  m.prescribedValue[1] = V(0.01L);  // moves -K(k, r)·d into the coupled loads
  m.prescribedDof[1] = 8;
  ApplyPrescribed(band, m);
  EXPECT_EQ(m.nodalVector[9].ToDouble(), static_cast<double>(R(9 - 0.01L)));
  EXPECT_EQ(m.nodalVector[3].ToDouble(), static_cast<double>(R(3 - 0.01L)));
  EXPECT_EQ(m.nodalVector[8].ToDouble(), static_cast<double>(R(10 * V(0.01L))));

  for (int dof : {0, 13, -3}) {
    m.prescribedDof[1] = static_cast<std::int16_t>(dof);
    try {
      ApplyPrescribed(band, m);
      ADD_FAILURE() << dof;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, 201);
    }
  }
}

TEST(BandSystem, EliminationAndBackSubstitution) {
  // The 2 x 2 system (4 2; 2 3) u = (2, 4).
  BandMatrix band = Band(2, 3);
  band.At(1, 1) = V(4);
  band.At(1, 2) = V(2);
  band.At(2, 2) = V(3);
  Real48 p[3] = {V(0), V(2), V(4)};
  LoadStatistics stats;
  ForwardElimination(band, p, stats);
  EXPECT_EQ(band.At(1, 2).ToDouble(), 0.5);  // the multiplier
  EXPECT_EQ(band.At(2, 2).ToDouble(), 2.0);
  EXPECT_EQ(p[2].ToDouble(), 1.5);
  EXPECT_EQ(stats.count, 2);
  EXPECT_EQ(stats.sum, 5.0);  // |2| + |4 - 0.5·2|
  BackSubstitution(band, p);
  EXPECT_EQ(p[1].ToDouble(), -0.25);
  EXPECT_EQ(p[2].ToDouble(), 1.5);

  // n = 1, and a zero pivot leaves its row untouched.
  BandMatrix one = Band(1, 3);
  one.At(1, 1) = V(4);
  Real48 q[2] = {V(0), V(3)};
  LoadStatistics s1;
  ForwardElimination(one, q, s1);
  BackSubstitution(one, q);
  EXPECT_EQ(q[1].ToDouble(), 0.75);

  BandMatrix singular = Band(2, 3);
  singular.At(1, 2) = V(2);
  singular.At(2, 2) = V(3);
  Real48 s[3] = {V(0), V(7), V(6)};
  LoadStatistics s2;
  ForwardElimination(singular, s, s2);
  EXPECT_EQ(s[1].ToDouble(), 7.0);
  EXPECT_EQ(singular.At(1, 2).ToDouble(), 2.0);
  EXPECT_EQ(s[2].ToDouble(), 2.0);
}

// Elimination as a pass over every entry of the band, zeros included: what the solver must
// give bit for bit while it passes over the zeros.
void EliminateEveryEntry(BandMatrix& band, Real48* p) {
  const int n = band.n, hb = band.hb;
  for (int i = 1; i <= n; ++i) {
    const Real48 pivot = band.At(i, i);
    if (pivot.IsZero()) continue;
    const Real48 inv = R(1.0L / pivot);
    const Real48 b = p[i];
    for (int l = 2; l <= hb && i + l - 1 <= n; ++l) {
      const int r = i + l - 1;
      const Real48 f = R(band.At(i, r) * inv);
      for (int m = l; m <= hb && i + m - 1 <= n; ++m)
        band.At(r, i + m - 1) = R(band.At(r, i + m - 1) - f * band.At(i, i + m - 1));
      band.At(i, r) = f;
      p[r] = R(p[r] - f * b);
    }
    p[i] = R(b * inv);
  }
}

// Random bands, from nearly full to nearly empty, with zero pivots at times.
TEST(BandSystem, EliminationAsAPassOverEveryEntry) {
  std::mt19937_64 random(18);
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = 1 + static_cast<int>(random() % 30);
    const int hb = 1 + static_cast<int>(random() % 14);
    const unsigned density = 1 + random() % 4;  // in quarters
    BandMatrix band = Band(n, hb);
    std::vector<Real48> p(static_cast<std::size_t>(n) + 1);
    auto value = [&] {
      return V((static_cast<long double>(random() >> 11) * 0x1p-53L - 0.5L) * (1 + random() % 100));
    };
    for (int r = 1; r <= n; ++r) {
      band.At(r, r) = random() % 20 ? V(50 + random() % 50) : Real48();
      for (int c = r + 1; c < r + hb && c <= n; ++c)
        if (random() % 4 < density) band.At(r, c) = value();
      if (random() % 2) p[static_cast<std::size_t>(r)] = value();
    }
    BandMatrix expected = band;
    std::vector<Real48> q = p;
    LoadStatistics statistics;
    ForwardElimination(band, p.data(), statistics);
    EliminateEveryEntry(expected, q.data());
    for (std::size_t k = 1; k < band.data.size(); ++k)
      ASSERT_EQ(band.data[k].ToBytes(), expected.data[k].ToBytes()) << trial << " " << k;
    for (int r = 1; r <= n; ++r)
      ASSERT_EQ(p[static_cast<std::size_t>(r)].ToBytes(), q[static_cast<std::size_t>(r)].ToBytes())
          << trial << " " << r;
  }
}

}  // namespace
}  // namespace tav
