// Element matrices against hand-worked numbers.
#include "analysis/element_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "analysis/run_time_error.h"

namespace tav {
namespace {

Real48 V(long double x) { return Real48(x); }

int NonZeroCount(const Matrix6& m) {
  int count = 0;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) count += m(r, c) != 0;
  return count;
}

TEST(ElementMatrices, Length) {
  EXPECT_EQ(ElementLength(V(1), V(2), V(4), V(6)).ToDouble(), 5.0);
  EXPECT_EQ(ElementLength(V(0), V(0), V(1), V(1)).ToDouble(), Real48(std::sqrt(2.0L)).ToDouble());
  EXPECT_EQ(ElementLength(V(2), V(2), V(2), V(2)).ToDouble(), 0.0);
}

// The long double short cut against the 113-bit way: random bars at every scale and slope,
// bars along an axis whose length is a Real48 tie (one bit beyond its 40), and 3-4-5
// triangles just off an exact length.
TEST(ElementMatrices, LengthAsThroughQuad) {
  std::mt19937_64 random(1824);
  auto uniform = [&] { return static_cast<long double>(random() >> 11) * 0x1p-53L; };
  auto expectSame = [](Real48 xi, Real48 yi, Real48 xj, Real48 yj) {
    const Real48 fast = ElementLength(xi, yi, xj, yj);
    const Real48 exact = ElementLengthThroughQuad(xi, yi, xj, yj);
    if (fast.ToBytes() == exact.ToBytes()) return true;
    ADD_FAILURE() << xi.ToDouble() << " " << yi.ToDouble() << " " << xj.ToDouble() << " "
                  << yj.ToDouble();
    return false;
  };
  for (int k = 0; k < 1000000; ++k) {
    const long double scale = std::ldexp(1.0L, static_cast<int>(random() % 120) - 60);
    auto coordinate = [&] {
      return random() % 8 == 0 ? V(0) : V((uniform() - 0.5L) * scale * (1 + random() % 4));
    };
    if (!expectSame(coordinate(), coordinate(), coordinate(), coordinate())) break;
  }
  for (int k = 0; k < 100000; ++k) {
    const int e = static_cast<int>(random() % 60) - 30;
    const long double base = std::ldexp(1.0L + static_cast<long double>(random() >> 25) * 0x1p-39L, e);
    const long double half = std::ldexp(1.0L, e - 40 - static_cast<int>(random() % 3));
    const Real48 x = V(base), y = V(random() % 2 ? half : -half);
    if (!expectSame(y, V(0), x, V(0)) || !expectSame(V(0), y, V(0), x)) break;
    const long double unit = std::ldexp(1.0L, e);
    const Real48 off = V(unit * static_cast<long double>(random() % 64) * 0x1p-44L);
    if (!expectSame(V(0), V(0), V(3 * unit), V(4 * unit + off))) break;
  }
  // Out to the ends of Real48's range, where a length may overflow (the same stop both ways).
  auto stopOf = [](auto length) {  // 0 where there is none
    try {
      length();
      return 0;
    } catch (const RunTimeError& e) {
      return e.code;
    }
  };
  int stops = 0;
  for (int k = 0; k < 100000; ++k) {
    const long double scale = std::ldexp(1.0L, static_cast<int>(random() % 262) - 135);
    auto coordinate = [&] { return V((uniform() - 0.5L) * scale * 3.4L); };
    const Real48 xi = coordinate(), yi = coordinate(), xj = coordinate(), yj = coordinate();
    const int fast = stopOf([&] { return ElementLength(xi, yi, xj, yj); });
    ASSERT_EQ(fast, stopOf([&] { return ElementLengthThroughQuad(xi, yi, xj, yj); })) << k;
    stops += fast != 0;
    if (fast == 0 && !expectSame(xi, yi, xj, yj)) break;
  }
  EXPECT_GT(stops, 0);  // the range's end was reached
}

TEST(ElementMatrices, Transformation) {
  const Matrix6 h = BuildTransformation(V(2), V(2), V(0), V(0), V(0));
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(h(r, c).ToDouble(), r == c ? 1.0 : 0.0) << r << c;
  const Matrix6 v = BuildTransformation(V(3), V(0), V(3), V(0), V(0));
  EXPECT_EQ(v(3, 5).ToDouble(), -1.0);
  EXPECT_EQ(v(5, 3).ToDouble(), 1.0);
  EXPECT_EQ(v(4, 6).ToDouble(), -1.0);
  EXPECT_EQ(v(3, 3).ToDouble(), 0.0);
  const Matrix6 slope = BuildTransformation(V(5), V(4), V(3), V(0), V(0));  // 3-4-5
  EXPECT_EQ(slope(3, 3).ToDouble(), static_cast<double>(Real48(0.8L)));
  EXPECT_EQ(slope(3, 5).ToDouble(), -static_cast<double>(Real48(0.6L)));
}

using Type = ElementType;

TEST(ElementMatrices, StiffnessOfTheTypes) {
  const Type5Line none;
  // E = 1, J = 1, L = 2.
  const Matrix6 k1 = BuildLocalStiffness(Type::kRigid, V(1), V(3), V(1), V(2), none);
  EXPECT_EQ(k1(1, 1).ToDouble(), 2.0);
  EXPECT_EQ(k1(1, 2).ToDouble(), 1.0);
  EXPECT_EQ(k1(1, 3).ToDouble(), 1.5);
  EXPECT_EQ(k1(3, 3).ToDouble(), 1.5);
  EXPECT_EQ(k1(3, 4).ToDouble(), -1.5);
  EXPECT_EQ(k1(4, 3).ToDouble(), -1.5);  // symmetric
  EXPECT_EQ(k1(5, 6).ToDouble(), -1.5);  // EA/L
  const Matrix6 k2 = BuildLocalStiffness(Type::kHingedAtNj, V(1), V(3), V(1), V(2), none);
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(k2(2, i).ToDouble(), 0.0);
    EXPECT_EQ(k2(i, 2).ToDouble(), 0.0);
  }
  EXPECT_EQ(k2(1, 1).ToDouble(), 1.5);    // 3EI/L
  EXPECT_EQ(k2(3, 3).ToDouble(), 0.375);  // 3EI/L^3
  const Matrix6 k3 = BuildLocalStiffness(Type::kHingedAtBothEnds, V(1), V(3), V(1), V(2), none);
  EXPECT_EQ(NonZeroCount(k3), 4);  // only the axial 2 x 2 block
  const Matrix6 k4 = BuildLocalStiffness(Type::kSpring, V(1), V(3), V(1), V(2), none);
  EXPECT_EQ(NonZeroCount(k4), 2);
  EXPECT_EQ(k4(1, 1).ToDouble(), 0.5);
  EXPECT_EQ(k4(5, 5).ToDouble(), 1.5);
  const Matrix6 k9 = BuildLocalStiffness(static_cast<Type>(9), V(1), V(3), V(1), V(2), none);
  EXPECT_EQ(NonZeroCount(k9), 0);
}

TEST(ElementMatrices, GivenCoefficientsOfType5) {
  Type5Line line;
  line.subType = 1;
  line.a = {V(0), V(4), V(6), V(1), V(8), V(99)};
  const Matrix6 k = BuildLocalStiffness(Type::kGivenStiffness, V(7), V(10), V(1000), V(2), line);
  EXPECT_EQ(k(1, 1).ToDouble(), 4.0);
  EXPECT_EQ(k(1, 2).ToDouble(), 1.0);
  EXPECT_EQ(k(1, 3).ToDouble(), 2.5);    // (a1 + a3)/L
  EXPECT_EQ(k(2, 4).ToDouble(), -3.5);   // -(a2 + a3)/L
  EXPECT_EQ(k(3, 3).ToDouble(), 3.0);    // (a1 + 2 a3 + a2)/L^2
  EXPECT_EQ(k(5, 5).ToDouble(), 10.0);   // A itself; E and J unused
  EXPECT_EQ(k(6, 5).ToDouble(), -10.0);
  line.subType = 3;
  const Matrix6 k3 = BuildLocalStiffness(Type::kGivenStiffness, V(7), V(10), V(1000), V(2), line);
  EXPECT_EQ(k3(1, 1).ToDouble(), 3.0);  // a1 - a3
  EXPECT_EQ(NonZeroCount(k3), 2);
  line.subType = 4;
  const Matrix6 k4 = BuildLocalStiffness(Type::kGivenStiffness, V(7), V(10), V(1000), V(2), line);
  EXPECT_EQ(NonZeroCount(k4), 0);
}

TEST(ElementMatrices, EquivalentLoads) {
  const struct {
    int t;
    double qy, qx;
    double f[7];
  } kCases[] = {
      {1, 12, 0, {0, 4, -4, 12, 12, 0, 0}},
      {2, 12, 0, {0, 6, 0, 15, 9, 0, 0}},
      {3, 12, 0, {0, 0, 0, 12, 12, 0, 0}},
      {7, 12, 3, {0, 0, 0, 0, 0, 3, 3}},
      {257, 12, 3, {0, 0, 0, 0, 0, 3, 3}},  // outside a byte: not taken as type 1
  };
  for (const auto& c : kCases) {
    Vector6 f{};
    AddEquivalentLoads(LoadLineType(c.t), V(c.qy), V(c.qx), V(2), f);
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(f[k].ToDouble(), c.f[k], 1e-11) << c.t << " " << k;
  }
  // Two load lines on one element sum term by term.
  Vector6 f{};
  AddEquivalentLoads(Type::kRigid, V(12), V(1), V(2), f);
  AddEquivalentLoads(Type::kHingedAtBothEnds, V(-6), V(2), V(2), f);
  EXPECT_NEAR(f[1].ToDouble(), 4, 1e-11);
  EXPECT_EQ(f[3].ToDouble(), 6.0);
  EXPECT_EQ(f[5].ToDouble(), 3.0);
  EXPECT_EQ(OneTwelfth().ToBytes(), (std::array<unsigned char, 6>{0x7D, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}));
}

TEST(ElementMatrices, ProductAndTranspose) {
  const Matrix6 t = BuildTransformation(V(5), V(4), V(3), V(0), V(0));
  const Matrix6 k = BuildLocalStiffness(Type::kRigid, V(2), V(3), V(10), V(5), Type5Line{});
  const Matrix6 b = MultiplyMatrices(k, t);
  // Row 5 of K·T: EA/L·(c, s) in the axial and transverse columns of Ni.
  EXPECT_NEAR(b(5, 5).ToDouble(), 6 * 0.8, 1e-11);
  EXPECT_NEAR(b(5, 3).ToDouble(), 6 * 0.6, 1e-11);
  const Matrix6 g = MultiplyMatrices(Transpose(t), b);
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_NEAR(g(r, c).ToDouble(), g(c, r).ToDouble(), 1e-9);
  EXPECT_EQ(Transpose(t)(5, 3).ToDouble(), t(3, 5).ToDouble());
}

// The product that skips zero factors against the sum over every k, zeros included: random
// matrices with zeros in random places, negative entries and mixed scales.
TEST(ElementMatrices, ProductAsTheFullSum) {
  std::mt19937_64 random(18);
  auto entry = [&] {
    if (random() % 3 == 0) return Real48();
    const long double x = static_cast<long double>(random() >> 11) * 0x1p-53L - 0.5L;
    return V(std::ldexp(x, static_cast<int>(random() % 40) - 20));
  };
  auto expectFullSum = [](const Matrix6& a, const Matrix6& b, const Matrix6& p) {
    for (int j = 1; j <= 6; ++j)
      for (int i = 1; i <= 6; ++i) {
        Real48 sum;
        for (int k = 1; k <= 6; ++k) sum = R(sum + a(j, k) * b(k, i));
        if (p(j, i).ToBytes() != sum.ToBytes()) return false;
      }
    return true;
  };
  for (int trial = 0; trial < 20000; ++trial) {
    Matrix6 a, b;
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 6; ++c) a(r, c) = entry(), b(r, c) = entry();
    ASSERT_TRUE(expectFullSum(a, b, MultiplyMatrices(a, b))) << trial;
    // A transformation's pattern, its entries random and at times zero.
    const Matrix6 t = BuildTransformation(V(1), entry(), entry(), V(0), V(0));
    const Matrix6 tt = Transpose(t);
    ASSERT_TRUE(expectFullSum(a, t, TimesTransformation(a, t))) << trial;
    ASSERT_TRUE(expectFullSum(tt, b, TransposedTransformationTimes(tt, b))) << trial;
  }
}

}  // namespace
}  // namespace tav
