// The analysis run.
#include "analysis/analysis_run.h"

#include <cstdint>

#include "analysis/band_matrix.h"
#include "analysis/band_solver.h"
#include "analysis/data_reader.h"
#include "analysis/element_matrices.h"
#include "analysis/dos_errors.h"
#include "analysis/model_input.h"
#include "analysis/report_file.h"
#include "analysis/report_texts.h"
#include "analysis/results_json.h"
#include "analysis/svg_drawings.h"
#include "analysis/results_report.h"
#include "analysis/run_time_error.h"
#include "analysis/work_files.h"
#include "platform/cp866.h"
#include "platform/dos.h"

namespace tav {

namespace {

// What the run holds open; closing on destruction leaves the files on disk after a stop.
struct RunFiles {
  DataReader data;
  ReportFile report;
  DiagramFiles work;
};

// Adds where it happened to a stop raised below the reader: the data file, the line of the
// element (or load) and the element number. Stops of the reader name their place already.
template <typename F>
void InElement(const DataReader& data, int line, int e, F&& step) {
  try {
    step();
  } catch (const RunTimeError& error) {
    if (!error.file.empty()) throw;
    throw RunTimeError(error.code, error.text, data.name, line, e);
  }
}

void ElementPass(AnalysisModel& model, RunFiles& files, BandMatrix& band, const RunHooks& hooks,
                 RunResults& run) {
  WriteElementHeader(files.report);
  run.grounded.assign(static_cast<std::size_t>(std::max<int>(model.ne, 0)) + 1, false);
  for (int e = 1; e <= model.ne; ++e) {
    const int line = files.data.line;
    ReadElementLine(model, files.data, files.report, e);
    if (hooks.elementRead) hooks.elementRead(model, e);
    const int ni = model.elemNi[e], nj = model.elemNj[e];
    InElement(files.data, line, e, [&] {
      model.elemLength[e] = ElementLength(model.nodeX[ni], model.nodeY[ni], model.nodeX[nj],
                                          model.nodeY[nj]);
      if (model.nodeX[ni] == model.nodeX[nj] && model.nodeY[ni] == model.nodeY[nj])  // c = 0/0
        throw RunTimeError(exit_code::kInvalidOperation,
                           std::string(text::kZeroLength) + std::to_string(ni) +
                               std::string(text::kZeroLengthAnd) + std::to_string(nj) +
                               std::string(text::kZeroLengthEnd));
      const Matrix6 t = BuildTransformation(model.elemLength[e], model.nodeX[nj], model.nodeY[nj],
                                            model.nodeX[ni], model.nodeY[ni]);
      Type5Line type5;
      if (model.elemType[e] == ElementType::kGivenStiffness) type5 = ReadType5Line(files.data, e);
      // A spring ties Ni to the ground: its force is a support force.
      run.grounded[e] = model.elemType[e] == ElementType::kSpring ||
                       (model.elemType[e] == ElementType::kGivenStiffness && type5.subType == 3);
      const Matrix6 k = BuildLocalStiffness(model.elemType[e], model.elemInertia[e],
                                            model.elemArea[e], model.modulus,
                                            model.elemLength[e], type5);
      const Matrix6 forceMatrix = TimesTransformation(k, t);
      AppendForceMatrix(files.work, forceMatrix);
      const Matrix6 transposed = Transpose(t);
      AppendTranspose(files.work, static_cast<std::int16_t>(e), transposed);
      AssembleElement(band, model, e, TransposedTransformationTimes(transposed, forceMatrix));
    });
  }
}

void LoadPass(AnalysisModel& model, RunFiles& files, const RunHooks& hooks, RunResults& run) {
  WriteLoadHeader(files.report);
  int current = 0;
  Vector6 terms{};
  for (;;) {
    const LoadLine load = ReadLoadLine(files.data, files.report);
    if (hooks.loadRead && load.e != 0 && load.qy != 0) hooks.loadRead(model, load.e, load.qy);
    if (current != 0 && load.e != current) {
      if (model.loadedElementCount == INT16_MAX)  // the count must not wrap to negative
        throw RunTimeError(exit_code::kRangeError, std::string(text::kTooManyLoadGroups),
                           files.data.name, load.line);
      AppendLoadTerms(files.work, static_cast<std::int16_t>(current), terms);
      ++model.loadedElementCount;
      terms = Vector6{};
    }
    if (load.e <= 0) return;
    if (load.e > kMaxElements)
      throw RunTimeError(exit_code::kRangeError,
                         std::string(text::kLoadOnElement) + std::to_string(load.e) +
                             std::string(text::kLoadElementRange),
                         files.data.name, load.line);
    current = load.e;
    run.loads.push_back({load.e, load.t, load.qy.ToDouble(), load.qx.ToDouble()});
    InElement(files.data, load.line, load.e, [&] {
      AddEquivalentLoads(LoadLineType(load.t), load.qy, load.qx, model.elemLength[load.e], terms);
    });
  }
}

// The run from the open data file on.
int RunOpened(AnalysisModel& model, RunFiles& files, const RunHooks& hooks,
              ResultsOutputs outputs) {
  if (!CreateWorkFiles(files.work, model.dataName, files.data.host, files.data.identity)) {
    if (hooks.stopWithMessage)
      hooks.stopWithMessage(std::string(text::kProgram) + files.data.name +
                            std::string(text::kOtherRun) +
                            model.dataName + std::string(text::kOtherRunEnd));
    return hooks.messageStopCode;
  }
  ReadHead(model, files.data, files.report);
  ReadNodes(model, files.data, files.report);
  RunResults run;
  run.nodalLoads.assign(model.nodalVector.begin(),
                        model.nodalVector.begin() + model.equationCount + 1);
  auto stopped = [&](int code, std::string_view message, const ResidualOutcome* residual) {
    WriteResults(model, nullptr, nullptr, residual, RunEnd{false, code, std::string(message)},
                 outputs);
    return code;
  };
  ReadElementEnds(model, files.data);

  BandMatrix band;
  const int hb = HalfBandWidth(model);
  model.halfBandWidth = static_cast<std::int16_t>(hb);
  const long entries = static_cast<long>(model.equationCount) * hb;
  const long freeMemory = FreeMemory();
  std::vector<std::string> window;
  if (!CheckMatrixMemory(6 * entries, freeMemory, freeMemory, window)) {
    if (hooks.matrixTooLarge) hooks.matrixTooLarge(std::string(text::kMatrixTooLarge), window);
    return stopped(exit_code::kDeclined, text::kMatrixTooLarge, nullptr);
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
  if (hooks.addOutputs) hooks.addOutputs(outputs);
  if (hooks.clearingMatrix) hooks.clearingMatrix(0);
  ClearMatrix(band, hooks.clearingMatrix);
  if (hooks.modelPreview) hooks.modelPreview(model);

  ElementPass(model, files, band, hooks, run);
  LoadPass(model, files, hooks, run);
  if (model.loadedElementCount > 0) AddLoadTerms(model, files.work);
  ApplyPrescribed(band, model);

  if (hooks.calculationPrompt && !hooks.calculationPrompt()) {
    band = BandMatrix();
    CloseReport(files.report);
    CloseAndDeleteWorkFiles(files.work);
    return leave(stopped(exit_code::kDeclined, {}, nullptr));
  }

  ResidualOutcome residual;
  if (!SolveAndCheck(band, model, files.report, freeMemory - kBandBlockBytes, &residual)) {
    if (hooks.residualFailure) hooks.residualFailure();
    CloseReport(files.report);
    return leave(stopped(hooks.messageStopCode,
                         std::string(text::kResidualTooLarge) + std::string(text::kCheckStructure),
                         &residual));
  }
  PutPrescribedValues(model);
  WriteDisplacements(model, files.report);
  ReportElementForces(model, files.work, files.report, &run.forces);
  band = BandMatrix();
  CloseReport(files.report);
  const ResultsSummary summary = SummariseResults(model, run);
  WriteResults(model, &run, &summary, &residual, RunEnd{true, exit_code::kNormal, {}}, outputs);
  WriteDrawings(model, run, summary, residual, outputs);

  if (hooks.afterReport) {
    const int code = hooks.afterReport(model, files.work);
    if (code != kContinueRun) return leave(code);
  }
  CloseAndDeleteWorkFiles(files.work);
  return leave(exit_code::kNormal);
}

}  // namespace

int RunAnalysis(AnalysisModel& model, const std::string& argument, const RunHooks& hooks,
                const ResultsOutputs& outputs) {
  RunFiles files;
  model.dataName = argument;
  if (!OpenDataFile(model, files.data, hooks.openFailed)) return hooks.messageStopCode;
  try {
    return RunOpened(model, files, hooks, outputs);
  } catch (const RunTimeError& error) {
    // Every stop names the data file it happened with.
    const RunTimeError stop = error.file.empty()
                                  ? RunTimeError(error.code, error.text, files.data.name, 0, error.element)
                                  : error;
    try {
      WriteResults(model, nullptr, nullptr, nullptr, RunEnd{false, stop.code, stop.what()}, outputs);
    } catch (const RunTimeError&) {
      // The stop that is being reported matters more than its record.
    }
    throw stop;
  } catch (const std::exception& e) {
    // Deleted while the run still holds their lock: a second run may be waiting for them.
    if (hooks.isWindowClosed && hooks.isWindowClosed(e)) {
      try {
        CloseAndDeleteWorkFiles(files.work);
      } catch (const RunTimeError&) {
        // The window is closed all the same.
      }
    }
    throw;
  }
}

}  // namespace tav
