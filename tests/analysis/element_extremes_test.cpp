// FindExtremes against the plain search it replaced (kept here as the reference): a slope grid
// of 200 steps over every element, each sign change halved 80 times. The same extremes to the
// last bit on random elements of every kind: slopes that change sign inside the span once or
// more, slopes that keep their sign over the span or over parts of it, a slope of nothing at
// all, straight elements (J or A nought), a moment with its peak inside the span, and no
// length at all.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <vector>

#include "analysis/element_polynomials.h"
#include "analysis/reactions.h"

namespace tav {
namespace {

void ReferenceMaxAndMin(const std::vector<long double>& xs, long double (*f)(const ElementPolynomials&, long double),
                        const ElementPolynomials& p, Extreme& largest, Extreme& smallest) {
  bool first = true;
  for (long double x : xs) {
    const double v = static_cast<double>(f(p, x));
    if (first || v > largest.value) largest = {v, static_cast<double>(x)};
    if (first || v < smallest.value) smallest = {v, static_cast<double>(x)};
    first = false;
  }
}

std::vector<long double> ReferenceSlopeZeros(const ElementPolynomials& p) {
  const long double d[4] = {p.v[1], 2 * p.v[2], 3 * p.v[3], 4 * p.v[4]};
  auto slope = [&](long double x) { return Horner(d, 3, x); };
  std::vector<long double> zeros;
  const long double length = p.length;
  long double a = 0, fa = slope(0);
  for (int k = 1; k <= 200; ++k) {
    const long double b = length * k / 200, fb = slope(b);
    if (fa == 0) {
      zeros.push_back(a);
    } else if ((fa < 0) != (fb < 0) && fb != 0) {
      long double lo = a, hi = b, flo = fa;
      for (int i = 0; i < 80; ++i) {
        const long double mid = (lo + hi) / 2, fm = slope(mid);
        if ((fm < 0) == (flo < 0)) lo = mid, flo = fm;
        else hi = mid;
      }
      zeros.push_back((lo + hi) / 2);
    }
    a = b, fa = fb;
  }
  return zeros;
}

ElementExtremes ReferenceExtremes(const AnalysisModel& model, int e, const Vector6& f,
                                  int& interiorZeros) {
  ElementExtremes out;
  out.element = e;
  const ElementPolynomials p = BuildElementPolynomials(model, e, f);
  const long double length = p.length;
  if (length == 0) return out;
  const std::vector<long double> ends = {0, length};
  std::vector<long double> mAt = ends;
  if (p.m[2] != 0) {
    const long double x = -p.m[1] / (2 * p.m[2]);
    if (x > 0 && x < length) mAt.insert(mAt.begin() + 1, x);
  }
  ReferenceMaxAndMin(mAt, MomentAt, p, out.mMax, out.mMin);
  ReferenceMaxAndMin(ends, ShearAt, p, out.qMax, out.qMin);
  ReferenceMaxAndMin(ends, AxialForceAt, p, out.nMax, out.nMin);
  out.vStraight = p.straight;
  std::vector<long double> vAt = ends;
  if (!p.straight)
    for (long double x : ReferenceSlopeZeros(p))
      if (x > 0 && x < length) vAt.push_back(x);
  interiorZeros += static_cast<int>(vAt.size()) - 2;
  bool first = true;
  for (long double x : vAt) {
    const double v = static_cast<double>(DeflectionAt(p, x));
    if (first || std::fabs(v) > std::fabs(out.v.value)) out.v = {v, static_cast<double>(x)};
    first = false;
  }
  return out;
}

bool Same(const Extreme& a, const Extreme& b) {
  return std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value) &&
         std::bit_cast<std::uint64_t>(a.x) == std::bit_cast<std::uint64_t>(b.x);
}

TEST(ElementExtremes, FoundAsThePlainSearchFindsThem) {
  std::mt19937_64 random(18);
  std::uniform_real_distribution<long double> unit(-1, 1);
  AnalysisModel model;
  model.nn = 2;
  model.ne = 1;
  model.elemNi[1] = 1;
  model.elemNj[1] = 2;
  model.elemType[1] = ElementType::kRigid;
  int interiorZeros = 0, elementsWithZeros = 0, elementsWithout = 0;
  for (int i = 0; i < 60000; ++i) {
    const int kind = i % 10;
    const long double length = kind == 9 ? 0 : std::exp2(4 * unit(random) + 1);
    model.modulus = R(std::exp2(10 * unit(random) + 10));
    model.nodeX[1] = R(unit(random));
    model.nodeY[1] = R(unit(random));
    const long double angle = 3.2L * unit(random);
    model.nodeX[2] = R(model.nodeX[1] + length * std::cos(angle));
    model.nodeY[2] = R(model.nodeY[1] + length * std::sin(angle));
    model.elemLength[1] = R(length);
    model.elemArea[1] = R(kind == 7 ? 0 : std::exp2(3 * unit(random) - 6));
    model.elemInertia[1] = R(kind == 8 ? 0 : std::exp2(4 * unit(random) - 12));
    // Displacements of the order of the forces' deflection, so that the slope's terms compete;
    // now and then one term far larger, and once in a while nothing at all.
    const long double ej = model.modulus * model.elemInertia[1];
    const long double scale = ej > 0 ? std::pow(length, 2) * 10 / ej : 1e-3L;
    const long double big = kind == 5 ? 1e4L : 1;
    for (int k = 1; k <= 6; ++k)
      model.nodalVector[k] = R(kind == 6 ? 0 : unit(random) * scale * (k == 3 ? big : 1));
    Vector6 f{};
    for (int k = 1; k <= 6; ++k) f[k] = R(kind == 6 ? 0 : 10 * unit(random) * (k < 3 ? length : 1));
    if (kind == 4) f[4] = R(-f[3] + unit(random));  // nearly no distributed load

    int zeros = 0;
    const ElementExtremes expected = ReferenceExtremes(model, 1, f, zeros);
    const ElementExtremes found = FindExtremes(model, 1, f);
    interiorZeros += zeros;
    (zeros > 0 ? elementsWithZeros : elementsWithout) += 1;
    const bool same = Same(found.mMax, expected.mMax) && Same(found.mMin, expected.mMin) &&
                      Same(found.qMax, expected.qMax) && Same(found.qMin, expected.qMin) &&
                      Same(found.nMax, expected.nMax) && Same(found.nMin, expected.nMin) &&
                      Same(found.v, expected.v) && found.vStraight == expected.vStraight &&
                      found.element == expected.element;
    ASSERT_TRUE(same) << "case " << i << ": v " << found.v.value << " at " << found.v.x
                      << ", expected " << expected.v.value << " at " << expected.v.x;
  }
  // Both ways of the search were taken, often.
  EXPECT_GT(elementsWithZeros, 5000);
  EXPECT_GT(elementsWithout, 5000);
  EXPECT_GT(interiorZeros, elementsWithZeros);
}

}  // namespace
}  // namespace tav
