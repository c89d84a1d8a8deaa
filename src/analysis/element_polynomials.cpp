// Element polynomials.
#include "analysis/element_polynomials.h"

#include "common/dof_numbers.h"

namespace tav {

ElementAxis AxisOf(const AnalysisModel& model, int e) {
  const int ni = model.elemNi[e], nj = model.elemNj[e];
  const double length = model.elemLength[e].ToDouble();
  if (length == 0) return {};
  return {(model.nodeX[nj].ToDouble() - model.nodeX[ni].ToDouble()) / length,
          (model.nodeY[nj].ToDouble() - model.nodeY[ni].ToDouble()) / length};
}

ElementPolynomials BuildElementPolynomials(const AnalysisModel& model, int e, const Vector6& f) {
  ElementPolynomials p;
  const long double length = model.elemLength[e];
  p.length = length;
  if (length == 0) return p;
  const long double ej = model.modulus * model.elemInertia[e];
  const long double ea = model.modulus * model.elemArea[e];
  const int ni = model.elemNi[e], nj = model.elemNj[e];
  const long double mi = kReportSigns[1] * f[1], qi = kReportSigns[3] * f[3],
                    qj = kReportSigns[4] * f[4], nI = kReportSigns[5] * f[5],
                    nJ = kReportSigns[6] * f[6];
  const long double q = (qj - qi) / length, qx = (nJ - nI) / length;
  p.m = {mi, qi, q / 2};
  p.q = {qi, q};
  p.n = {nI, qx};

  const long double c = (model.nodeX[nj] - model.nodeX[ni]) / length;
  const long double s = (model.nodeY[nj] - model.nodeY[ni]) / length;
  const auto& u = model.nodalVector;
  const long double ui = u[DofNumber(ni, kAlongX)], wi = u[DofNumber(ni, kAlongY)];
  const long double uj = u[DofNumber(nj, kAlongX)], wj = u[DofNumber(nj, kAlongY)];
  if (ej == 0 || ea == 0) {
    p.straight = true;
    p.v[0] = wi * c - ui * s;
    p.v[1] = (wj * c - uj * s - p.v[0]) / length;
    p.axial[0] = ui * c + wi * s;
    p.axial[1] = (uj * c + wj * s - p.axial[0]) / length;
    return p;
  }
  p.v[0] = ej * (wi * c - ui * s);
  p.v[2] = mi / 2;
  p.v[3] = qi / 6;
  p.v[4] = q / 24;
  p.v[1] = (ej * (wj * c - uj * s) -
            (p.v[0] + p.v[2] * length * length + p.v[3] * length * length * length +
             p.v[4] * length * length * length * length)) /
           length;
  p.vDivisor = ej;
  p.axial = {ea * (ui * c + wi * s), nI, qx / 2};
  p.axialDivisor = ea;
  return p;
}

}  // namespace tav
