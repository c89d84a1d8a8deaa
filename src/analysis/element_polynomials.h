// The internal forces and the displacement along one element as polynomials in x, the
// distance from Ni, built from its end forces and the nodal displacements. The diagrams draw
// them; the results summary takes their extremes.
#pragma once

#include <array>

#include "analysis/analysis_model.h"
#include "analysis/element_matrices.h"
#include "analysis/end_forces.h"

namespace tav {

struct ElementPolynomials {
  long double length = 0;
  // Report signs: M(x) = Mi + Qi·x + q·x²/2, Q(x) = Qi + q·x, N(x) = Ni + qx·x.
  std::array<long double, 3> m{};
  std::array<long double, 2> q{}, n{};
  // The displacement across the element, v(x) = (v0 + v1·x + ... + v4·x⁴) / vDivisor, and
  // along it, (a0 + a1·x + a2·x²) / axialDivisor.
  std::array<long double, 5> v{};
  std::array<long double, 3> axial{};
  long double vDivisor = 1, axialDivisor = 1;
  // J or A is 0: v and the axial displacement join the end displacements in straight lines.
  bool straight = false;
};

// The element's direction cosines c = (Xj - Xi)/L and s = (Yj - Yi)/L, in double; (1, 0) for a
// zero length.
struct ElementAxis {
  double c = 1, s = 0;
};
ElementAxis AxisOf(const AnalysisModel& model, int e);

// f: the element's end forces in ElementOrder (ForceMatrix·g minus its load terms); the
// model's nodalVector holds the displacements.
ElementPolynomials BuildElementPolynomials(const AnalysisModel& model, int e, const Vector6& f);

// c[0] + c[1]·x + ... + c[degree]·x^degree by Horner's scheme.
inline long double Horner(const long double* c, int degree, long double x) {
  long double v = c[degree];
  for (int i = degree - 1; i >= 0; --i) v = v * x + c[i];
  return v;
}

inline long double MomentAt(const ElementPolynomials& p, long double x) { return Horner(p.m.data(), 2, x); }
inline long double ShearAt(const ElementPolynomials& p, long double x) { return Horner(p.q.data(), 1, x); }
inline long double AxialForceAt(const ElementPolynomials& p, long double x) { return Horner(p.n.data(), 1, x); }
inline long double DeflectionAt(const ElementPolynomials& p, long double x) {
  return Horner(p.v.data(), p.straight ? 1 : 4, x) / p.vDivisor;
}
inline long double AxialDisplacementAt(const ElementPolynomials& p, long double x) {
  return Horner(p.axial.data(), p.straight ? 1 : 2, x) / p.axialDivisor;
}

}  // namespace tav
