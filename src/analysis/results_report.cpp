// Results report.
#include "analysis/results_report.h"

#include <algorithm>
#include <string>

#include "analysis/end_forces.h"
#include "analysis/report_file.h"
#include "analysis/report_format.h"
#include "analysis/report_texts.h"
#include "analysis/work_files.h"
#include "common/dof_numbers.h"

namespace tav {

void PutPrescribedValues(AnalysisModel& model) {
  for (int s = 1; s <= model.prescribedCount; ++s)
    model.nodalVector[model.prescribedDof[s]] = model.prescribedValue[s];
}

void WriteDisplacements(const AnalysisModel& model, ReportFile& report) {
  EndLine(report);
  EndLine(report);
  PutLine(report, text::kResultsTitle);
  EndLine(report);
  Put(report, text::kDisplacementsHead);
  PutLine(report, text::kDisplacementsHeadEnd);
  EndLine(report);
  const auto& u = model.nodalVector;
  for (int n = 1; n <= model.nn; ++n) {
    std::string& line = report.pending;  // built in place at its end
    AppendInt(line, n, 5);
    for (int column : {kAlongX, kAlongY, kRotation})
      AppendFixed(line, u[DofNumber(n, column)].ToDouble(), 18, 9);
    EndLine(report);
  }
  EndLine(report);
}

void ReportElementForces(const AnalysisModel& model, DiagramFiles& files, ReportFile& report,
                         std::vector<ElementEndForces>* forces) {
  if (forces) forces->assign(static_cast<std::size_t>(std::max<int>(model.ne, 0)) + 1, {});
  PutLine(report, std::string(51, '-'));
  EndLine(report);
  AppendRight(report.pending, text::kForcesTitle, 50);
  EndLine(report);
  EndLine(report);
  AppendRight(report.pending, text::kForcesNodes, 8);
  AppendRight(report.pending, "Mi", 8);
  for (const char* name : {"Mj", "Qi", "Qj", "Ni", "Nj"}) AppendRight(report.pending, name, 10);
  EndLine(report);
  EndLine(report);

  RewindWorkFile(files, kFi1);
  RewindWorkFile(files, kFi2);
  bool held = false;
  int recordsRead = 0;
  std::int16_t current = 0;
  Vector6 terms{};
  for (int e = 1; e <= model.ne; ++e) {
    const Matrix6 b = ReadForceMatrix(files);
    Vector6 f = EndForces(b, ElementDisplacements(model, e));
    if (model.loadedElementCount != 0) {
      if (!held) {
        ++recordsRead;
        if (recordsRead <= model.loadedElementCount) ReadLoadTerms(files, current, terms);
      }
      if (e == current) {
        TakeOffLoadTerms(f, terms);
        if (forces) (*forces)[static_cast<std::size_t>(e)].loadTerms = terms;
        held = false;
      } else {
        held = true;
      }
    }
    if (forces) (*forces)[static_cast<std::size_t>(e)].f = f;
    std::string& line = report.pending;
    AppendInt(line, model.elemNi[e], 4);
    AppendInt(line, model.elemNj[e], 4);
    for (int k = 1; k <= 6; ++k) AppendFixed(line, ReportedEndForce(f, k), 10, 4);
    EndLine(report);
  }
  EndLine(report);
  PutLine(report, std::string(41, '-'));
}

}  // namespace tav
