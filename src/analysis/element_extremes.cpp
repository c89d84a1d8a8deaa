// The extremes along one element: M at its ends and where Q changes sign inside the span, Q
// and N at the ends (they are linear), and the largest transverse displacement of the v
// diagram, found where its slope vanishes.
#include <cmath>
#include <initializer_list>

#include "analysis/element_polynomials.h"
#include "analysis/reactions.h"

namespace tav {

namespace {

// The largest and the smallest of f over the positions; ties keep the first.
template <typename F>
void MaxAndMin(F&& f, std::initializer_list<long double> xs, Extreme& largest, Extreme& smallest) {
  bool first = true;
  for (long double x : xs) {
    const double v = static_cast<double>(f(x));
    if (first || v > largest.value) largest = {v, static_cast<double>(x)};
    if (first || v < smallest.value) smallest = {v, static_cast<double>(x)};
    first = false;
  }
}

constexpr int kSlopeSteps = 200;
constexpr int kRunSteps = 25;  // the grid in runs of this many steps
static_assert(kSlopeSteps % kRunSteps == 0);

// True when the slope d0 + d1·x + d2·x² + d3·x³ keeps one sign, never 0, all over [xa, xb], and
// Horner's scheme in long double gives it that sign there too. About the middle c it is
// e0 + e1·t + e2·t² + e3·t³ for |t| <= h; |e0| must exceed the other terms at h by more than
// 1e-9 of the size of the slope's terms: far more than the rounding of all these sums and of
// Horner's scheme (a few units of 2^-64 of that size), which stays far above where long double
// loses digits.
bool KeepsOneSign(const long double (&d)[4], long double xa, long double xb) {
  const long double c = (xa + xb) / 2;
  // A little more than half the width, for the rounding of c and of the width itself.
  const long double h = std::fabs(xb - xa) / 2 + 1e-15L * std::fabs(c);
  const long double x = std::fmax(std::fabs(xa), std::fabs(xb));
  const long double size = ((std::fabs(d[3]) * x + std::fabs(d[2])) * x + std::fabs(d[1])) * x +
                           std::fabs(d[0]);
  const long double e0 = Horner(d, 3, c);
  const long double e1 = (3 * d[3] * c + 2 * d[2]) * c + d[1];
  const long double e2 = 3 * d[3] * c + d[2];
  const long double others = ((std::fabs(d[3]) * h + std::fabs(e2)) * h + std::fabs(e1)) * h;
  return std::fabs(e0) - others > 1e-9L * size && size > 1e-4900L;
}

// Calls onZero with each place where the slope of v changes sign, in order: each change
// bracketed on a grid and halved down. A run of the grid over which the slope keeps one sign
// holds no change and is passed over, to the same state the steps would leave.
template <typename F>
void ForEachSlopeZero(const ElementPolynomials& p, F&& onZero) {
  const long double d[4] = {p.v[1], 2 * p.v[2], 3 * p.v[3], 4 * p.v[4]};
  const long double length = p.length;
  if (KeepsOneSign(d, 0, length)) return;
  auto slope = [&](long double x) { return Horner(d, 3, x); };
  auto at = [&](int k) { return length * k / kSlopeSteps; };
  long double a = 0, fa = slope(0);
  for (int k = 1; k <= kSlopeSteps; ++k) {
    if ((k - 1) % kRunSteps == 0) {
      const int last = k - 1 + kRunSteps;
      const long double end = at(last);
      if (KeepsOneSign(d, a, end)) {
        a = end, fa = slope(end), k = last;
        continue;
      }
    }
    const long double b = at(k), fb = slope(b);
    if (fa == 0) {
      onZero(a);
    } else if ((fa < 0) != (fb < 0) && fb != 0) {
      // slope(lo) keeps the sign of fa and slope(hi) the other one, so once mid falls on lo
      // or hi the remaining halvings change nothing.
      long double lo = a, hi = b, flo = fa;
      for (int i = 0; i < 80; ++i) {
        const long double mid = (lo + hi) / 2;
        if (mid == lo || mid == hi) break;
        const long double fm = slope(mid);
        if ((fm < 0) == (flo < 0)) lo = mid, flo = fm;
        else hi = mid;
      }
      onZero((lo + hi) / 2);
    }
    a = b, fa = fb;
  }
}

}  // namespace

ElementExtremes FindExtremes(const AnalysisModel& model, int e, const Vector6& f) {
  ElementExtremes out;
  out.element = e;
  const ElementPolynomials p = BuildElementPolynomials(model, e, f);
  const long double length = p.length;
  if (length == 0) return out;

  auto moment = [&](long double x) { return MomentAt(p, x); };
  const long double qZero = p.m[2] != 0 ? -p.m[1] / (2 * p.m[2]) : 0;
  if (qZero > 0 && qZero < length)  // Q = 0 inside the span under a distributed load
    MaxAndMin(moment, {0, qZero, length}, out.mMax, out.mMin);
  else
    MaxAndMin(moment, {0, length}, out.mMax, out.mMin);
  MaxAndMin([&](long double x) { return ShearAt(p, x); }, {0, length}, out.qMax, out.qMin);
  MaxAndMin([&](long double x) { return AxialForceAt(p, x); }, {0, length}, out.nMax, out.nMin);

  out.vStraight = p.straight;
  bool first = true;
  auto consider = [&](long double x) {
    const double v = static_cast<double>(DeflectionAt(p, x));
    if (first || std::fabs(v) > std::fabs(out.v.value)) out.v = {v, static_cast<double>(x)};
    first = false;
  };
  consider(0);
  consider(length);
  if (!p.straight)
    ForEachSlopeZero(p, [&](long double x) {
      if (x > 0 && x < length) consider(x);
    });
  return out;
}

}  // namespace tav
