#!/usr/bin/env python3
"""Writes the reference table of approximate CAS entries (tests/cas/cas_decimal_table.txt).

Each entry is evaluated with its decimals taken exactly, at 50 digits (mpmath), and its values are
rounded correctly to 12 significant digits. Where the calculator's own 12-digit arithmetic gives
another value (each operation rounded to 12 digits), that value is written as a second reference.

A line of the table: the CAS entry, a tab, the reference values separated by blanks, and, when
the calculator's arithmetic differs, a tab and its values. Entries whose values form a set (the
solutions of an equation, the eigenvalues of a matrix) start with "set:" and are compared sorted.

Run once: python3 tools/gen_cas_decimal_table.py > tests/cas/cas_decimal_table.txt
"""
import mpmath as mp

mp.mp.dps = 50
D = mp.mpf  # a decimal literal taken exactly (to 50 digits)


def r12(x):
    """x correctly rounded to 12 significant digits, as text ("1.41421356237e0")."""
    x = mp.mpf(x)
    if x == 0:
        return "0"
    s = mp.nstr(x, 12, min_fixed=1, max_fixed=0, strip_zeros=False)
    mant, _, exp = s.partition("e")
    return f"{mant}e{int(exp) if exp else 0}"


class H:
    """A number of the calculator's arithmetic: every operation rounded to 12 digits."""

    def __init__(self, v):
        self.v = mp.mpf(mp.nstr(mp.mpf(v), 12)) if v != 0 else mp.mpf(0)

    def __add__(self, o):
        return H(self.v + H.of(o).v)

    __radd__ = __add__

    def __sub__(self, o):
        return H(self.v - H.of(o).v)

    def __rsub__(self, o):
        return H(H.of(o).v - self.v)

    def __mul__(self, o):
        return H(self.v * H.of(o).v)

    __rmul__ = __mul__

    def __truediv__(self, o):
        return H(self.v / H.of(o).v)

    def __rtruediv__(self, o):
        return H(H.of(o).v / self.v)

    @staticmethod
    def of(o):
        return o if isinstance(o, H) else H(o)


def hf(f):
    return lambda x: H(f(H.of(x).v))


# (CAS entry, exact value(s), values under the calculator's arithmetic or None)
entries = []


def add(entry, exact, home=None, kind=""):
    entries.append((entry, exact, home, kind))


functions = [
    ("sin", mp.sin, ["0.5", "1.2", "2.5", "0.001", "3.14159265359", "10.5", "-0.75"]),
    ("cos", mp.cos, ["0.5", "1.2", "2.5", "0.001", "1.57079632679", "10.5", "-0.75"]),
    ("tan", mp.tan, ["0.5", "1.2", "2.5", "0.001", "1.5", "-0.75"]),
    ("asin", mp.asin, ["0.5", "0.1", "0.99", "-0.3", "0.001"]),
    ("acos", mp.acos, ["0.5", "0.1", "0.99", "-0.3", "0.001"]),
    ("atan", mp.atan, ["0.5", "1.2", "25.5", "-0.3", "0.001", "1000.5"]),
    ("exp", mp.exp, ["0.5", "1.2", "-2.5", "10.1", "0.001", "100.5", "-50.5"]),
    ("ln", mp.ln, ["0.5", "1.2", "2.5", "10.1", "0.001", "1000.5", "1.0001"]),
    ("log10", mp.log10, ["0.5", "1.2", "2.5", "10.1", "0.001", "1000.5"]),
    ("sqrt", mp.sqrt, ["0.5", "1.2", "2.5", "10.1", "0.001", "1000.5", "2.0"]),
    ("sinh", mp.sinh, ["0.5", "1.2", "-2.5", "0.001", "10.1"]),
    ("cosh", mp.cosh, ["0.5", "1.2", "-2.5", "0.001", "10.1"]),
    ("tanh", mp.tanh, ["0.5", "1.2", "-2.5", "0.001", "3.1"]),
    ("asinh", mp.asinh, ["0.5", "1.2", "-2.5", "0.001", "10.1"]),
    ("acosh", mp.acosh, ["1.5", "1.2", "2.5", "10.1", "1.001"]),
    ("atanh", mp.atanh, ["0.5", "0.2", "-0.75", "0.001", "0.99"]),
]
for name, f, args in functions:
    for a in args:
        add(f"{name}({a})", [f(D(a))], [hf(f)(D(a))] if name in ("cos",) else None)

# The calculator's own arithmetic where a rounded argument meets a cancellation.
add("cos(3.14159265359)+1", [mp.cos(D("3.14159265359")) + 1], [H(mp.cos(D("3.14159265359"))) + 1])
add("sin(3.14159265359)*1E12", [mp.sin(D("3.14159265359")) * 10**12])
add("1/3.0*3-1", [mp.mpf(0)], [H(1) / 3 * 3 - 1])

sums = [
    ("0.1+0.7", lambda: D("0.1") + D("0.7")),
    ("1.23*4.56", lambda: D("1.23") * D("4.56")),
    ("1/7.0", lambda: 1 / D(7)),
    ("2/3.0", lambda: D(2) / 3),
    ("2.5^10", lambda: D("2.5") ** 10),
    ("1.05^12", lambda: D("1.05") ** 12),
    ("1.1^0.5", lambda: D("1.1") ** D("0.5")),
    ("2.0^0.5", lambda: mp.sqrt(2)),
    ("10.0^-3.5", lambda: mp.mpf(10) ** D("-3.5")),
    ("(1+0.05/12)^(12*30)", lambda: (1 + D("0.05") / 12) ** 360),
    ("sum(0.1,k,1,10)", lambda: mp.mpf(1)),
    ("sum(0.1*k,k,1,20)", lambda: D("0.1") * 210),
    ("sum(1/k^2.0,k,1,10)", lambda: mp.fsum(mp.mpf(1) / k**2 for k in range(1, 11))),
    ("sum(1.5^k,k,0,20)", lambda: mp.fsum(D("1.5") ** k for k in range(21))),
    ("product(1.1,k,1,10)", lambda: D("1.1") ** 10),
    ("product(1+0.1*k,k,1,8)", lambda: mp.fprod(1 + D("0.1") * k for k in range(1, 9))),
    ("1.1*1.1-1.21", lambda: mp.mpf(0)),
    ("0.1+0.2-0.3", lambda: mp.mpf(0)),
    ("4.35*100-435", lambda: mp.mpf(0)),
    ("4.35*100", lambda: D("435")),
    ("123456.789*987.654321", lambda: D("123456.789") * D("987.654321")),
    ("1.000001^1000000", lambda: D("1.000001") ** 1000000),
    ("3.7/1.1", lambda: D("3.7") / D("1.1")),
    ("-2.5*-4.1+0.25", lambda: D("2.5") * D("4.1") + D("0.25")),
    ("1E-5+1", lambda: 1 + D("1e-5")),
    ("0.3-0.1*3", lambda: mp.mpf(0)),
    ("9.99*9.99*9.99", lambda: D("9.99") ** 3),
    ("1.5E10*2.5E-3", lambda: D("1.5e10") * D("2.5e-3")),
    ("6.02214076E23/1.380649E-23", lambda: D("6.02214076e23") / D("1.380649e-23")),
    ("1E300*1E100", lambda: mp.mpf(10) ** 400),
    ("1E-200*1E-200", lambda: mp.mpf(10) ** -400),
    ("exp(1000.0)", lambda: mp.exp(1000)),
    ("exp(-1000.0)", lambda: mp.exp(-1000)),
    ("ln(1E400)", lambda: 400 * mp.ln(10)),
    ("sqrt(1E401)", lambda: mp.sqrt(mp.mpf(10) ** 401)),
    ("1E400", lambda: mp.mpf(10) ** 400),
    ("1E-400", lambda: mp.mpf(10) ** -400),
    ("2.5!", lambda: mp.gamma(D("3.5"))),
    ("abs(-2.75)", lambda: D("2.75")),
    ("floor(4.35*100)", lambda: D(435)),
    ("round(2.675,2)", lambda: D("2.68")),
    ("ceil(0.1*30)", lambda: D(3)),
    ("mean([1.1,2.2,3.3,4.4])", lambda: D("2.75")),
    # The engine's stddevp is the sample deviation, its stddev the population's.
    ("stddevp([1.000001,1.000002,1.000003])", lambda: D("1e-6")),
    ("stddev([1.000001,1.000002,1.000003])", lambda: mp.sqrt(mp.mpf(2) / 3) * D("1e-6")),
    ("variance([0.1,0.2,0.3,0.4])", lambda: D("0.0125")),
    ("median([0.5,2.5,1.5,3.5])", lambda: D(2)),
    ("max(0.1+0.2,0.3)", lambda: D("0.3")),
    ("evalf(pi)*2.0", lambda: 2 * mp.pi),
    ("pi*1.5", lambda: mp.pi * D("1.5")),
    ("e^1.5", lambda: mp.exp(D("1.5"))),
    ("2^0.1", lambda: mp.mpf(2) ** D("0.1")),
    ("(-8.0)^(1/3)*0+1.5", lambda: D("1.5")),
    ("1.5*2^10", lambda: D("1.5") * 1024),
    ("atan(1.0)*4", lambda: mp.pi),
    ("sin(0.5)^2+cos(0.5)^2", lambda: mp.mpf(1)),
    ("exp(ln(2.5))", lambda: D("2.5")),
    ("ln(exp(2.5))", lambda: D("2.5")),
    ("sqrt(2.0)*sqrt(2.0)", lambda: mp.mpf(2)),
    ("10^0.5", lambda: mp.sqrt(10)),
    ("0.7^3.3", lambda: D("0.7") ** D("3.3")),
    ("log10(1E250)", lambda: mp.mpf(250)),
    ("1/(1-0.999999)", lambda: 1 / (1 - D("0.999999"))),
    ("(1.5+2.5*i)*(0.5-1.5*i)", "complex"),
]
for entry, f in sums:
    if f == "complex":
        continue
    add(entry, [f()])

solves = [
    ("solve(x^2-2.5=0,x)", [mp.sqrt(D("2.5")), -mp.sqrt(D("2.5"))]),
    ("solve(x^2-3.1*x+2.2=0,x)", [(D("3.1") + s * mp.sqrt(D("3.1") ** 2 - 4 * D("2.2"))) / 2 for s in (1, -1)]),
    ("solve(2.5*x-1.1=0,x)", [D("1.1") / D("2.5")]),
    ("solve(x^2+0.5*x-1.5=0,x)", [(-D("0.5") + s * mp.sqrt(D("0.25") + 6)) / 2 for s in (1, -1)]),
    ("solve(1.2*x^2=4.8,x)", [mp.mpf(2), mp.mpf(-2)]),
    ("solve(exp(x)=2.5,x)", [mp.ln(D("2.5"))]),
    ("solve(0.5*x+0.25=0.75*x,x)", [mp.mpf(1)]),
    ("solve(x^3=2.7,x)", [mp.cbrt(D("2.7"))]),
]
for entry, roots in solves:
    add(entry, roots, kind="set:")

fsolves = [
    ("fsolve(x^3-1.1*x-1=0,x)", lambda: mp.findroot(lambda x: x**3 - D("1.1") * x - 1, 1.3)),
    ("fsolve(cos(x)=x,x=0.5)", lambda: mp.findroot(lambda x: mp.cos(x) - x, 0.7)),
    ("fsolve(exp(x)=3.5,x)", lambda: mp.ln(D("3.5"))),
    ("fsolve(x^2=2.5,x=1)", lambda: mp.sqrt(D("2.5"))),
    ("fsolve(sin(x)=0.3,x=0.2)", lambda: mp.asin(D("0.3"))),
    ("fsolve(x*exp(x)=1.5,x=1)", lambda: mp.lambertw(D("1.5")).real),
    ("fsolve(ln(x)=0.75,x=2)", lambda: mp.exp(D("0.75"))),
    ("fsolve(x^5+x=2.5,x=1)", lambda: mp.findroot(lambda x: x**5 + x - D("2.5"), 1)),
    ("fsolve(tan(x)=2.5,x=1)", lambda: mp.atan(D("2.5"))),
    ("fsolve(x^2-5.5*x+6.5=0,x=4)", lambda: (D("5.5") + mp.sqrt(D("5.5") ** 2 - 26)) / 2),
]
for entry, f in fsolves:
    add(entry, [f()])

ints = [
    ("int(x^2,x,0,1.5)", lambda: D("1.5") ** 3 / 3),
    ("int(sin(x),x,0,1.2)", lambda: 1 - mp.cos(D("1.2"))),
    ("int(exp(-x^2),x,0,1.5)", lambda: mp.quad(lambda x: mp.exp(-x * x), [0, D("1.5")])),
    ("int(1/x,x,1,2.5)", lambda: mp.ln(D("2.5"))),
    ("int(sqrt(x),x,0.5,2.5)", lambda: (D("2.5") ** D("1.5") - D("0.5") ** D("1.5")) * 2 / 3),
    ("int(x*exp(x),x,0,1.1)", lambda: mp.quad(lambda x: x * mp.exp(x), [0, D("1.1")])),
    ("int(1/(1+x^2),x,0,2.5)", lambda: mp.atan(D("2.5"))),
    ("int(cos(x)^2,x,0,0.75)", lambda: mp.quad(lambda x: mp.cos(x) ** 2, [0, D("0.75")])),
    ("int(sin(x)/x,x,0.5,1.5)", lambda: mp.quad(lambda x: mp.sin(x) / x, [D("0.5"), D("1.5")])),
    ("int(exp(-x)*x^2,x,0,2.5)", lambda: mp.quad(lambda x: mp.exp(-x) * x * x, [0, D("2.5")])),
    ("int(ln(x),x,1,2.5)", lambda: D("2.5") * mp.ln(D("2.5")) - D("2.5") + 1),
    ("int(x^3-1.5*x,x,-1.2,2.1)", lambda: mp.quad(lambda x: x**3 - D("1.5") * x, [D("-1.2"), D("2.1")])),
]
for entry, f in ints:
    add(entry, [f()])


def M(rows):
    return mp.matrix([[D(v) for v in r] for r in rows])


def mtext(rows):
    return "[" + ",".join("[" + ",".join(r) + "]" for r in rows) + "]"


matrices = [
    [["1.1", "2.2"], ["3.3", "4.5"]],
    [["1.5", "2"], ["3", "4.5"]],
    [["0.1", "0.2"], ["0.3", "0.5"]],
    [["2.5", "1"], ["1", "3.5"]],
    [["1.2", "0.5", "0.1"], ["0.5", "2.2", "0.3"], ["0.1", "0.3", "3.2"]],
    [["4.1", "1.2", "0"], ["1.2", "3.3", "0.7"], ["0", "0.7", "2.9"]],
    [["1.01", "0.99"], ["0.99", "1.01"]],
    [["10.5", "-2.25"], ["-2.25", "4.75"]],
]
for rows in matrices:
    m = M(rows)
    t = mtext(rows)
    add(f"det({t})", [mp.det(m)])
    inv = m**-1
    add(f"inv({t})", [inv[i, j] for i in range(m.rows) for j in range(m.cols)])
    ev = mp.eig(m, left=False, right=False)
    add(f"eigenvals({t})", [mp.re(e) for e in ev], kind="set:")
    add(f"trace({t})*1.5", [sum(m[i, i] for i in range(m.rows)) * D("1.5")])


def out():
    for entry, exact, home, kind in entries:
        line = kind + entry + "\t" + " ".join(r12(v) for v in exact)
        if home is not None:
            h = " ".join(r12(v.v if isinstance(v, H) else v) for v in home)
            if h != " ".join(r12(v) for v in exact):
                line += "\t" + h
        print(line)


if __name__ == "__main__":
    out()
