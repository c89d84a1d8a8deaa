// Element matrices: the Transformation between global and local axes, the LocalStiffness of
// the five element types, the EquivalentLoads of uniformly distributed loads, and the 6 x 6
// product. Components are in ElementOrder: 1 rotation at Ni, 2 rotation at Nj, 3 transverse
// at Ni, 4 transverse at Nj, 5 axial at Ni, 6 axial at Nj. Every stored value is rounded to
// Real48 once, from long double.
#pragma once

#include <array>

#include "analysis/analysis_model.h"
#include "analysis/real48.h"

namespace tav {

// Indexed from 1 like the components.
struct Matrix6 {
  std::array<std::array<Real48, 7>, 7> a{};
  Real48& operator()(int r, int c) { return a[r][c]; }
  const Real48& operator()(int r, int c) const { return a[r][c]; }
};
using Vector6 = std::array<Real48, 7>;

// The extra data-file line of a type 5 element: sub-type m and a1..a5 (a5 unused).
struct Type5Line {
  int subType = 0;
  std::array<Real48, 6> a{};
};

// 1/12 as the Real48 7D AB AA AA AA 2A.
Real48 OneTwelfth();

// The square root of the exact sum of squares of the coordinate differences, rounded once.
Real48 ElementLength(Real48 xi, Real48 yi, Real48 xj, Real48 yj);
// The same through 113-bit arithmetic, which ElementLength takes where long double could
// round otherwise.
Real48 ElementLengthThroughQuad(Real48 xi, Real48 yi, Real48 xj, Real48 yj);
Matrix6 BuildTransformation(Real48 length, Real48 xj, Real48 yj, Real48 xi, Real48 yi);
// type5 is used only for kGivenStiffness.
Matrix6 BuildLocalStiffness(ElementType t, Real48 inertia, Real48 area, Real48 modulus,
                            Real48 length, const Type5Line& type5);
// A load line's type read as a number: one outside a byte acts as every type but 1..3 does.
constexpr ElementType LoadLineType(int t) {
  return t >= 0 && t <= 255 ? static_cast<ElementType>(t) : ElementType{};
}
// Adds the terms of one load line (type t of the load line) to the running sum F.
void AddEquivalentLoads(ElementType t, Real48 qy, Real48 qx, Real48 length, Vector6& terms);
// Product(j, i) = sum over k of A(j, k)·B(k, i), the running sum rounded at each step.
Matrix6 MultiplyMatrices(const Matrix6& a, const Matrix6& b);
// The same products with a transformation T from BuildTransformation: M·T, and T'·M from the
// transpose T' of T. They look only where T can be non-zero.
Matrix6 TimesTransformation(const Matrix6& m, const Matrix6& t);
Matrix6 TransposedTransformationTimes(const Matrix6& transposed, const Matrix6& m);
Matrix6 Transpose(const Matrix6& m);

}  // namespace tav
