// BandMatrix: the symmetric system matrix stored as its upper band by diagonals in one block
// of 65520 bytes (10920 Real48). Entry (r, c), c >= r, c - r < hb, lives at index
// (c - r)·n + r; each diagonal is a run of n entries, positions past its end stay 0.
// Also the steps that fill it: band width, memory test, clearing, assembly, load terms and
// prescribed displacements.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_model.h"
#include "analysis/element_matrices.h"

namespace tav {

struct DiagramFiles;

constexpr long kBandBlockBytes = 65520;
constexpr long kBandCapacity = kBandBlockBytes / 6;  // 10920 entries
constexpr long kBandLimitBytes = 65500;

struct BandMatrix {
  int n = 0;   // equationCount
  int hb = 0;  // halfBandWidth
  long entries = 0;
  std::vector<Real48> data;  // indices 1..kBandCapacity

  long Index(int r, int c) const { return static_cast<long>(c - r) * n + r; }
  Real48& At(int r, int c) { return data[static_cast<std::size_t>(Index(r, c))]; }
  Real48 At(int r, int c) const { return data[static_cast<std::size_t>(Index(r, c))]; }
};

// hb = 3·(d + 1), d the largest |Nj - Ni| over all elements.
int HalfBandWidth(const AnalysisModel& model);

// The memory test: passes when bytes <= 65500 and bytes fit the largest free block. Otherwise
// fills lines with the memory window's lines and returns false.
bool CheckMatrixMemory(long bytes, long largestFreeBlock, long totalFree,
                       std::vector<std::string>& lines);

// Takes the block for n equations and hb diagonals (entries = n·hb, already tested).
void TakeBandBlock(BandMatrix& band, int n, int hb);
// Sets entries 1..entries to 0 in index order; progress(i) for every i that is a multiple of 10.
void ClearMatrix(BandMatrix& band, void (*progress)(long index));

// Adds the element's global stiffness G (ElementOrder) into the band. An element node above
// nn is run-time error 201.
void AssembleElement(BandMatrix& band, const AnalysisModel& model, int e, const Matrix6& g);
// Puts the element load terms of .fi2 into nodalVector through the transposes of .fi3.
void AddLoadTerms(AnalysisModel& model, DiagramFiles& files);
// Imposes the prescribed displacements; a degree of freedom outside 1..equationCount is
// run-time error 201.
void ApplyPrescribed(BandMatrix& band, AnalysisModel& model);

}  // namespace tav
