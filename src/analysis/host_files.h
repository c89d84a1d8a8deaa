// Files of the analysis program on the host: DOS path texts to host paths, and the DOS error
// code of a failed file operation (the exit code of such a stop).
#pragma once

#include <string>

namespace tav {

// A code page 866 DOS path ("DATA\\FRAME1.dat") as a host path.
std::string AnalysisHostPath(const std::string& dosPath);

// The DOS code of errno after a failed open, read or write (2 file not found, 3 path not
// found, 4 too many open files, 5 access denied, 100 read error, 101 write error / disk full).
int DosErrorCode(int errnoValue, bool writing, const std::string& hostPath);

// Bytes free for the heap, before the system matrix is taken.
long AnalysisFreeMemory();

}  // namespace tav
