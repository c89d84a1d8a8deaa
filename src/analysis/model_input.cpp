// Model input and the input echo of the report.
#include "analysis/model_input.h"

#include <cstdio>

#include "analysis/report_file.h"
#include "analysis/report_format.h"
#include "analysis/report_texts.h"
#include "analysis/run_time_error.h"
#include "common/dof_numbers.h"

namespace tav {

std::string StripDatExtension(const std::string& name) {
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".dat") == 0)
    return name.substr(0, name.size() - 4);
  return name;
}

std::string OpenFailureMessage(const OpenFailure& failure, const std::string& dataName) {
  std::string message = std::string(text::kOpenError) + std::to_string(failure.code) +
                        std::string(text::kOpenErrorFile) + dataName + ".dat";
  if (!failure.systemText.empty()) message += " (" + failure.systemText + ")";
  return message;
}

bool OpenDataFile(AnalysisModel& model, DataReader& reader,
                  bool (*retry)(const std::string& message, std::string& dataName)) {
  for (;;) {
    model.dataName = StripDatExtension(model.dataName);
    OpenFailure failure;
    if (OpenDataReader(reader, model.dataName + ".dat", failure)) return true;
    if (!retry || !retry(OpenFailureMessage(failure, model.dataName), model.dataName)) return false;
  }
}

// A value for a message, in as many digits as a Real48 holds.
static std::string ValueText(Real48 value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.11g", value.ToDouble());
  return text;
}

// A run-time error 201 about the current line.
[[noreturn]] static void RangeError(const DataReader& reader, int line, const std::string& what) {
  throw RunTimeError(exit_code::kRangeError, what, reader.name, line);
}

void ReadHead(AnalysisModel& model, DataReader& reader, ReportFile& report) {
  ReadTextLine(reader);
  model.taskComment = ReadTextLine(reader);
  reader.missingSection = text::kGeneralSection;
  model.ne = ReadInteger(reader, text::kElementCount);
  EndLine(reader);
  model.nn = ReadInteger(reader, text::kNodeCount);
  EndLine(reader);
  model.modulus = ReadReal(reader, text::kModulusValue);
  EndLine(reader);
  model.prescribedCount = ReadInteger(reader, text::kPrescribedCount);
  EndLine(reader);
  reader.missingSection = text::kPrescribedSection;
  for (int s = 1; s <= model.prescribedCount; ++s) {
    if (s > kMaxPrescribed)
      RangeError(reader, reader.line,
                 std::string(text::kTooManyPrescribed) + std::to_string(model.prescribedCount) +
                     std::string(text::kTooManyPrescribedEnd));
    model.prescribedDof[s] = ReadInteger(reader, {text::kPrescribedDof, text::kOfPrescribed, s});
    model.prescribedValue[s] =
        ReadReal(reader, {text::kPrescribedValue, text::kOfPrescribed, s});
    EndLine(reader);
  }

  CreateReport(report, model.dataName + ".res", reader.identity);
  std::string& line = report.pending;  // each line built in place at its end
  line += text::kTask;
  AppendRight(line, model.dataName, 10);
  line += text::kInputData;
  EndLine(report);
  EndLine(report);
  PutLine(report, model.taskComment);
  EndLine(report);
  line += text::kElements;
  AppendInt(line, model.ne, 4);
  line += text::kNodes;
  AppendInt(line, model.nn, 4);
  line += text::kModulus;
  AppendFixed(line, model.modulus.ToDouble(), 10, 2);
  EndLine(report);
  EndLine(report);
  PutLine(report, text::kPrescribedTitle);
  EndLine(report);
  PutLine(report, text::kPrescribedHead);
  for (int s = 1; s <= model.prescribedCount; ++s) {
    line.append(6, ' ');
    AppendInt(line, model.prescribedDof[s], 4);
    AppendFixed(line, model.prescribedValue[s].ToDouble(), 27, 5);
    EndLine(report);
  }
}

void ReadNodes(AnalysisModel& model, DataReader& reader, ReportFile& report) {
  // Never cleared beyond the array: a model above 500 nodes stops at node 501.
  const int equations = 3 * model.nn;
  model.equationCount = static_cast<std::int16_t>(equations < 0 ? 0 : equations > 32767 ? 32767 : equations);
  for (int k = 1; k <= model.equationCount && k <= kMaxDof; ++k) model.nodalVector[k] = Real48();
  EndLine(report);
  PutLine(report, text::kNodesTitle);
  EndLine(report);
  PutLine(report, text::kNodesHead);
  EndLine(report);
  reader.missingSection = text::kNodeSection;
  for (int n = 1; n <= model.nn; ++n) {
    if (n > kMaxNodes)
      RangeError(reader, reader.line,
                 std::string(text::kTooManyNodes) +
                     std::to_string(model.nn) + ")");
    model.nodeX[n] = ReadReal(reader, {"X", text::kOfNode, n});
    model.nodeY[n] = ReadReal(reader, {"Y", text::kOfNode, n});
    Real48& forceX = model.nodalVector[DofNumber(n, kAlongX)];
    Real48& forceY = model.nodalVector[DofNumber(n, kAlongY)];
    Real48& moment = model.nodalVector[DofNumber(n, kRotation)];
    forceX = ReadReal(reader, {text::kForceX, text::kOfNode, n});
    forceY = ReadReal(reader, {text::kForceY, text::kOfNode, n});
    moment = ReadReal(reader, {text::kMoment, text::kOfNode, n});
    EndLine(reader);
    std::string& echo = report.pending;  // built in place at its end
    AppendInt(echo, n, 3);
    for (const Real48 value : {model.nodeX[n], model.nodeY[n], forceX, forceY, moment})
      AppendFixed(echo, value.ToDouble(), 12, 5);
    EndLine(report);
  }
}

void ReadElementEnds(AnalysisModel& model, DataReader& reader) {
  reader.missingSection = text::kElementSection;
  for (int e = 1; e <= model.ne; ++e) {
    if (e > kMaxElements)
      RangeError(reader, reader.line,
                 std::string(text::kTooManyElements) +
                     std::to_string(model.ne) + ")");
    const int line = reader.line;
    model.elemNi[e] = ReadInteger(reader, {text::kStartNode, text::kOfElement, e});
    model.elemNj[e] = ReadInteger(reader, {text::kEndNode, text::kOfElement, e});
    EndLine(reader);
    for (int node : {model.elemNi[e], model.elemNj[e]})
      if (node < 1 || node > kMaxNodes)
        RangeError(reader, line,
                   std::string(text::kElement) + std::to_string(e) +
                       std::string(text::kElementNode) + std::to_string(node) +
                       std::string(text::kNodeRange));
  }
}

void WriteElementHeader(ReportFile& report) {
  EndLine(report);
  PutLine(report, text::kElementsTitle);
  EndLine(report);
  PutLine(report, text::kElementsHead);
  EndLine(report);
}

void ReadElementLine(AnalysisModel& model, DataReader& reader, ReportFile& report, int e) {
  reader.missingSection = text::kStiffnessSection;
  const int line = reader.line;
  const int t = ReadInteger(reader, {text::kType, text::kOfElement, e});
  const Real48 area = ReadReal(reader, {text::kArea, text::kOfElement, e});
  const Real48 inertia = ReadReal(reader, {text::kInertia, text::kOfElement, e});
  EndLine(reader);
  model.elemInertia[e] = inertia;
  model.elemArea[e] = area;
  if (t < 0 || t > 255)
    RangeError(reader, line,
               std::string(text::kElement) + std::to_string(e) + std::string(text::kElementType) +
                   std::to_string(t) + std::string(text::kTypeRange));
  // A negative stiffness would flip the signs of the results; type 5 gives its stiffnesses
  // as they are.
  if (t >= 1 && t <= 4) {
    const struct {
      std::string_view name;
      Real48 value;
    } kSection[] = {{text::kArea, area},
                    {text::kInertia, inertia},
                    {text::kModulusValue, model.modulus}};
    for (const auto& [name, value] : kSection)
      if (value < Real48())
        RangeError(reader, line,
                   std::string(text::kElement) + std::to_string(e) + ": " + std::string(name) +
                       " " + ValueText(value) + std::string(text::kBelowZero));
  }
  model.elemType[e] = static_cast<ElementType>(t);
  std::string& echo = report.pending;  // built in place at its end
  AppendInt(echo, e, 5);
  for (const int number : {int{model.elemNi[e]}, int{model.elemNj[e]}, t})
    AppendInt(echo, number, 5);
  AppendFixed(echo, area.ToDouble(), 22, 10);
  AppendFixed(echo, inertia.ToDouble(), 22, 10);
  EndLine(report);
}

Type5Line ReadType5Line(DataReader& reader, int e) {
  // A type 5 line that the file ends in reads its missing numbers as 0.
  reader.missingSection = {};
  static constexpr std::string_view kNames[] = {"", "a1", "a2", "a3", "a4", "a5"};
  Type5Line line;
  line.subType = ReadInteger(reader, {text::kStiffnessSubType, text::kOfElement, e});
  for (int k = 1; k <= 5; ++k)
    line.a[static_cast<std::size_t>(k)] = ReadReal(reader, {kNames[k], text::kOfElement, e});
  EndLine(reader);
  return line;
}

void WriteLoadHeader(ReportFile& report) {
  EndLine(report);
  PutLine(report, text::kLoadsTitle);
  EndLine(report);
  PutLine(report, text::kLoadsHead);
  EndLine(report);
}

LoadLine ReadLoadLine(DataReader& reader, ReportFile& report) {
  // A file that ends where the closing line should stand ends the load list.
  reader.missingSection = {};
  LoadLine load;
  load.line = reader.line;
  load.e = ReadInteger(reader, text::kLoadedElement);
  load.t = ReadInteger(reader, {text::kType, text::kOfLoad, load.e});
  load.qy = ReadReal(reader, {"qy", text::kOfLoad, load.e});
  load.qx = ReadReal(reader, {"qx", text::kOfLoad, load.e});
  EndLine(reader);
  std::string& echo = report.pending;  // built in place at its end
  AppendInt(echo, load.e, 5);
  AppendInt(echo, load.t, 5);
  AppendFixed(echo, load.qy.ToDouble(), 12, 5);
  AppendFixed(echo, load.qx.ToDouble(), 12, 5);
  EndLine(report);
  return load;
}

}  // namespace tav
