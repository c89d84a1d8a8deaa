// Banded solver.
#include "analysis/band_solver.h"

#include <cmath>
#include <vector>

namespace tav {

// Entry (r, r + d) of the band is at r + d·n: a row's entries lie n apart. Zero tests look
// at the bits. A zero entry of row i changes nothing, so its non-zero entries and their places
// are gathered once, in the order of a pass over every entry: only the rows below i change
// meanwhile (entries past the band's end stay 0, so no row beyond n is ever written), and
// each entry is read before its multiplier replaces it.
void ForwardElimination(BandMatrix& band, Real48* p, LoadStatistics& statistics) {
  const int n = band.n, hb = band.hb;
  Real48* a = band.data.data();
  struct Entry {
    int step;     // the entry (i, i + step)
    long offset;  // step·n
    Real48 x;
  };
  std::vector<Entry> row(static_cast<std::size_t>(hb > 0 ? hb : 0));
  for (int i = 1; i <= n; ++i) {
    if (!p[i].IsZero()) {
      ++statistics.count;
      statistics.sum += std::fabs(p[i].ToDouble());
    }
    Real48* rowI = a + i;
    const Real48 pivot = rowI[0];
    if (pivot.IsZero()) continue;  // left untouched; the residual check reports it
    const Real48 inv = R(1.0L / pivot);
    const Real48 b = p[i];
    std::size_t count = 0;
    for (int step = 1; step < hb; ++step) {
      const long offset = static_cast<long>(step) * n;
      if (!rowI[offset].IsZero()) row[count++] = {step, offset, rowI[offset]};
    }
    for (std::size_t e = 0; e < count; ++e) {
      const auto [step, offset, c] = row[e];
      const int r = i + step;
      Real48* rowR = a + r;
      const Real48 f = R(c * inv);
      for (std::size_t g = e; g < count; ++g) {
        Real48& target = rowR[row[g].offset - offset];
        target = R(target - f * row[g].x);
      }
      rowI[offset] = f;
      p[r] = R(p[r] - f * b);
    }
    p[i] = R(b * inv);
  }
}

void BackSubstitution(const BandMatrix& band, Real48* p) {
  const int n = band.n, hb = band.hb;
  const Real48* a = band.data.data();
  for (int i = n - 1; i >= 1; --i) {
    const Real48* rowI = a + i;
    for (int l = 2; l <= hb; ++l) {
      const Real48 x = rowI[static_cast<long>(l - 1) * n];
      if (!x.IsZero()) p[i] = R(p[i] - x * p[i + l - 1]);
    }
  }
}

bool SolveAndCheck(BandMatrix& band, AnalysisModel& model, ReportFile& report,
                   long largestFreeBlock, ResidualOutcome* outcome) {
  ResidualSnapshot snapshot;
  TakeSnapshot(snapshot, band, model, largestFreeBlock);
  LoadStatistics statistics;
  ForwardElimination(band, model.nodalVector.data(), statistics);
  const double tolerance = Tolerance(statistics);
  BackSubstitution(band, model.nodalVector.data());
  return CheckResidual(snapshot, model, band.hb, tolerance, report, outcome);
}

}  // namespace tav
