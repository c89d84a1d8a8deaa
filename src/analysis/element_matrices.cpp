// Element matrices.
#include "analysis/element_matrices.h"

#include <float.h>
#include <math.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__clang__)
// glibc declares its binary128 functions for gcc only; libquadmath has the same square root.
extern "C" __float128 sqrtq(__float128);
static __float128 sqrtf128(__float128 x) { return sqrtq(x); }
#endif

namespace tav {

Real48 OneTwelfth() {
  static const unsigned char kBytes[6] = {0x7D, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A};
  static const Real48 value = Real48::FromBytes(kBytes);
  return value;
}

// In 113 bits the differences of two Real48 (40 bits) and their squares are exact.
Real48 ElementLengthThroughQuad(Real48 xi, Real48 yi, Real48 xj, Real48 yj) {
  const __float128 dx = static_cast<__float128>(xj.ToDouble()) - xi.ToDouble();
  const __float128 dy = static_cast<__float128>(yj.ToDouble()) - yi.ToDouble();
  return Real48::FromQuad(sqrtf128(dx * dx + dy * dy));
}

// The same length in long double, where it is sure to round to the same Real48. Each of the
// six operations errs by at most half a unit of the 64-bit significand, so the long double
// root lies within 6 of its units of the exact root (the 113-bit one within far less). The
// 24 bits that Real48 drops decide its rounding only by their side of the tie 0x800000: at
// least 64 units away from it, the exact root and the 113-bit root are on the same side, and
// round to the same Real48 (the next ties are 2^24 units away, a power of two between them
// rounds alike from both sides). Near a tie, or far from 1 where Real48's range ends, the
// 113-bit way decides.
Real48 ElementLength(Real48 xi, Real48 yi, Real48 xj, Real48 yj) {
#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
  const long double dx = xj - xi, dy = yj - yi;
  const long double length = sqrtl(dx * dx + dy * dy);
  if (length > 0x1p-100L && length < 0x1p100L) {
    std::uint64_t significand;
    std::memcpy(&significand, &length, sizeof significand);  // the first 8 bytes on x86
    const std::int64_t dropped = static_cast<std::int64_t>(significand & 0xFFFFFF);
    if (std::abs(dropped - 0x800000) > 64) return R(length);
  }
#endif
  return ElementLengthThroughQuad(xi, yi, xj, yj);
}

Matrix6 BuildTransformation(Real48 length, Real48 xj, Real48 yj, Real48 xi, Real48 yi) {
  Matrix6 t;
  const Real48 c = R(Divide(xj - xi, length));  // 0/0 first for a zero-length bar
  const Real48 minusS = R(Divide(yi - yj, length));
  const Real48 s = R(-minusS);
  t(1, 1) = R(1);
  t(2, 2) = R(1);
  t(3, 3) = c;
  t(3, 5) = minusS;
  t(4, 4) = c;
  t(4, 6) = minusS;
  t(5, 3) = s;
  t(5, 5) = c;
  t(6, 4) = s;
  t(6, 6) = c;
  return t;
}

Matrix6 BuildLocalStiffness(ElementType t, Real48 inertia, Real48 area, Real48 modulus,
                            Real48 length, const Type5Line& type5) {
  Matrix6 k;
  const Real48 r = R(Divide(1, length));
  const Real48 ei = R(modulus * inertia);
  const Real48 ea = R(modulus * area);
  switch (t) {
    case ElementType::kRigid:
      k(1, 1) = R(4 * ei * r);
      k(1, 2) = R(2 * ei * r);
      k(1, 3) = R(6 * ei * r * r);
      k(1, 4) = R(-6 * ei * r * r);
      k(2, 2) = R(4 * ei * r);
      k(2, 3) = R(6 * ei * r * r);
      k(2, 4) = R(-6 * ei * r * r);
      k(3, 3) = R(12 * ei * r * r * r);
      k(3, 4) = R(-12 * ei * r * r * r);
      k(4, 4) = R(12 * ei * r * r * r);
      k(5, 5) = R(ea * r);
      k(5, 6) = R(-ea * r);
      k(6, 6) = R(ea * r);
      break;
    case ElementType::kHingedAtNj:
      k(1, 1) = R(3 * ei * r);
      k(1, 3) = R(3 * ei * r * r);
      k(1, 4) = R(-3 * ei * r * r);
      k(3, 3) = R(3 * ei * r * r * r);
      k(3, 4) = R(-3 * ei * r * r * r);
      k(4, 4) = R(3 * ei * r * r * r);
      k(5, 5) = R(ea * r);
      k(5, 6) = R(-ea * r);
      k(6, 6) = R(ea * r);
      break;
    case ElementType::kHingedAtBothEnds:
      k(5, 5) = R(ea * r);
      k(5, 6) = R(-ea * r);
      k(6, 6) = R(ea * r);
      break;
    case ElementType::kSpring:
      k(1, 1) = R(ei * r);
      k(5, 5) = R(ea * r);
      break;
    case ElementType::kGivenStiffness: {
      const auto& a = type5.a;
      switch (type5.subType) {
        case 1: {
          const long double outer = a[1] + 2 * a[3] + a[2];
          k(1, 1) = a[1];
          k(1, 2) = a[3];
          k(1, 3) = R((a[1] + a[3]) * r);
          k(1, 4) = R(-(a[1] + a[3]) * r);
          k(2, 2) = a[2];
          k(2, 3) = R((a[2] + a[3]) * r);
          k(2, 4) = R(-(a[2] + a[3]) * r);
          k(3, 3) = R(outer * r * r);
          k(3, 4) = R(-outer * r * r);
          k(4, 4) = R(outer * r * r);
          k(5, 5) = area;
          k(5, 6) = R(-area);
          k(6, 6) = area;
          break;
        }
        case 2:
          k(1, 1) = a[4];
          k(1, 3) = R(a[4] * r);
          k(1, 4) = R(-a[4] * r);
          k(3, 3) = R(a[4] * r * r);
          k(3, 4) = R(-a[4] * r * r);
          k(4, 4) = R(a[4] * r * r);
          k(5, 5) = area;
          k(5, 6) = R(-area);
          k(6, 6) = area;
          break;
        case 3:
          k(1, 1) = R(a[1] - a[3]);
          k(5, 5) = area;
          break;
        default:
          break;
      }
      break;
    }
    default:
      break;
  }
  for (int row = 1; row <= 6; ++row)
    for (int col = row + 1; col <= 6; ++col) k(col, row) = k(row, col);
  return k;
}

void AddEquivalentLoads(ElementType t, Real48 qy, Real48 qx, Real48 length, Vector6& f) {
  const Real48 ql = R(qy * length);
  const Real48 ql2 = R(ql * length);
  switch (t) {
    case ElementType::kRigid:
      f[1] = R(f[1] + ql2 * OneTwelfth());
      f[2] = R(f[2] - ql2 * OneTwelfth());
      f[3] = R(f[3] + ql * 0.5L);
      f[4] = R(f[4] + ql * 0.5L);
      break;
    case ElementType::kHingedAtNj:
      f[1] = R(f[1] + ql2 * 0.125L);
      f[3] = R(f[3] + ql * 0.625L);
      f[4] = R(f[4] + ql * 0.375L);
      break;
    case ElementType::kHingedAtBothEnds:
      f[3] = R(f[3] + ql * 0.5L);
      f[4] = R(f[4] + ql * 0.5L);
      break;
    default:
      break;
  }
  f[5] = R(f[5] + qx * length * 0.5L);
  f[6] = R(f[6] + qx * length * 0.5L);
}

// A zero factor adds an exact zero, which leaves the rounded sum as it is (Real48 holds only
// finite values and no -0), so it is skipped.
Matrix6 MultiplyMatrices(const Matrix6& a, const Matrix6& b) {
  Matrix6 p;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      Real48 sum;
      for (int k = 1; k <= 6; ++k)
        if (!a(j, k).IsZero() && !b(k, i).IsZero()) sum = R(sum + a(j, k) * b(k, i));
      p(j, i) = sum;
    }
  return p;
}

namespace {

// Where BuildTransformation's matrix T can be non-zero: T(k, i), and so its transpose at
// (i, k), only for k in kTransformationRows[i], in rising order.
struct TransformationRows {
  int count;
  int k[2];
};
constexpr TransformationRows kTransformationRows[7] = {
    {0, {}}, {1, {1}}, {1, {2}}, {2, {3, 5}}, {2, {4, 6}}, {2, {3, 5}}, {2, {4, 6}},
};

}  // namespace

// The other k give T(k, i) = 0, which MultiplyMatrices skips: so only these are looked at.
Matrix6 TimesTransformation(const Matrix6& m, const Matrix6& t) {
  Matrix6 p;
  for (int i = 1; i <= 6; ++i) {
    const TransformationRows& rows = kTransformationRows[i];
    for (int j = 1; j <= 6; ++j) {
      Real48 sum;
      for (int n = 0; n < rows.count; ++n) {
        const int k = rows.k[n];
        if (!m(j, k).IsZero() && !t(k, i).IsZero()) sum = R(sum + m(j, k) * t(k, i));
      }
      p(j, i) = sum;
    }
  }
  return p;
}

Matrix6 TransposedTransformationTimes(const Matrix6& transposed, const Matrix6& m) {
  Matrix6 p;
  for (int i = 1; i <= 6; ++i)
    for (int j = 1; j <= 6; ++j) {
      const TransformationRows& rows = kTransformationRows[j];
      Real48 sum;
      for (int n = 0; n < rows.count; ++n) {
        const int k = rows.k[n];
        if (!transposed(j, k).IsZero() && !m(k, i).IsZero())
          sum = R(sum + transposed(j, k) * m(k, i));
      }
      p(j, i) = sum;
    }
  return p;
}

Matrix6 Transpose(const Matrix6& m) {
  Matrix6 t;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) t(r, c) = m(c, r);
  return t;
}

}  // namespace tav
