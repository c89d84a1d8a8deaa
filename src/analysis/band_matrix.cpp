// The banded system.
#include "analysis/band_matrix.h"

#include <cstdlib>

#include "analysis/report_format.h"
#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "analysis/work_files.h"
#include "common/dof_numbers.h"
#include "platform/cp866.h"

namespace tav {

int HalfBandWidth(const AnalysisModel& model) {
  int d = 0;
  for (int e = 1; e <= model.ne; ++e) {
    const int diff = std::abs(model.elemNj[e] - model.elemNi[e]);
    if (diff > d) d = diff;
  }
  return 3 * (d + 1);
}

bool CheckMatrixMemory(long bytes, long largestFreeBlock, long totalFree,
                       std::vector<std::string>& lines) {
  if (bytes <= kBandLimitBytes && bytes <= largestFreeBlock) return true;
  lines = {
      "    ",
      std::string(text::kMemoryStop) + FormatInt(bytes, 8) + std::string(text::kMemoryBytes),
      std::string(text::kMemoryLimit),
      std::string(text::kMemoryLargest) + FormatInt(largestFreeBlock, 8),
      std::string(text::kMemoryTotal) + FormatInt(totalFree, 8) + std::string(text::kMemoryTotalEnd),
      std::string(text::kMemoryAdvice),
      std::string(text::kMemoryPressEnter),
  };
  return false;
}

void TakeBandBlock(BandMatrix& band, int n, int hb) {
  band.n = n;
  band.hb = hb;
  band.entries = static_cast<long>(n) * hb;
  band.data.assign(kBandCapacity + 1, Real48());
}

void ClearMatrix(BandMatrix& band, void (*progress)(long index)) {
  for (long i = 1; i <= band.entries; ++i) {
    band.data[static_cast<std::size_t>(i)] = Real48();
    if (progress && i % 10 == 0) progress(i);
  }
}

// ElementOrder position of p (1 X, 2 Y, 3 rotation) at the element's start and end node.
static int StartPosition(int p) { return 7 - 2 * p; }
static int EndPosition(int p) { return 8 - 2 * p; }

void AssembleElement(BandMatrix& band, const AnalysisModel& model, int e, const Matrix6& g) {
  const int ni = model.elemNi[e], nj = model.elemNj[e];
  for (int node : {ni, nj})
    if (node > model.nn)
      throw RunTimeError(exit_code::kRangeError,
                         std::string(text::kNodeOf) + std::to_string(node) +
                             std::string(text::kAboveNodeCount) + std::to_string(model.nn));
  const int nodes[2] = {ni, nj};
  for (int first = 0; first < 2; ++first)
    for (int second = 0; second < 2; ++second) {
      const int rowBase = DofNumber(nodes[first], kAlongX) - 1;
      const int columnBase = DofNumber(nodes[second], kAlongX) - 1;
      if (rowBase > columnBase) continue;  // the block's mirror comes from the other block
      for (int p = 1; p <= 3; ++p) {
        const int a = first == 0 ? StartPosition(p) : EndPosition(p);
        const int r = rowBase + p;
        for (int q = rowBase == columnBase ? p : 1; q <= 3; ++q) {
          const int b = second == 0 ? StartPosition(q) : EndPosition(q);
          Real48& entry = band.At(r, columnBase + q);
          entry = R(entry + g(a, b));
        }
      }
    }
}

void AddLoadTerms(AnalysisModel& model, DiagramFiles& files) {
  RewindWorkFile(files, kFi2);
  RewindWorkFile(files, kFi3);
  for (int k = 0; k < model.loadedElementCount; ++k) {
    std::int16_t e;
    Vector6 f;
    ReadLoadTerms(files, e, f);
    std::int16_t element = 0;
    Matrix6 tt;
    try {
      do {
        ReadTranspose(files, element, tt);
      } while (element != e);
    } catch (const RunTimeError& error) {
      if (error.code != exit_code::kReadError) throw;
      throw RunTimeError(error.code,
                         error.text + std::string(text::kLoadNotFound) + std::to_string(e) +
                             std::string(text::kLoadNotFoundEnd),
                         error.file, error.line, error.element);
    }
    // A zero factor adds an exact zero, which leaves the rounded sum as it is.
    Vector6 g{};
    for (int a = 1; a <= 6; ++a) {
      Real48 sum;
      for (int b = 1; b <= 6; ++b)
        if (!tt(a, b).IsZero() && !f[b].IsZero()) sum = R(sum + tt(a, b) * f[b]);
      g[a] = sum;
    }
    const int ni = model.elemNi[e], nj = model.elemNj[e];
    for (int p = 1; p <= 3; ++p) {
      Real48& atStart = model.nodalVector[DofNumber(ni, p)];
      atStart = R(atStart + g[StartPosition(p)]);
      Real48& atEnd = model.nodalVector[DofNumber(nj, p)];
      atEnd = R(atEnd + g[EndPosition(p)]);
    }
  }
}

void ApplyPrescribed(BandMatrix& band, AnalysisModel& model) {
  const int n = model.equationCount;
  auto& p = model.nodalVector;
  for (int s = 1; s <= model.prescribedCount; ++s) {
    const int k = model.prescribedDof[s];
    const Real48 d = model.prescribedValue[s];
    if (k < 1 || k > n)
      throw RunTimeError(exit_code::kRangeError,
                         std::string(text::kPrescribedOf) + std::to_string(s) +
                             std::string(text::kPrescribedDofOf) + std::to_string(k) +
                             std::string(text::kDofRange) + std::to_string(n) +
                             std::string(text::kDofRangeEnd));
    int m = k - 1;
    for (int j = 2; j <= band.hb; ++j) {
      const int r = k + j - 1;
      if (r <= n) {
        p[r] = R(p[r] - band.At(k, r) * d);
        band.At(k, r) = Real48();
      }
      if (m > 0) {
        p[m] = R(p[m] - band.At(m, k) * d);
        band.At(m, k) = Real48();
        --m;
      }
    }
    p[k] = R(band.At(k, k) * d);
  }
}

}  // namespace tav
