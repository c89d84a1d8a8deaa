#!/usr/bin/env python3
"""Writes the example models (<name>.dat, as the shell writes a data file) and the reports
expected of them (<name>.res).

The expected figures are derived independently of TAV.ovl: the direct stiffness method in
exact rational arithmetic (Gaussian elimination without pivoting in degree-of-freedom order,
as the load statistics of the residual check need), and every model asserts its textbook
results (cantilever P*L, P*L^3/(3EI); fixed-end moments q*L^2/12; continuous beam 0.1*q*L^2;
truss forces by the method of joints; portal frame by Kleinlogel's formulas).

Run it from anywhere: python3 examples/derive_expected.py
"""
from fractions import Fraction as F
import decimal
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


class Model:
    def __init__(self, name, comment, modulus, nodes, supports, stiffness, elements, loads):
        self.name = name            # file stem, e.g. "CANTILEV"
        self.comment = comment
        self.modulus = modulus      # text
        self.nodes = nodes          # [(x, y, px, py, m)] texts
        self.supports = supports    # [(node, x, y, rot)] texts or None for "?"
        self.stiffness = stiffness  # [(A, J, E)] texts, stiffness type i+1
        self.elements = elements    # [(ni, nj, type, stiffness type)]
        self.loads = loads          # [(e, qy, qx)] texts


# ---------------------------------------------------------------- the data file (shell format)
def data_file(m):
    lines = []
    lines.append("%-.4s %-.4s %-.4s " % (str(len(m.supports)), str(len(m.stiffness)), str(len(m.loads))))
    lines.append(m.comment)
    lines.append("%-.4s" % str(len(m.elements)))
    lines.append("%-.4s" % str(len(m.nodes)))
    lines.append("%-.9s" % m.modulus)
    prescribed = prescribed_list(m)
    lines.append("%-4d" % len(prescribed))
    for dof, text in prescribed:
        lines.append("%d %s" % (dof, text))
    for node in m.nodes:
        lines.append("".join("%-.9s " % v for v in node))
    for ni, nj, t, s in m.elements:
        lines.append("".join("%s " % v for v in (ni, nj, t, s)))
    for ni, nj, t, s in m.elements:
        a, j, e = m.stiffness[s - 1]
        lines.append("%s " % t + "%s %s %s" % (a, j, e))
    for e, qy, qx in m.loads:
        t = m.elements[e - 1][2]
        lines.append("%s %s " % (e, t) + "%s " % qy + "%s " % qx)
    if m.loads:
        lines.append("0 0 0 0")
    return "".join(l + "\r\n" for l in lines)


def prescribed_list(m):
    out = []
    for node, *cells in m.supports:
        for c, text in enumerate(cells, start=1):
            if text is not None:
                out.append((3 * (node - 1) + c, text))
    return out


# ---------------------------------------------------------------- exact stiffness method
def local_stiffness(t, ei, ea, L):
    k = [[F(0)] * 7 for _ in range(7)]
    r = 1 / L
    if t == 1:
        k[1][1] = 4 * ei * r; k[1][2] = 2 * ei * r; k[1][3] = 6 * ei * r * r; k[1][4] = -6 * ei * r * r
        k[2][2] = 4 * ei * r; k[2][3] = 6 * ei * r * r; k[2][4] = -6 * ei * r * r
        k[3][3] = 12 * ei * r ** 3; k[3][4] = -12 * ei * r ** 3; k[4][4] = 12 * ei * r ** 3
    elif t == 2:
        k[1][1] = 3 * ei * r; k[1][3] = 3 * ei * r * r; k[1][4] = -3 * ei * r * r
        k[3][3] = 3 * ei * r ** 3; k[3][4] = -3 * ei * r ** 3; k[4][4] = 3 * ei * r ** 3
    k[5][5] = ea * r; k[5][6] = -ea * r; k[6][6] = ea * r
    for i in range(1, 7):
        for j in range(i + 1, 7):
            k[j][i] = k[i][j]
    return k


def transformation(c, s):
    t = [[F(0)] * 7 for _ in range(7)]
    t[1][1] = t[2][2] = F(1)
    t[3][3] = c; t[3][5] = -s; t[4][4] = c; t[4][6] = -s
    t[5][3] = s; t[5][5] = c; t[6][4] = s; t[6][6] = c
    return t


def matmul(a, b):
    return [[F(0)] * 7] + [[F(0)] + [sum(a[i][k] * b[k][j] for k in range(1, 7)) for j in range(1, 7)]
                          for i in range(1, 7)]


def transpose(a):
    return [[a[j][i] for j in range(7)] for i in range(7)]


def exact_length(dx, dy):
    sq = dx * dx + dy * dy
    root = math.isqrt(sq.numerator // math.gcd(sq.numerator, 1)) if sq.denominator == 1 else None
    for n in range(0, 10000):
        cand = F(n, 1)
        if cand * cand == sq:
            return cand
    for d in (2, 4, 5, 8, 10):
        for n in range(0, 100000):
            cand = F(n, d)
            if cand * cand == sq:
                return cand
    raise ValueError("the examples keep lengths rational")


def element_positions(ni, nj):
    # global dof -> ElementOrder position
    return {3 * ni - 2: 5, 3 * ni - 1: 3, 3 * ni: 1, 3 * nj - 2: 6, 3 * nj - 1: 4, 3 * nj: 2}


def solve(m):
    nn, ne = len(m.nodes), len(m.elements)
    n = 3 * nn
    E = F(m.modulus)
    X = [None] + [F(v[0]) for v in m.nodes]
    Y = [None] + [F(v[1]) for v in m.nodes]
    P = [F(0)] * (n + 1)
    for i, v in enumerate(m.nodes, start=1):
        P[3 * i - 2], P[3 * i - 1], P[3 * i] = F(v[2]), F(v[3]), F(v[4])
    K = [[F(0)] * (n + 1) for _ in range(n + 1)]
    force_matrices, lengths, transforms = [], [], []
    for ni, nj, t, s in m.elements:
        a, j, _ = m.stiffness[s - 1]
        dx, dy = X[nj] - X[ni], Y[nj] - Y[ni]
        L = exact_length(dx, dy)
        T = transformation(dx / L, dy / L)
        k = local_stiffness(t, E * F(j), E * F(a), L)
        B = matmul(k, T)
        G = matmul(transpose(T), B)
        pos = element_positions(ni, nj)
        for r, a_ in pos.items():
            for c, b_ in pos.items():
                K[r][c] += G[a_][b_]
        force_matrices.append(B); lengths.append(L); transforms.append(T)
    # equivalent loads, summed per element
    terms = {}
    for e, qy, qx in m.loads:
        t = m.elements[e - 1][2]
        L = lengths[e - 1]
        qy, qx = F(qy), F(qx)
        f = terms.setdefault(e, [F(0)] * 7)
        if t == 1:
            f[1] += qy * L * L / 12; f[2] -= qy * L * L / 12; f[3] += qy * L / 2; f[4] += qy * L / 2
        elif t == 2:
            f[1] += qy * L * L / 8; f[3] += 5 * qy * L / 8; f[4] += 3 * qy * L / 8
        elif t == 3:
            f[3] += qy * L / 2; f[4] += qy * L / 2
        f[5] += qx * L / 2; f[6] += qx * L / 2
    for e, f in terms.items():
        ni, nj = m.elements[e - 1][:2]
        Tt = transpose(transforms[e - 1])
        g = [F(0)] + [sum(Tt[a][b] * f[b] for b in range(1, 7)) for a in range(1, 7)]
        for dof, p in element_positions(ni, nj).items():
            P[dof] += g[p]
    # prescribed displacements: row and column cleared, diagonal kept
    prescribed = [(dof, F(text)) for dof, text in prescribed_list(m)]
    for k_, d in prescribed:
        for r in range(1, n + 1):
            if r != k_:
                P[r] -= K[r][k_] * d
                K[r][k_] = K[k_][r] = F(0)
        P[k_] = K[k_][k_] * d
    # elimination without pivoting, in dof order; load statistics on the reduced right side
    A = [row[:] for row in K]
    b = P[:]
    total, count = F(0), 0
    for i in range(1, n + 1):
        if b[i] != 0:
            count += 1
            total += abs(b[i])
        if A[i][i] == 0:
            continue
        for r in range(i + 1, n + 1):
            if A[i][r] != 0:
                f = A[i][r] / A[i][i]
                for c in range(r, n + 1):
                    A[r][c] -= f * A[i][c]
                b[r] -= f * b[i]
                A[i][r] = f
        b[i] = b[i] / A[i][i]
    for i in range(n - 1, 0, -1):
        if A[i][i] == 0:
            continue
        for r in range(i + 1, n + 1):
            b[i] -= A[i][r] * b[r]
    u = b
    for k_, d in prescribed:
        u[k_] = d
    tolerance = F(0) if count == 0 else F(1, 100) * total / count
    forces = []
    for e, (ni, nj, t, s) in enumerate(m.elements, start=1):
        g = [F(0), u[3 * ni], u[3 * nj], u[3 * ni - 1], u[3 * nj - 1], u[3 * ni - 2], u[3 * nj - 2]]
        B = force_matrices[e - 1]
        f = [F(0)] + [sum(B[r][c] * g[c] for c in range(1, 7)) for r in range(1, 7)]
        if e in terms:
            f = [f[k] - terms[e][k] for k in range(7)]
        sign = [0, -1, 1, 1, -1, -1, 1]
        forces.append([sign[k] * f[k] for k in range(1, 7)])
    return u, forces, tolerance


# ---------------------------------------------------------------- report layout
def fixed(v, w, d):
    q = decimal.Decimal(v.numerator) / decimal.Decimal(v.denominator)
    text = format(q.quantize(decimal.Decimal(1).scaleb(-d), rounding=decimal.ROUND_HALF_UP), "f")
    if text.startswith("-") and decimal.Decimal(text) == 0:
        text = text[1:]
    return text.rjust(w)


def short_scientific(v):
    if v == 0:
        return " 0.0E+0000"
    q = decimal.Decimal(v.numerator) / decimal.Decimal(v.denominator)
    e = q.adjusted()
    mant = (q.scaleb(-e)).quantize(decimal.Decimal("0.1"), rounding=decimal.ROUND_HALF_UP)
    if mant >= 10:
        mant, e = mant / 10, e + 1
    return " %sE%s%04d" % (mant, "-" if e < 0 else "+", abs(e))


def report(m, u, forces, tolerance):
    nn, ne = len(m.nodes), len(m.elements)
    out = []
    L = out.append
    dataname = "DATA\\" + m.name
    L("  ЗАДАЧА : " + dataname.rjust(10) + "  Исходные данные : ")
    L(""); L(m.comment); L("")
    L(" Элементов: " + str(ne).rjust(4) + "  узлов: " + str(nn).rjust(4) + "  мод.Юнга " + fixed(F(m.modulus), 10, 2))
    L(""); L(" Заданные перемещения : "); L(""); L("     N перемещ.      Величина перемещ.")
    for dof, text in prescribed_list(m):
        L("      " + str(dof).rjust(4) + fixed(F(text), 27, 5))
    L(""); L("  Характеристики узлов: "); L("")
    L("Узел       Х           Y           Px         Py         Mz  "); L("")
    for i, node in enumerate(m.nodes, start=1):
        L(str(i).rjust(3) + "".join(fixed(F(v), 12, 5) for v in node))
    L(""); L(" Характеристики элементов "); L("")
    L("N элем  Ni    Nj   тип             площ.                М.инерц."); L("")
    for e, (ni, nj, t, s) in enumerate(m.elements, start=1):
        a, j, _ = m.stiffness[s - 1]
        L(str(e).rjust(5) + str(ni).rjust(5) + str(nj).rjust(5) + str(t).rjust(5) + fixed(F(a), 22, 10) + fixed(F(j), 22, 10))
    L(""); L("  Распределенная нагрузка : "); L(""); L("N элем. тип    qy(поп)    qx(прод)"); L("")
    for e, qy, qx in m.loads + [(0, "0", "0")]:
        t = m.elements[e - 1][2] if e else 0
        L(str(e).rjust(5) + str(t).rjust(5) + fixed(F(qy), 12, 5) + fixed(F(qx), 12, 5))
    # residuals: the exact solution leaves none
    L("")
    L("============== Погрешность решения уравнения (по узловым силам) ===========")
    L("dopustim pogreshnost = " + short_scientific(tolerance))
    n = 3 * nn
    row = ""
    for i in range(1, n + 1):
        row += fixed(F(0), 10, 6)
        if i % 8 == 0:
            L(row); row = ""
    L(row)
    L("=" * 74); L("")
    L(""); L("")
    L("----------  Р Е З У Л Ь Т А Т Ы :  ------------"); L("")
    L("  Узловые перемещения  (горизонтальн. вертикальн. поворот)"); L("")
    for i in range(1, nn + 1):
        L(str(i).rjust(5) + fixed(u[3 * i - 2], 18, 9) + fixed(u[3 * i - 1], 18, 9) + fixed(u[3 * i], 18, 9))
    L("")
    L("-" * 51); L("")
    L("  ВНУТРЕННИЕ СИЛОВЫЕ ФАКТОРЫ В ЭЛЕМЕНТАХ :".rjust(50)); L("")
    L("Узлы".rjust(8) + "Mi".rjust(8) + "".join(h.rjust(10) for h in ("Mj", "Qi", "Qj", "Ni", "Nj"))); L("")
    for (ni, nj, t, s), f in zip(m.elements, forces):
        L(str(ni).rjust(4) + str(nj).rjust(4) + "".join(fixed(v, 10, 4) for v in f))
    L(""); L("-" * 41)
    return "".join(l + "\r\n" for l in out)


def close(a, b, rel=1e-9):
    return abs(float(a) - float(b)) <= rel * max(1.0, abs(float(b)))


# ---------------------------------------------------------------- the examples and their textbook checks
def cantilever():
    # L = 2, P = 10 down at the tip, EI = 1000.
    m = Model("CANTILEV", "Консоль: сила P = 10 на конце, L = 2", "1000",
              [("0", "0", "0", "0", "0"), ("2", "0", "0", "-10", "0")],
              [(1, "0", "0", "0")], [("1", "1", "1000")], [(1, 2, 1, 1)], [])
    u, f, tol = solve(m)
    P, L, EI = 10, 2, 1000
    assert close(u[5], F(-P * L ** 3, 3 * EI))          # tip deflection P L^3 / 3EI
    assert close(u[6], F(-P * L ** 2, 2 * EI))          # tip rotation P L^2 / 2EI (clockwise)
    assert f[0] == [-P * L, 0, P, P, 0, 0]              # Mi = -P L, Qi = Qj = P
    return m, u, f, tol


def fixed_beam():
    # Both ends fixed, L = 6 in two elements, q = 10 down, EI = 1000.
    m = Model("FIXBEAM", "Балка с заделками по концам, q = 10, L = 6", "1000",
              [("0", "0", "0", "0", "0"), ("3", "0", "0", "0", "0"), ("6", "0", "0", "0", "0")],
              [(1, "0", "0", "0"), (3, "0", "0", "0")], [("1", "1", "1000")],
              [(1, 2, 1, 1), (2, 3, 1, 1)], [(1, "-10", "0"), (2, "-10", "0")])
    u, f, tol = solve(m)
    q, L, EI = 10, 6, 1000
    assert close(u[5], F(-q * L ** 4, 384 * EI))        # midspan 5qL^4/384EI less the end moments: qL^4/384EI
    assert f[0][0] == F(-q * L * L, 12)                 # end moment q L^2 / 12, hogging
    assert f[1][1] == F(-q * L * L, 12)
    assert f[0][1] == F(q * L * L, 24)                  # midspan q L^2 / 24, sagging
    assert f[0][2] == F(q * L, 2) and f[1][3] == F(-q * L, 2)
    return m, u, f, tol


def continuous_beam():
    # Three equal spans L = 4 on four supports, q = 10 down on all, EI = 1000.
    m = Model("CONTBEAM", "Неразрезная балка: три пролета по 4, q = 10", "1000",
              [("0", "0", "0", "0", "0"), ("4", "0", "0", "0", "0"),
               ("8", "0", "0", "0", "0"), ("12", "0", "0", "0", "0")],
              [(1, "0", "0", None), (2, None, "0", None), (3, None, "0", None), (4, None, "0", None)],
              [("1", "1", "1000")],
              [(1, 2, 1, 1), (2, 3, 1, 1), (3, 4, 1, 1)],
              [(1, "-10", "0"), (2, "-10", "0"), (3, "-10", "0")])
    u, f, tol = solve(m)
    q, L, EI = 10, 4, 1000
    M = F(-q * L * L, 10)                                 # support moments -0.1 q L^2
    assert f[0][1] == M and f[1][0] == M and f[1][1] == M and f[2][0] == M
    assert f[0][2] == F(4 * q * L, 10)                    # end reaction 0.4 q L
    assert f[1][2] - f[0][3] == F(11 * q * L, 10)         # inner reaction 1.1 q L
    # end rotation: simple span q L^3/24EI less the support moment's M L/6EI
    assert u[3] == -(F(q * L ** 3, 24 * EI) + M * L / (6 * EI))
    return m, u, f, tol


def truss():
    # A 3-4-5 triangle, span 8, height 3, P = 10 down at the apex, EA = 1000.
    m = Model("TRUSS", "Треугольная ферма 8 x 3, P = 10 в вершине", "1000",
              [("0", "0", "0", "0", "0"), ("8", "0", "0", "0", "0"), ("4", "3", "0", "-10", "0")],
              [(1, "0", "0", None), (2, None, "0", None)], [("1", "0", "1000")],
              [(1, 3, 3, 1), (3, 2, 3, 1), (1, 2, 3, 1)], [])
    u, f, tol = solve(m)
    # method of joints at the apex: 2 N (3/5) = -10; at a support: chord = -N (4/5)
    diagonal, chord = F(-50, 6), F(20, 3)
    assert f[0][4:] == [diagonal, diagonal] and f[1][4:] == [diagonal, diagonal]
    assert f[2][4:] == [chord, chord]
    # virtual work: apex deflection sum N n L / EA; chord elongation moves node 2
    assert u[8] == -(2 * diagonal * (diagonal / 10) * 5 + chord * (chord / 10) * 8) / 1000
    assert u[4] == chord * 8 / 1000 and u[7] == u[4] / 2
    return m, u, f, tol


def portal_frame():
    # Fixed-base portal, columns h = 4, beam l = 6, H = 10 at the top left, steel-like section.
    m = Model("PORTAL", "Рама П-образная: стойки 4, ригель 6, H = 10", "210000000",
              [("0", "0", "0", "0", "0"), ("0", "4", "10", "0", "0"),
               ("6", "4", "0", "0", "0"), ("6", "0", "0", "0", "0")],
              [(1, "0", "0", "0"), (4, "0", "0", "0")], [("0.01", "0.0001", "210000000")],
              [(1, 2, 1, 1), (2, 3, 1, 1), (4, 3, 1, 1)], [])
    u, f, tol = solve(m)
    # Kleinlogel (axial strain neglected), k = (J/l)/(J/h) = 2/3: base H h/2 (3k+1)/(6k+1) = 12,
    # corner H h/2 3k/(6k+1) = 8; the bars' axial strain changes them by well under 1 %.
    assert abs(float(f[0][0]) - (-12)) < 0.05 and abs(float(f[0][1]) - 8) < 0.05
    assert abs(float(f[2][0]) - (-12)) < 0.05 and abs(float(f[2][1]) - 8) < 0.05
    assert f[0][2] + f[2][2] == 10                        # the column shears carry H
    return m, u, f, tol


def main():
    for derive in (cantilever, fixed_beam, continuous_beam, truss, portal_frame):
        m, u, f, tol = derive()
        with open(os.path.join(HERE, m.name + ".dat"), "wb") as out:
            out.write(data_file(m).encode("cp866"))
        with open(os.path.join(HERE, m.name + ".res"), "wb") as out:
            out.write(report(m, u, f, tol).encode("cp866"))
        print(m.name, "tolerance", short_scientific(tol))


if __name__ == "__main__":
    main()
