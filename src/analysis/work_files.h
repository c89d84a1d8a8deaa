// DiagramFiles: the three work files <dataName>.fi1, .fi2, .fi3 of one run.
//   .fi1 ForceMatrixRecord, 216 bytes: ForceMatrix 6 x 6 Real48, row by row
//   .fi2 LoadTermRecord, 38 bytes: element number (16-bit, LSB first), six Real48 load terms
//   .fi3 TransposeRecord, 218 bytes: element number, transposed Transformation row by row
// Records are gathered in blocks (output_files.h) and read ahead in the largest block. Every
// write out, read and seek is tested: a failure stops with the DOS error code, a read past
// the end with run-time error 100. Destruction closes the files and leaves them on disk; only
// CloseAndDeleteWorkFiles removes them. While the files are open, .fi1 holds the lock of the
// model's work files: a second run of the same model does not get them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "analysis/element_matrices.h"
#include "analysis/output_files.h"

namespace tav {

constexpr int kForceMatrixRecordSize = 216;
constexpr int kLoadTermRecordSize = 38;
constexpr int kTransposeRecordSize = 218;

struct WorkFile {
  int fd = -1;
  std::string name;  // DOS name, for messages
  std::string host;
  // Writing: bytes [0, size) of buffer wait to be written out, before they would pass block.
  // Reading: bytes [next, size) are read ahead.
  std::unique_ptr<unsigned char[]> buffer;
  std::size_t size = 0;
  std::size_t next = 0;
  std::size_t block = 0;
  bool reading = false;
  long start = -1;  // reading: the file offset of buffer's first byte, -1 when not known
  bool staleByte = false;  // the first byte of a stopped run's file, until something is written
};

struct DiagramFiles {
  std::array<WorkFile, 3> files;  // .fi1, .fi2, .fi3
  DiagramFiles() = default;
  DiagramFiles(const DiagramFiles&) = delete;
  DiagramFiles& operator=(const DiagramFiles&) = delete;
  ~DiagramFiles();
};

enum WorkFileIndex { kFi1 = 0, kFi2 = 1, kFi3 = 2 };

// Takes the lock of the model's work files, waiting a few seconds while another run holds it,
// then creates the three files empty (existing ones are truncated). False, with nothing
// created or truncated, when the other run still holds them. They are named dataName.fi1 in
// messages and stand beside the data file (dataHost) under its name: every run of one data
// file meets the same work files, whatever letter case its name was given in, without
// searching the folder for them.
bool CreateWorkFiles(DiagramFiles& files, const std::string& dataName, const std::string& dataHost,
                     const FileIdentity& dataFile);
// Writes out what is still buffered (a failure is a write error), then goes back to the start.
void RewindWorkFile(DiagramFiles& files, WorkFileIndex which);

void AppendForceMatrix(DiagramFiles& files, const Matrix6& forceMatrix);
void AppendLoadTerms(DiagramFiles& files, std::int16_t element, const Vector6& terms);
void AppendTranspose(DiagramFiles& files, std::int16_t element, const Matrix6& transposed);

Matrix6 ReadForceMatrix(DiagramFiles& files);
void ReadLoadTerms(DiagramFiles& files, std::int16_t& element, Vector6& terms);
void ReadTranspose(DiagramFiles& files, std::int16_t& element, Matrix6& transposed);
// The ForceMatrixRecord of element e, by position (for the diagrams).
Matrix6 ReadForceMatrixOf(DiagramFiles& files, int e);

// Deletes the files and closes them, .fi1 and its lock last.
void CloseAndDeleteWorkFiles(DiagramFiles& files);

// Record bodies (no I/O).
void PackMatrix(const Matrix6& m, unsigned char* out);
Matrix6 UnpackMatrix(const unsigned char* in);

}  // namespace tav
