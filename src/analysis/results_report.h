// The results part of the report: nodal displacements in global axes, then M, Q and N at both
// ends of every element in its local axes, from the ForceMatrix records and the load terms.
#pragma once

#include "analysis/analysis_model.h"
#include "analysis/element_matrices.h"

namespace tav {

struct DiagramFiles;
struct ReportFile;

// Writes each prescribed value into nodalVector at its degree of freedom.
void PutPrescribedValues(AnalysisModel& model);
// The global vector of element e in ElementOrder.
Vector6 ElementDisplacements(const AnalysisModel& model, int e);
void WriteDisplacements(const AnalysisModel& model, ReportFile& report);
void ReportElementForces(const AnalysisModel& model, DiagramFiles& files, ReportFile& report);

}  // namespace tav
