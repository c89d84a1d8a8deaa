// End forces.
#include "analysis/end_forces.h"

#include "common/dof_numbers.h"

namespace tav {

Vector6 ElementDisplacements(const AnalysisModel& model, int e) {
  const auto& u = model.nodalVector;
  const int ni = model.elemNi[e], nj = model.elemNj[e];
  return {Real48(),
          u[DofNumber(ni, kRotation)], u[DofNumber(nj, kRotation)],
          u[DofNumber(ni, kAlongY)], u[DofNumber(nj, kAlongY)],
          u[DofNumber(ni, kAlongX)], u[DofNumber(nj, kAlongX)]};
}

Vector6 EndForces(const Matrix6& b, const Vector6& g) {
  Vector6 f{};
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) f[r] = R(f[r] + b(r, c) * g[c]);
  return f;
}

void TakeOffLoadTerms(Vector6& f, const Vector6& terms) {
  for (int k = 1; k <= 6; ++k) f[k] = R(f[k] - terms[k]);
}

}  // namespace tav
