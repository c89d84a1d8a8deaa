// The analysis run.
#include "analysis/analysis_run.h"

#include <cmath>

#include "analysis/band_matrix.h"
#include "analysis/band_solver.h"
#include "analysis/data_reader.h"
#include "analysis/element_matrices.h"
#include "analysis/host_files.h"
#include "analysis/model_input.h"
#include "analysis/report_file.h"
#include "analysis/report_texts.h"
#include "analysis/results_report.h"
#include "analysis/run_time_error.h"
#include "analysis/work_files.h"
#include "platform/cp866.h"

namespace tav {

namespace {

// What the run holds open; closing on destruction leaves the files on disk after a stop.
struct RunFiles {
  DataReader data;
  ReportFile report;
  DiagramFiles work;
};

// Adds where it happened to a stop raised below the reader: the data file, the line of the
// element (or load) and the element number.
template <typename F>
void InElement(const std::string& where, int e, F&& step) {
  try {
    step();
  } catch (const RunTimeError& error) {
    const std::string message = error.what();
    if (message.rfind(where, 0) == 0) throw;  // the reader named it already
    throw RunTimeError(error.code,
                       where + std::string("элемент "_cp) + std::to_string(e) + ": " + message);
  }
}

void ElementPass(AnalysisModel& model, RunFiles& files, BandMatrix& band, const RunHooks& hooks) {
  WriteElementHeader(files.report);
  for (int e = 1; e <= model.ne; ++e) {
    const std::string where = WhereInFile(files.data, files.data.line);
    ReadElementLine(model, files.data, files.report, e);
    if (hooks.elementRead) hooks.elementRead(model, e);
    const int ni = model.elemNi[e], nj = model.elemNj[e];
    InElement(where, e, [&] {
      const long double dx = model.nodeX[nj] - model.nodeX[ni];
      const long double dy = model.nodeY[nj] - model.nodeY[ni];
      model.elemLength[e] = R(std::sqrt(dx * dx + dy * dy));
      if (model.elemLength[e] == 0)  // c = 0/0
        throw RunTimeError(exit_code::kInvalidOperation,
                           std::string("длина равна нулю: узлы "_cp) + std::to_string(ni) +
                               std::string(" и "_cp) + std::to_string(nj) +
                               std::string(" в одной точке"_cp));
      const Matrix6 t = BuildTransformation(model.elemLength[e], model.nodeX[nj], model.nodeY[nj],
                                            model.nodeX[ni], model.nodeY[ni]);
      Type5Line type5;
      if (model.elemType[e] == 5) type5 = ReadType5Line(files.data, e);
      const Matrix6 k = BuildLocalStiffness(model.elemType[e], model.elemInertia[e],
                                            model.elemArea[e], model.modulus,
                                            model.elemLength[e], type5);
      const Matrix6 forceMatrix = MultiplyMatrices(k, t);
      AppendForceMatrix(files.work, forceMatrix);
      const Matrix6 transposed = Transpose(t);
      AppendTranspose(files.work, static_cast<std::int16_t>(e), transposed);
      AssembleElement(band, model, e, MultiplyMatrices(transposed, forceMatrix));
    });
  }
}

void LoadPass(AnalysisModel& model, RunFiles& files, const RunHooks& hooks) {
  WriteLoadHeader(files.report);
  int current = 0;
  Vector6 terms{};
  for (;;) {
    const LoadLine load = ReadLoadLine(files.data, files.report);
    if (hooks.loadRead && load.e != 0 && load.qy != 0) hooks.loadRead(model, load.e, load.qy);
    if (current != 0 && load.e != current) {
      AppendLoadTerms(files.work, static_cast<std::int16_t>(current), terms);
      ++model.loadedElementCount;
      terms = Vector6{};
    }
    if (load.e <= 0) return;
    if (load.e > kMaxElements)
      throw RunTimeError(exit_code::kRangeError,
                         WhereInFile(files.data, load.line) +
                             std::string("нагрузка на элемент "_cp) + std::to_string(load.e) +
                             std::string(": номер вне пределов 1..500"_cp));
    current = load.e;
    InElement(WhereInFile(files.data, load.line), load.e, [&] {
      AddEquivalentLoads(load.t, load.qy, load.qx, model.elemLength[load.e], terms);
    });
  }
}

}  // namespace

int RunAnalysis(AnalysisModel& model, const std::string& argument, const RunHooks& hooks) {
  RunFiles files;
  model.dataName = argument;
  if (!OpenDataFile(model, files.data, hooks.openFailed)) return hooks.messageStopCode;
  CreateWorkFiles(files.work, model.dataName);
  ReadHead(model, files.data, files.report);
  ReadNodes(model, files.data, files.report);
  ReadElementEnds(model, files.data);

  BandMatrix band;
  const int hb = HalfBandWidth(model);
  model.halfBandWidth = static_cast<std::int16_t>(hb);
  const long entries = static_cast<long>(model.equationCount) * hb;
  const long freeMemory = AnalysisFreeMemory();
  std::vector<std::string> window;
  if (!CheckMatrixMemory(6 * entries, freeMemory, freeMemory, window)) {
    if (hooks.matrixTooLarge) hooks.matrixTooLarge(std::string(text::kMatrixTooLarge), window);
    return exit_code::kDeclined;
  }
  TakeBandBlock(band, model.equationCount, hb);

  auto leave = [&](int code) {
    if (hooks.leaveGraphics) hooks.leaveGraphics();
    return code;
  };
  if (hooks.setUpGraphics) {
    const int code = hooks.setUpGraphics(model);
    if (code != kContinueRun) return leave(code);
  }
  if (hooks.clearingMatrix) hooks.clearingMatrix(0);
  ClearMatrix(band, hooks.clearingMatrix);
  if (hooks.modelPreview) hooks.modelPreview(model);

  ElementPass(model, files, band, hooks);
  LoadPass(model, files, hooks);
  if (model.loadedElementCount > 0) AddLoadTerms(model, files.work);
  try {
    ApplyPrescribed(band, model);
  } catch (const RunTimeError& error) {
    throw RunTimeError(error.code, files.data.name + ": " + error.what());
  }

  if (hooks.calculationPrompt && !hooks.calculationPrompt()) {
    band = BandMatrix();
    CloseReport(files.report);
    CloseAndDeleteWorkFiles(files.work);
    return leave(exit_code::kDeclined);
  }

  if (!SolveAndCheck(band, model, files.report, freeMemory - kBandBlockBytes)) {
    if (hooks.residualFailure) hooks.residualFailure();
    CloseReport(files.report);
    return leave(hooks.messageStopCode);
  }
  PutPrescribedValues(model);
  WriteDisplacements(model, files.report);
  ReportElementForces(model, files.work, files.report);
  band = BandMatrix();
  CloseReport(files.report);

  if (hooks.afterReport) {
    const int code = hooks.afterReport(model, files.work);
    if (code != kContinueRun) return leave(code);
  }
  CloseAndDeleteWorkFiles(files.work);
  return leave(exit_code::kNormal);
}

}  // namespace tav
