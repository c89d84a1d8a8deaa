// Banded solver.
#include "analysis/band_solver.h"

#include <cmath>

namespace tav {

void ForwardElimination(BandMatrix& band, Real48* p, LoadStatistics& statistics) {
  const int n = band.n, hb = band.hb;
  Real48* a = band.data.data();
  // Entry (r, c) of the band.
  auto at = [a, n](int r, int c) -> Real48& { return a[static_cast<long>(c - r) * n + r]; };
  for (int i = 1; i <= n; ++i) {
    if (p[i] != 0) {
      ++statistics.count;
      statistics.sum += std::fabs(p[i].ToDouble());
    }
    const Real48 pivot = at(i, i);
    Real48 inv;
    if (pivot != 0) inv = R(1.0L / pivot);
    const Real48 b = p[i];
    for (int l = 2; l <= hb; ++l) {
      const int r = i + l - 1;
      const Real48 c = at(i, r);
      if (c == 0) continue;
      if (pivot != 0) {
        const Real48 f = R(c * inv);
        for (int m = l; m <= hb; ++m) {
          const int col = i + m - 1;
          const Real48 x = at(i, col);
          if (x != 0) at(r, col) = R(at(r, col) - f * x);
        }
        at(i, r) = f;
        p[r] = R(p[r] - f * b);
      }
    }
    if (pivot != 0) p[i] = R(b * inv);
  }
}

void BackSubstitution(const BandMatrix& band, Real48* p) {
  const int n = band.n, hb = band.hb;
  const Real48* a = band.data.data();
  for (int i = n - 1; i >= 1; --i)
    for (int l = 2; l <= hb; ++l) {
      const int r = i + l - 1;
      const Real48 x = a[static_cast<long>(r - i) * n + i];
      if (x != 0) p[i] = R(p[i] - x * p[r]);
    }
}

bool SolveAndCheck(BandMatrix& band, AnalysisModel& model, ReportFile& report,
                   long largestFreeBlock) {
  ResidualSnapshot snapshot;
  TakeSnapshot(snapshot, band, model, largestFreeBlock);
  LoadStatistics statistics;
  ForwardElimination(band, model.nodalVector.data(), statistics);
  const double tolerance = Tolerance(statistics);
  BackSubstitution(band, model.nodalVector.data());
  return CheckResidual(snapshot, model, band.hb, tolerance, report);
}

}  // namespace tav
