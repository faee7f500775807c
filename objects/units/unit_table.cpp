// The unit table: every unit the calculator knows, grouped by menu category.
//
// Each row gives the symbol, the flags, the category, the signature (exponents of metre, second,
// kilogram, kelvin, ampere, candela, radian, mole; missing trailing exponents are 0), the value of
// one unit in SI base units, and the string ids of its long name and of its category's name.
//
// Compound rows (Cpd) name an expression of other units or a prefixed unit. They are listed in the
// units menu but never matched by name: typing one reads its parts. They carry the value their
// name spells and the signature of their category; (rad/s), (tr/min), (tr/s) and (rad/s²) thus
// keep the signature of a speed or an acceleration, and (A*h) and (m²/s), whose categories have
// no single signature, the signature of their name. kg, the base unit of mass, is also a coherent
// unit (Coh) that the unit commands use as a factor.
//
// nameId is the id of the unit's long name in the Units section of the string table (the key
// Units_Unit_ and the unit's spelling there, e.g. Unit_Km for km, Unit_mps2 for (m/s²)). inch and
// in, kph and (km/h), and the three therms share one long name and so one id. categoryId is not a
// string of that table: it stays the fixed id of the category's entry (0x5C4 in the terminator).
// The °C and °F rows hold the size of one degree; the offsets of those scales are applied by the
// commands that convert temperatures.
#include <array>
#include <iterator>

#include "objects/units/unit.h"

namespace {

// Builds the constant array that name lookup, dimension checks and conversions index by row
// number. Row turns each line into a TUnitDef during compilation, so the table needs no start-up
// code and is complete before any other initialisation reads it. A row's position is part of the
// data, because the second byte of a factor is the row index: m is 0, s is 56, °C is 134 and mol
// is 167. Inserting or moving a row therefore gives existing factor lists another meaning.
constexpr uint8_t Cpd = UnitFlagCompound;
// The flags are separate bits, so a row can carry both, as kg does with 0x03. FindUnit then
// refuses kg as a name because of Cpd, while its row 73 still works as a factor, since
// UnitBaseMultiplier does not look at flags. Both ways of writing the unit agree: row 73 has
// multiplier 1, and prefix k (code 7, exponent 3) on g gives 1E-3 shifted by 3, also 1. Coh does
// not imply a multiplier of 1: P carries it with 1E-1 and R with 2.58E-4, so the multiplier still
// has to be applied to such rows.
constexpr uint8_t Coh = UnitFlagCoherent;

// Being consteval, this runs only in the compiler, and an argument that is not a constant stops
// the build. A braced dims list may be short, since std::array fills the rest with zeros, but its
// order is fixed by the UnitDim constants. V is written {2, -3, 1, 0, -1}: the 0 holds the place
// of kelvin so that the -1 lands on ampere, and without it the volt would have a temperature
// exponent. More than eight entries, or one outside the int8_t range, does not compile. The
// multiplier comes as text because a double would first round a decimal such as 3.048E-1 to
// binary.
consteval TUnitDef Row(const wchar_t *name, uint8_t flags, uint8_t category, std::array<int8_t, UnitDimCount> dims,
                       const char *multiplier, TStringID nameId, TStringID categoryId) {
  // The values go by the declaration order of TUnitDef: the three empty braces in the middle are
  // reserved1, dims and multiplier, and the last one is reserved2. They zero the reserved bytes
  // and give the two computed fields a defined start before the lines below fill them. Moving a
  // field in the struct means moving its value here as well. The compiler will not notice every
  // mistake: nameId and categoryId have the same type, so swapping them builds, and the 56-byte
  // assertion checks the size and not the order.
  TUnitDef row{name, flags, category, {}, {}, {}, nameId, categoryId, {}};
  // The digits in the table set the precision of every conversion through the row. kph has
  // 2.77777777778E-1 and (km/h) has 2.77777777777778E-1, so the two rows are close but not
  // identical, and editing one does not change the other. A usable row needs a multiplier other
  // than zero, because UnitBaseMultiplier divides by it when the power is negative: m with h to
  // the power -1 is 1 / 3600. The only zero is in the terminator, row 168, which the test against
  // UnitDefsCount keeps out of that division.
  row.multiplier = ZQLit(multiplier);
  // Copied one by one because the plain array in TUnitDef cannot be assigned from a std::array.
  // These exponents are all that decides whether two units are compatible, so Hz and Bq, both {0,
  // -1}, convert into each other and 1 Hz compares equal to 1 Bq. They also limit the powers a
  // unit can take, since UnitBaseMultiplier refuses a sum beyond 127: F has 4 for the second, so
  // F^31 gives 124 and passes, while F^32 gives 128 and is invalid.
  for (int k = 0; k < UnitDimCount; ++k) row.dims[k] = dims[k];
  // Nothing here checks the row's content: a wrong exponent, multiplier or string id builds
  // without complaint, and so do two swapped rows. The assertion after the table compares only the
  // number of rows with UnitDefsCount + 1. A new row therefore means raising UnitDefsCount and
  // also MaxUnitIndex, which NewUnit keeps separately as 167; with the old limit NewUnit would
  // drop factors that name row 168. The index travels in one byte, so rows beyond 255 cannot be
  // addressed, and code reading a row above 127 has to treat that byte as unsigned.
  return row;
}

}  // namespace

// clang-format off
constinit const TUnitDef UnitDefs[] = {
    // 0: Length
    Row(L"m",           Coh,        0, {1},                    "1",                   0x4000, 0x516),
    Row(L"cm",          Cpd,        0, {1},                    "1E-2",                0x4001, 0x516),
    Row(L"mm",          Cpd,        0, {1},                    "1E-3",                0x4002, 0x516),
    Row(L"km",          Cpd,        0, {1},                    "1E3",                 0x4003, 0x516),
    Row(L"au",          0,          0, {1},                    "1.495978707E11",      0x4004, 0x516),
    Row(L"lyr",         0,          0, {1},                    "9.4607304725808E15",  0x4005, 0x516),
    Row(L"pc",          0,          0, {1},                    "3.08567705813057E16", 0x4006, 0x516),
    Row(L"Å",           0,          0, {1},                    "1E-10",               0x4007, 0x516),
    Row(L"fermi",       0,          0, {1},                    "1E-15",               0x400A, 0x516),
    Row(L"yd",          0,          0, {1},                    "9.144E-1",            0x400B, 0x516),
    Row(L"ft",          0,          0, {1},                    "3.048E-1",            0x400C, 0x516),
    Row(L"inch",        0,          0, {1},                    "2.54E-2",             0x400E, 0x516),
    Row(L"mile",        0,          0, {1},                    "1.609344E3",          0x400F, 0x516),
    Row(L"fath",        0,          0, {1},                    "1.82880365760732",    0x4009, 0x516),
    Row(L"ftUS",        0,          0, {1},                    "3.04800609601219E-1", 0x400D, 0x516),
    Row(L"miUS",        0,          0, {1},                    "1.60934721869444E3",  0x4011, 0x516),
    Row(L"rod",         0,          0, {1},                    "5.02921005842017",    0x4013, 0x516),
    Row(L"chain",       0,          0, {1},                    "2.0116840233684E1",   0x4008, 0x516),
    Row(L"nmi",         0,          0, {1},                    "1.852E3",             0x4010, 0x516),
    Row(L"mil",         0,          0, {1},                    "2.54E-5",             0x4012, 0x516),
    Row(L"in",          0,          0, {1},                    "2.54E-2",             0x400E, 0x516),
    // 1: Area
    Row(L"(m²)",        Cpd,        1, {2},                    "1",                   0x4014, 0x517),
    Row(L"(km²)",       Cpd,        1, {2},                    "1E6",                 0x4015, 0x517),
    Row(L"(cm²)",       Cpd,        1, {2},                    "1E-4",                0x4016, 0x517),
    Row(L"(yd²)",       Cpd,        1, {2},                    "8.3612736E-1",        0x401B, 0x517),
    Row(L"(ft²)",       Cpd,        1, {2},                    "9.290304E-2",         0x401C, 0x517),
    Row(L"(inch²)",     Cpd,        1, {2},                    "6.4516E-4",           0x401D, 0x517),
    Row(L"(mile²)",     Cpd,        1, {2},                    "2.589988110336E6",    0x401E, 0x517),
    Row(L"ha",          0,          1, {2},                    "1E4",                 0x4017, 0x517),
    Row(L"a",           0,          1, {2},                    "1E2",                 0x4018, 0x517),
    Row(L"acre",        0,          1, {2},                    "4.04687260987E3",     0x4019, 0x517),
    Row(L"b",           0,          1, {2},                    "1E-28",               0x401A, 0x517),
    Row(L"(miUS²)",     Cpd,        1, {2},                    "2.58999847031953E6",  0x401F, 0x517),
    // 2: Volume
    Row(L"(m^3)",       Cpd,        2, {3},                    "1",                   0x4020, 0x518),
    Row(L"(cm^3)",      Cpd,        2, {3},                    "1E-6",                0x4021, 0x518),
    Row(L"l",           0,          2, {3},                    "1E-3",                0x4022, 0x518),
    Row(L"ml",          Cpd,        2, {3},                    "1E-6",                0x4023, 0x518),
    Row(L"(yd^3)",      Cpd,        2, {3},                    "7.64554857984E-1",    0x4025, 0x518),
    Row(L"(ft^3)",      Cpd,        2, {3},                    "2.8316846592E-2",     0x4026, 0x518),
    Row(L"(inch^3)",    Cpd,        2, {3},                    "1.6387064E-5",        0x4027, 0x518),
    Row(L"ozfl",        0,          2, {3},                    "2.95735295625E-5",    0x402D, 0x518),
    Row(L"ozUK",        0,          2, {3},                    "2.84130625E-5",       0x402E, 0x518),
    Row(L"qt",          0,          2, {3},                    "9.46352946E-4",       0x4031, 0x518),
    Row(L"liqpt",       0,          2, {3},                    "4.73176473E-4",       0x4032, 0x518),
    Row(L"ptUK",        0,          2, {3},                    "5.6826125E-4",        0x4033, 0x518),
    Row(L"galUS",       0,          2, {3},                    "3.785411784E-3",      0x4035, 0x518),
    Row(L"galUK",       0,          2, {3},                    "4.54609E-3",          0x4036, 0x518),
    Row(L"tbsp",        0,          2, {3},                    "1.47867647813E-5",    0x402F, 0x518),
    Row(L"tsp",         0,          2, {3},                    "4.92892159377E-6",    0x4030, 0x518),
    Row(L"bu",          0,          2, {3},                    "3.6368736E-2",        0x4029, 0x518),
    Row(L"pk",          0,          2, {3},                    "8.8097675E-3",        0x4034, 0x518),
    Row(L"bbl",         0,          2, {3},                    "1.58987294928E-1",    0x4028, 0x518),
    Row(L"st",          0,          2, {3},                    "1",                   0x4024, 0x518),
    Row(L"buUS",        0,          2, {3},                    "3.523907E-2",         0x402A, 0x518),
    Row(L"cu",          0,          2, {3},                    "2.365882365E-4",      0x402B, 0x518),
    Row(L"fbm",         0,          2, {3},                    "2.359737216E-3",      0x402C, 0x518),
    // 3: Time
    Row(L"s",           Coh,        3, {0, 1},                 "1",                   0x4037, 0x519),
    Row(L"min",         0,          3, {0, 1},                 "6E1",                 0x4038, 0x519),
    Row(L"h",           0,          3, {0, 1},                 "3.6E3",               0x4039, 0x519),
    Row(L"d",           0,          3, {0, 1},                 "8.64E4",              0x403A, 0x519),
    Row(L"yr",          0,          3, {0, 1},                 "3.15569259747E7",     0x403B, 0x519),
    Row(L"Hz",          0,          3, {0, -1},                "1",                   0x403C, 0x519),
    // 4: Speed
    Row(L"(m/s)",       Cpd,        4, {1, -1},                "1",                   0x403D, 0x51A),
    Row(L"(cm/s)",      Cpd,        4, {1, -1},                "1E-2",                0x403E, 0x51A),
    Row(L"(ft/s)",      Cpd,        4, {1, -1},                "3.048E-1",            0x403F, 0x51A),
    Row(L"kph",         0,          4, {1, -1},                "2.77777777778E-1",    0x4040, 0x51A),
    Row(L"(km/h)",      Cpd,        4, {1, -1},                "2.77777777777778E-1", 0x4040, 0x51A),
    Row(L"mph",         0,          4, {1, -1},                "4.4704E-1",           0x4041, 0x51A),
    Row(L"(mile/h)",    Cpd,        4, {1, -1},                "4.4704E-1",           0x40A1, 0x51A),
    Row(L"knot",        0,          4, {1, -1},                "5.14444444444E-1",    0x4042, 0x51A),
    Row(L"(rad/s)",     Cpd,        4, {1, -1},                "1",                   0x4043, 0x51A),
    Row(L"(tr/min)",    Cpd,        4, {1, -1},                "1.0471975511966E-1",  0x4044, 0x51A),
    Row(L"(tr/s)",      Cpd,        4, {1, -1},                "6.28318530717958",    0x4045, 0x51A),
    // 5: Mass
    Row(L"kg",          Cpd | Coh,  5, {0, 0, 1},              "1",                   0x4046, 0x51B),
    Row(L"g",           0,          5, {0, 0, 1},              "1E-3",                0x4047, 0x51B),
    Row(L"slug",        0,          5, {0, 0, 1},              "1.45939029372E1",     0x404D, 0x51B),
    Row(L"lb",          0,          5, {0, 0, 1},              "4.5359237E-1",        0x4049, 0x51B),
    Row(L"oz",          0,          5, {0, 0, 1},              "2.8349523125E-2",     0x404B, 0x51B),
    Row(L"tonUK",       0,          5, {0, 0, 1},              "1.0160469088E3",      0x404E, 0x51B),
    Row(L"tonUS",       0,          5, {0, 0, 1},              "9.0718474E2",         0x404F, 0x51B),
    Row(L"ozt",         0,          5, {0, 0, 1},              "3.11034768E-2",       0x404C, 0x51B),
    Row(L"grain",       0,          5, {0, 0, 1},              "6.479891E-5",         0x4048, 0x51B),
    Row(L"lbt",         0,          5, {0, 0, 1},              "3.732417216E-1",      0x404A, 0x51B),
    Row(L"u",           0,          5, {0, 0, 1},              "1.660538921E-27",     0x4050, 0x51B),
    Row(L"t",           0,          5, {0, 0, 1},              "1E3",                 0x4051, 0x51B),
    Row(L"ct",          0,          5, {0, 0, 1},              "2E-4",                0x4052, 0x51B),
    // 6: Acceleration
    Row(L"(m/s²)",      Cpd,        6, {1, -2},                "1",                   0x4053, 0x51C),
    Row(L"(ft/s²)",     Cpd,        6, {1, -2},                "3.048E-1",            0x40A2, 0x51C),
    Row(L"grav",        0,          6, {1, -2},                "9.80665",             0x40A3, 0x51C),
    Row(L"Gal",         0,          6, {1, -2},                "1E-2",                0x4054, 0x51C),
    Row(L"(rad/s²)",    Cpd,        6, {1, -2},                "1",                   0x4055, 0x51C),
    // 7: Force
    Row(L"(kg*m/s²)",   Cpd,        7, {1, -2, 1},             "1",                   0x4056, 0x51D),
    Row(L"N",           Coh,        7, {1, -2, 1},             "1",                   0x4057, 0x51D),
    Row(L"dyn",         0,          7, {1, -2, 1},             "1E-5",                0x4058, 0x51D),
    Row(L"lbf",         0,          7, {1, -2, 1},             "4.44822161526",       0x405B, 0x51D),
    Row(L"kip",         0,          7, {1, -2, 1},             "4.44822161526E3",     0x4059, 0x51D),
    Row(L"gf",          0,          7, {1, -2, 1},             "9.80665E-3",          0x405A, 0x51D),
    Row(L"pdl",         0,          7, {1, -2, 1},             "1.38254954376E-1",    0x405C, 0x51D),
    // 8: Energy
    Row(L"(kg*m²/s²)",  Cpd,        8, {2, -2, 1},             "1",                   0x405D, 0x51E),
    Row(L"J",           Coh,        8, {2, -2, 1},             "1",                   0x405E, 0x51E),
    Row(L"Wh",          0,          8, {2, -2, 1},             "3.6E3",               0x405F, 0x51E),
    Row(L"kWh",         Cpd,        8, {2, -2, 1},             "3.6E6",               0x4060, 0x51E),
    Row(L"(ft*lbf)",    Cpd,        8, {2, -2, 1},             "1.35581794833125",    0x40A0, 0x51E),
    Row(L"kcal",        Cpd,        8, {2, -2, 1},             "4.1868E3",            0x4061, 0x51E),
    Row(L"cal",         0,          8, {2, -2, 1},             "4.1868",              0x4062, 0x51E),
    Row(L"eV",          0,          8, {2, -2, 1},             "1.60217733E-19",      0x4063, 0x51E),
    Row(L"MeV",         Cpd,        8, {2, -2, 1},             "1.60217733E-13",      0x4064, 0x51E),
    Row(L"Btu",         0,          8, {2, -2, 1},             "1.05505585262E3",     0x4065, 0x51E),
    Row(L"erg",         0,          8, {2, -2, 1},             "1E-7",                0x4066, 0x51E),
    Row(L"thermEC",     0,          8, {2, -2, 1},             "1.05506E8",           0x4067, 0x51E),
    Row(L"thermUS",     0,          8, {2, -2, 1},             "1.054804E8",          0x4067, 0x51E),
    Row(L"thermUK",     0,          8, {2, -2, 1},             "1.05505585257348E8",  0x4067, 0x51E),
    Row(L"toe",         0,          8, {2, -2, 1},             "4.1868E10",           0x4068, 0x51E),
    Row(L"tec",         0,          8, {2, -2, 1},             "2.784E10",            0x4069, 0x51E),
    Row(L"lep",         0,          8, {2, -2, 1},             "3.578832E7",          0x406A, 0x51E),
    Row(L"bblep",       0,          8, {2, -2, 1},             "5.68988818682E9",     0x406B, 0x51E),
    Row(L"boe",         0,          8, {2, -2, 1},             "6.1178632E9",         0x406C, 0x51E),
    Row(L"cf",          0,          8, {2, -2, 1},             "1.08E6",              0x406D, 0x51E),
    // 9: Power
    Row(L"(kg*m²/s^3)", Cpd,        9, {2, -3, 1},             "1",                   0x406E, 0x51F),
    Row(L"W",           Coh,        9, {2, -3, 1},             "1",                   0x406F, 0x51F),
    Row(L"MW",          Cpd,        9, {2, -3, 1},             "1E6",                 0x4070, 0x51F),
    Row(L"hp",          0,          9, {2, -3, 1},             "7.45699871582E2",     0x4071, 0x51F),
    Row(L"(ft*lbf/s)",  Cpd,        9, {2, -3, 1},             "1.35581794833125",    0x409F, 0x51F),
    // 10: Pressure
    Row(L"(kg/(m*s²))", Cpd,       10, {-1, -2, 1},            "1",                   0x4072, 0x520),
    Row(L"Pa",          Coh,       10, {-1, -2, 1},            "1",                   0x4073, 0x520),
    Row(L"bar",         0,         10, {-1, -2, 1},            "1E5",                 0x4074, 0x520),
    Row(L"atm",         0,         10, {-1, -2, 1},            "1.01325E5",           0x4075, 0x520),
    Row(L"psi",         0,         10, {-1, -2, 1},            "6.89475729317E3",     0x4076, 0x520),
    Row(L"torr",        0,         10, {-1, -2, 1},            "1.33322368421E2",     0x4077, 0x520),
    Row(L"mmHg",        0,         10, {-1, -2, 1},            "1.33322368421E2",     0x4078, 0x520),
    Row(L"inHg",        0,         10, {-1, -2, 1},            "3.38638815789E3",     0x4079, 0x520),
    Row(L"inH2O",       0,         10, {-1, -2, 1},            "2.4884E2",            0x407A, 0x520),
    // 11: Temperature
    Row(L"K",           Coh,       11, {0, 0, 0, 1},           "1",                   0x407B, 0x521),
    Row(L"Rankine",     0,         11, {0, 0, 0, 1},           "5.55555555556E-1",    0x407C, 0x521),
    Row(L"°C",          0,         11, {0, 0, 0, 1},           "1",                   0x407D, 0x521),
    Row(L"°F",          0,         11, {0, 0, 0, 1},           "5.55555555556E-1",    0x407E, 0x521),
    // 12: Electricity
    Row(L"A",           Coh,       12, {0, 0, 0, 0, 1},        "1",                   0x407F, 0x522),
    Row(L"V",           Coh,       12, {2, -3, 1, 0, -1},      "1",                   0x4080, 0x522),
    Row(L"C",           Coh,       12, {0, 1, 0, 0, 1},        "1",                   0x4081, 0x522),
    Row(L"Ohm",         Coh,       12, {2, -3, 1, 0, -2},      "1",                   0x4082, 0x522),
    Row(L"F",           Coh,       12, {-2, 4, -1, 0, 2},      "1",                   0x4083, 0x522),
    Row(L"Fdy",         Coh,       12, {0, 1, 0, 0, 1},        "9.64853365E4",        0x4084, 0x522),
    Row(L"Wb",          0,         12, {2, -2, 1, 0, -1},      "1",                   0x4085, 0x522),
    Row(L"H",           Coh,       12, {2, -2, 1, 0, -2},      "1",                   0x4086, 0x522),
    Row(L"mho",         Coh,       12, {-2, 3, -1, 0, 2},      "1",                   0x4087, 0x522),
    Row(L"S",           Coh,       12, {-2, 3, -1, 0, 2},      "1",                   0x4088, 0x522),
    Row(L"T",           Coh,       12, {0, -2, 1, 0, -1},      "1",                   0x4089, 0x522),
    Row(L"(A*h)",       Cpd,       12, {0, 1, 0, 0, 1},        "3.6E3",               0x408A, 0x522),
    // 13: Light
    Row(L"cd",          Coh,       13, {0, 0, 0, 0, 0, 1},     "1",                   0x408B, 0x523),
    Row(L"flam",        0,         13, {-2, 0, 0, 0, 0, 1},    "3.42625909964",       0x408C, 0x523),
    // 14: Angle
    Row(L"rad",         Coh,       14, {0, 0, 0, 0, 0, 0, 1},  "1",                   0x408D, 0x524),
    Row(L"deg",         0,         14, {0, 0, 0, 0, 0, 0, 1},  "1.74532925199432E-2", 0x408E, 0x524),
    Row(L"grad",        0,         14, {0, 0, 0, 0, 0, 0, 1},  "1.5707963267949E-2",  0x408F, 0x524),
    Row(L"gon",         0,         14, {0, 0, 0, 0, 0, 0, 1},  "1.5707963267949E-2",  0x4090, 0x524),
    Row(L"arcmin",      0,         14, {0, 0, 0, 0, 0, 0, 1},  "2.90888208666E-4",    0x4091, 0x524),
    Row(L"arcs",        0,         14, {0, 0, 0, 0, 0, 0, 1},  "4.8481368111E-6",     0x4092, 0x524),
    Row(L"tr",          0,         14, {0, 0, 0, 0, 0, 0, 1},  "6.28318530717958",    0x4093, 0x524),
    // 15: Viscosity
    Row(L"(m²/s)",      Cpd,       15, {2, -1},                "1",                   0x4094, 0x525),
    Row(L"P",           Coh,       15, {-1, -1, 1},            "1E-1",                0x4095, 0x525),
    Row(L"St",          Coh,       15, {2, -1},                "1E-4",                0x4096, 0x525),
    // 16: Radiation
    Row(L"Bq",          0,         16, {0, -1},                "1",                   0x4097, 0x526),
    Row(L"Ci",          0,         16, {0, -1},                "3.7E10",              0x4098, 0x526),
    Row(L"Gy",          Coh,       16, {2, -2},                "1",                   0x4099, 0x526),
    Row(L"rd",          0,         16, {2, -2},                "1E-2",                0x409A, 0x526),
    Row(L"rem",         0,         16, {2, -2},                "1E-2",                0x409B, 0x526),
    Row(L"Sv",          0,         16, {2, -2},                "1",                   0x409C, 0x526),
    Row(L"R",           Coh,       16, {0, 1, -1, 0, 1},       "2.58E-4",             0x409D, 0x526),
    // 17: Amount of substance (listed with the masses in the units menu)
    Row(L"mol",         Coh,       17, {0, 0, 0, 0, 0, 0, 0, 1}, "1",                   0x409E, 0x51B),
    // The terminator.
    Row(L"",            0,       0xFF, {},                     "0",                   0,      0x5C4),
};
// clang-format on
static_assert(std::size(UnitDefs) == UnitDefsCount + 1, "the rows and the terminator");
