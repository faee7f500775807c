#include "runtime/resfile_builtin.h"

namespace {

struct TBuiltinRow {
  TStringID id;
  const wchar_t *text[9];  // English, Simplified Chinese, French, German, Spanish, Dutch,
                           // Portuguese, Japanese, Russian
};

// Sorted by id; rows 1 to 19 are searched by bisection, the first and the last answer at once.
const TBuiltinRow kRows[] = {
    {1026, {L"Function", L"函数", L"Fonction", L"Funktionen", L"Función", L"Functie", L"Função", L"関数", L"Функция"}},
    {3651,
     {L"Inference", L"推断", L"Inférence", L"Inferenz", L"Inferencia", L"Inferentie", L"Inferência", L"推論",
      L"Вывод"}},
    {4111,
     {L"Zeduvirar Ovidodiv", L"二次求解", L"Explorateur Trinôme", L"Exp quadr Fkt", L"Explorador cuadrát",
      L"Kwadr onderzoeker", L"Explor quadrático", L"二次エクスプローラー",
      L"Программа-анализатор квадратичных уравнений"}},
    {5652,
     {L"Spreadsheet", L"电子表格", L"Tableur", L"Arbeitsblatt", L"Hoja de cálculo", L"Spreadsheet", L"Folha de cálculo",
      L"スプレッドシート", L"Электронная таблица"}},
    {6163,
     {L"Finance", L"财务", L"Finance", L"Finanzen", L"Finanzas", L"Financieel", L"Financeira", L"金融", L"Финансы"}},
    {6674, {L"Solve", L"求解", L"Résoudre", L"Lösen", L"Solucionador", L"Oplossen", L"Resolv", L"解く", L"Решение"}},
    {7788,
     {L"Data Streamer", L"数据采集器", L"DataStreamer", L"DataStreamer", L"DataStreamer", L"DataStreamer",
      L"DataStreamer", L"データストリーマー", L"DataStreamer"}},
    {8241, {L"Function", L"函数", L"Fonction", L"Funktion", L"Función", L"Functie", L"Função", L"関数", L"Функция"}},
    {8704,
     {L"Vevudo Vadareri", L"线性求解", L"Explorateur Affine", L"Exp lineare Fkt", L"Explorador lineal",
      L"Lineaire onderzoeker", L"Explorador linear", L"一次エクスプローラー",
      L"Программа-анализатор линейных уравнений"}},
    {8708,
     {L"Explorer", L"求解", L"Explorateur", L"Explorer", L"Explorador", L"Verkenner", L"Explorador",
      L"エクスプローラー", L"Explorer"}},
    {9305,
     {L"Geometry", L"几何学", L"Géométrie", L"Geometrie", L"Geometría", L"Meetkunde", L"Geometria", L"幾何",
      L"Геометрия"}},
    {9748,
     {L"Sequence", L"数列", L"Suite", L"Folge", L"Secuencia", L"Rij", L"Sequência", L"数列", L"Последовательность"}},
    {10240,
     {L"Linear Solver", L"线性求解器", L"Solveur linéaire", L"Linearlöser", L"Solucionador lineal",
      L"Lineaire oplosser", L"Solucion linear", L"線形ソルバー", L"Программа для решения линейных уравнений"}},
    {10752,
     {L"Triangle Solver", L"三角求解器", L"Solveur Triangle", L"Dreiecklöser", L"Solucionador triáng",
      L"Driehoeks oplosser", L"Solucion triâng", L"三角ソルバー", L"Программа для решения задач с треугольником"}},
    {11264,
     {L"Zudadovazu 2Zez", L"双变量统计", L"Stats 2Var", L"Statistiken 2 Var", L"Var 2 estadística",
      L"var 2 statistieken", L"Estatística 2 var", L"変数統計2", L"Переменные статистики 2"}},
    {11846,
     {L"Implicit", L"隐函数", L"Implicite", L"Implizit", L"Implícita", L"Impliciet", L"Implícita", L"陰関数",
      L"Неявные"}},
    {12304,
     {L"Dede Viruriva", L"三角函数求解", L"Explorateur Trig", L"Trigonom Explorer", L"Explorador trigon",
      L"Trigonometrisch onderzoeker", L"Explorador trig", L"三角法エクスプローラー",
      L"Программа-анализатор тригонометрических уравнений"}},
    {14361,
     {L"Dudizivivo 1Ver", L"单变量统计", L"Stats 1Var", L"Statistiken 1 Var", L"Var 1 estadística",
      L"var 1 statistieken", L"Estatística 1 var", L"変数統計1", L"Переменные статистики 1"}},
    {14857, {L"Polar", L"极坐标", L"Polaire", L"Polar", L"Polar", L"Polair", L"Polar", L"極座標", L"Поляра"}},
    {15370,
     {L"Parametric", L"参数", L"Paramétrique", L"Parametrisch", L"Paramétrica", L"Parametrisch", L"Paramétrica",
      L"パラメトリック", L"Параметрическая функция"}},
    {15876,
     {L"Graph 3D", L"3D图形", L"Graphique 3D", L"3D-Grafiken", L"Gráficos 3D", L"Graph 3D", L"Gráfico 3D", L"グラフ3D",
      L"Graph 3D"}},
};
constexpr long kRowCount = sizeof(kRows) / sizeof(kRows[0]);

const TBuiltinRow *FindRow(TStringID id) {
  if (id == kRows[0].id) return &kRows[0];
  if (id == kRows[kRowCount - 1].id) return &kRows[kRowCount - 1];
  if (id <= kRows[0].id || id >= kRows[kRowCount - 1].id) return nullptr;
  long low = 1, high = kRowCount - 2;
  while (low <= high) {
    long middle = (low + high) / 2;
    if (kRows[middle].id == id) return &kRows[middle];
    if (kRows[middle].id < id)
      low = middle + 1;
    else
      high = middle - 1;
  }
  return nullptr;
}

}  // namespace

const wchar_t *BuiltinString(TStringID id, long language) {
  if (language < 1 || language > 9) return nullptr;
  const TBuiltinRow *row = FindRow(id);
  return row ? row->text[language - 1] : nullptr;
}
