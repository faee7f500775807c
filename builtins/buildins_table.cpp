// The rows of BuildIns, one row per line, in the field order of TZQVarFuncDef:
//   name, evaluate, store, minArgs, maxArgs, evalMask, param, flags, print, helpId, menuSections,
//   layout, commandId, commandId2, owner, derive, menuCaption, menuOrder
// The constant rows name their fields, since their param word is the address of the constant.
// A row whose handler is not built yet keeps a null slot; evalGet answers its calls with ERUndefinedNativeCall.
#include "builtins/arith.h"
#include "builtins/assign_store.h"
#include "builtins/backups.h"
#include "builtins/bases.h"
#include "builtins/compare.h"
#include "builtins/derive.h"
#include "builtins/distrib.h"
#include "builtins/elem.h"
#include "builtins/evalcmd.h"
#include "builtins/graphics.h"
#include "builtins/list.h"
#include "builtins/listbuild.h"
#include "builtins/matrix.h"
#include "builtins/number.h"
#include "builtins/oprint.h"
#include "builtins/prog.h"
#include "builtins/program_io.h"
#include "builtins/random.h"
#include "builtins/stored_objects.h"
#include "builtins/strcmd.h"
#include "builtins/unitcmd.h"
#include "builtins/vars.h"
#include "builtins/where.h"
#include "decimal/complex.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"

// clang-format off
constexpr TZQVarFuncDef BuildIns[BuildInsCount] = {
    {L"√", CallSQRT, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, PrintPrefix, 0x568, {0x4E, 0x00}, VarFuncLayoutRoot, 1000, 0, nullptr, DeriveSQRT, 0, 0},  // 0
    {L"NOT", CallNOT, nullptr, 1, 1, 0x0001, {7}, VarFuncMapLists, PrintPrefix, 0x45D, {0x15, 0x00}, VarFuncLayoutWordOperator, 1001, 0, nullptr, nullptr, 0, 0},  // 1
    {L"!", CallFactorial, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, PrintPostfix, 0x26A, {0x12, 0x00}, VarFuncLayoutPostfix, 1002, 0, nullptr, nullptr, 0x3727, 10},  // 2
    {L"\uE004", CallInverse, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, PrintPostfix, 0x56B, {0x4E, 0x00}, VarFuncLayoutSuperscript, 1003, 0, nullptr, DeriveInverse, 0, 0},  // 3
    {L"²", CallSquare, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, PrintPostfix, 0x558, {0x4E, 0x00}, VarFuncLayoutSuperscript, 1004, 0, nullptr, DeriveSquare, 0, 0},  // 4
    {L"NEG", CallNEG, nullptr, 1, 1, 0x0001, {3}, VarFuncMapLists, PrintNEG, 0x45A, {0x4E, 0x00}, VarFuncLayoutNegation, 1005, 0, nullptr, DeriveNEG, 0, 0},  // 5
    {L"NTHROOT", CallNTHROOT, nullptr, 2, 2, 0x0003, {1}, VarFuncMapLists, PrintNamedInfix, 0x45E, {0x4E, 0x00}, VarFuncLayoutRoot, 1006, 0, nullptr, DeriveNTHROOT, 0, 0},  // 6
    {L"+", CallAdd, nullptr, 2, 2, 0x0003, {4}, VarFuncMapLists, PrintInfix, 0x560, {0x4E, 0x00}, VarFuncLayoutInfix, 1007, 0, nullptr, DeriveAdd, 0, 0},  // 7
    {L".+", CallDotAdd, nullptr, 2, 2, 0x0003, {4}, VarFuncMapLists, PrintNamedInfix, 0x50E, {0x4E, 0x00}, VarFuncLayoutInfix, 1007, 0, nullptr, DeriveAdd, 0, 0},  // 8
    {L"-", CallSubtract, nullptr, 2, 2, 0x0003, {4}, VarFuncMapLists, PrintInfix, 0x55F, {0x4E, 0x00}, VarFuncLayoutInfix, 1008, 0, nullptr, DeriveSubtract, 0, 0},  // 9
    {L".-", CallDotSubtract, nullptr, 2, 2, 0x0003, {4}, VarFuncMapLists, PrintNamedInfix, 0x50F, {0x4E, 0x00}, VarFuncLayoutInfix, 1008, 0, nullptr, DeriveSubtract, 0, 0},  // 10
    {L"−", CallSubtract, nullptr, 2, 2, 0x0003, {4}, VarFuncMapLists, PrintInfix, 0x45A, {0x4E, 0x00}, VarFuncLayoutInfix, 1008, 0, nullptr, DeriveSubtract, 0, 0},  // 11
    {L"*", CallMultiply, nullptr, 2, 2, 0x0003, {3}, VarFuncMapLists, PrintInfix, 0x55D, {0x4E, 0x00}, VarFuncLayoutInfix, 1010, 0, nullptr, DeriveMultiply, 0, 0},  // 12
    {L".*", CallDotMultiply, nullptr, 2, 2, 0x0003, {3}, VarFuncMapLists, PrintNamedInfix, 0x50A, {0x4E, 0x00}, VarFuncLayoutInfix, 1010, 0, nullptr, DeriveMultiply, 0, 0},  // 13
    {L"/", CallDivide, nullptr, 2, 2, 0x0003, {3}, VarFuncMapLists, PrintInfix, 0x55A, {0x4E, 0x00}, VarFuncLayoutFraction, 1011, 0, nullptr, DeriveDivide, 0, 0},  // 14
    {L"./", CallDotDivide, nullptr, 2, 2, 0x0003, {3}, VarFuncMapLists, PrintNamedInfix, 0x50C, {0x4E, 0x00}, VarFuncLayoutInfix, 1011, 0, nullptr, DeriveDivide, 0, 0},  // 15
    {L"^", CallPower, nullptr, 2, 2, 0x0003, {-2}, VarFuncMapLists, PrintInfix, 0x559, {0x4E, 0x00}, VarFuncLayoutSuperscript, 1012, 0, nullptr, DerivePower, 0, 0},  // 16
    {L".^", CallDotPower, nullptr, 2, 2, 0x0003, {-2}, VarFuncMapLists, PrintInfix, 0x50B, {0x4E, 0x00}, VarFuncLayoutInfix, 1012, 0, nullptr, DerivePower, 0, 0},  // 17
    {L":=", CallAssign, nullptr, 2, 2, 0x0002, {11}, 0, PrintInfix, 0x3D3, {0x4E, 0x00}, VarFuncLayoutInfix, 1013, 0, nullptr, nullptr, 0, 0},  // 18
    {L"▶", CallStore, nullptr, 2, 2, 0x0001, {11}, 0, PrintInfix, 0x4E7, {0x4E, 0x00}, VarFuncLayoutInfix, 1014, 0, nullptr, nullptr, 0, 0},  // 19
    {L"<>", CallNotEqual, nullptr, 2, 2, 0x0003, {6}, VarFuncMapLists, PrintInfix, 0x58B, {0x4E, 0x00}, VarFuncLayoutInfix, 1015, 0, nullptr, nullptr, 0, 0},  // 20
    {L"<=", CallLessEqual, nullptr, 2, 2, 0x0002, {6}, VarFuncMapLists, PrintInfix, 0x587, {0x4E, 0x00}, VarFuncLayoutInfix, 1016, 0, nullptr, nullptr, 0, 0},  // 21
    {L"<", CallLess, nullptr, 2, 2, 0x0002, {6}, VarFuncMapLists, PrintInfix, 0x586, {0x15, 0x00}, VarFuncLayoutInfix, 1017, 0, nullptr, nullptr, 0, 0},  // 22
    {L"≤", CallLessEqual, nullptr, 2, 2, 0x0002, {6}, VarFuncMapLists, PrintInfix, 0x587, {0x15, 0x00}, VarFuncLayoutInfix, 1016, 0, nullptr, nullptr, 0, 0},  // 23
    {L"==", CallEQ, nullptr, 2, 2, 0x0003, {6}, VarFuncMapLists, PrintInfix, 0x58A, {0x15, 0x00}, VarFuncLayoutInfix, 1019, 0, nullptr, nullptr, 0, 0},  // 24
    {L"=", CallEqual, nullptr, 2, 2, 0x0003, {7}, VarFuncMapLists, PrintInfix, 0x58A, {0x15, 0x00}, VarFuncLayoutInfix, 1019, 0, nullptr, nullptr, 0, 0},  // 25
    {L"≠", CallNotEqual, nullptr, 2, 2, 0x0003, {6}, VarFuncMapLists, PrintInfix, 0x58B, {0x15, 0x00}, VarFuncLayoutInfix, 1015, 0, nullptr, nullptr, 0, 0},  // 26
    {L">=", CallGreaterEqual, nullptr, 2, 2, 0x0002, {6}, VarFuncMapLists, PrintInfix, 0x589, {0x4E, 0x00}, VarFuncLayoutInfix, 1022, 0, nullptr, nullptr, 0, 0},  // 27
    {L">", CallGreater, nullptr, 2, 2, 0x0002, {6}, VarFuncMapLists, PrintInfix, 0x588, {0x15, 0x00}, VarFuncLayoutInfix, 1023, 0, nullptr, nullptr, 0, 0},  // 28
    {L"≥", CallGreaterEqual, nullptr, 2, 2, 0x0002, {6}, VarFuncMapLists, PrintInfix, 0x589, {0x15, 0x00}, VarFuncLayoutInfix, 1022, 0, nullptr, nullptr, 0, 0},  // 29
    {L"AND", CallAND, nullptr, 2, 2, 0x0001, {8}, VarFuncMapLists | VarFuncWholeList, PrintNamedInfix, 0x35F, {0x15, 0x00}, VarFuncLayoutWordOperator, 1025, 0, nullptr, nullptr, 0, 0},  // 30
    {L"OR", CallOR, nullptr, 2, 2, 0x0001, {9}, VarFuncMapLists | VarFuncWholeList, PrintNamedInfix, 0x462, {0x15, 0x00}, VarFuncLayoutWordOperator, 1026, 0, nullptr, nullptr, 0, 0},  // 31
    {L"XOR", CallXOR, nullptr, 2, 2, 0xFFFF, {9}, VarFuncMapLists | VarFuncWholeList, PrintNamedInfix, 0x4FB, {0x15, 0x00}, VarFuncLayoutWordOperator, 1027, 0, nullptr, nullptr, 0, 0},  // 32
    {L"MOD", CallMOD, nullptr, 2, 2, 0x0003, {3}, VarFuncMapLists, PrintNamedInfix, 0x24E, {0x01, 0x00}, VarFuncLayoutWordOperator, 1028, 0, nullptr, nullptr, 0x36EC, 30},  // 33
    {L"|", CallWhere, nullptr, 2, 2, 0x0000, {10}, 0, PrintInfix, 0x507, {0x4E, 0x00}, VarFuncLayoutWhere, 1029, 0, nullptr, DeriveWhere, 0, 0},  // 34
    {L"(", CallParenthesis, nullptr, 1, 1, 0x0001, {1}, 0, PrintParenthesis, 0x577, {0x4E, 0x00}, VarFuncLayoutParentheses, 1030, 0, nullptr, DeriveParenthesis, 0, 0},  // 35
    {L"IF", CallIF, nullptr, 2, 3, 0x0001, {0}, 0, PrintIF, 0x408, {0x4E, 0x00}, VarFuncLayoutStatement, 1031, 0, nullptr, nullptr, 0, 0},  // 36
    {L"WHILE", CallWHILE, nullptr, 2, 2, 0x0000, {0}, VarFuncCatchErrors, PrintWHILE, 0x502, {0x4E, 0x00}, VarFuncLayoutStatement, 1032, 0, nullptr, nullptr, 0, 0},  // 37
    {L"FOR", CallFOR, nullptr, 5, 5, 0x000E, {0}, VarFuncCatchErrors, PrintFOR, 0x3DF, {0x4E, 0x00}, VarFuncLayoutStatement, 1033, 0, nullptr, nullptr, 0, 0},  // 38
    {L"UNTIL", CallUNTIL, nullptr, 2, 2, 0x0000, {0}, VarFuncCatchErrors, PrintUNTIL, 0x5B4, {0x4E, 0x00}, VarFuncLayoutStatement, 1034, 0, nullptr, nullptr, 0, 0},  // 39
    {L"IFERR", CallIFERR, nullptr, 2, 3, 0x0001, {0}, VarFuncCatchErrors, PrintIF, 0x409, {0x4E, 0x00}, VarFuncLayoutStatement, 1035, 0, nullptr, nullptr, 0, 0},  // 40
    {L"RETURN", CallRETURN, nullptr, 0, 1, 0x0001, {0}, 0, PrintRETURN, 0x4E6, {0x4E, 0x00}, VarFuncLayoutStatement, 1036, 0, nullptr, nullptr, 0, 0},  // 41
    {L"BREAK", CallBREAK, nullptr, 0, 1, 0x0001, {0}, 0, PrintBREAK, 0x37B, {0x4E, 0x00}, VarFuncLayoutStatement, 1037, 0, nullptr, nullptr, 0, 0},  // 42
    {L"CONTINUE", CallCONTINUE, nullptr, 0, 1, 0x0001, {0}, 0, PrintCONTINUE, 0x396, {0x4E, 0x00}, VarFuncLayoutStatement, 1038, 0, nullptr, nullptr, 0, 0},  // 43
    {L"KILL", CallKILL, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x428, {0x4E, 0x00}, VarFuncLayoutStatement, 1039, 0, nullptr, nullptr, 0, 0},  // 44
    {L"LOCAL", CallLOCAL, nullptr, 2, 16, 0xAAAA, {0}, 0, PrintLOCAL, 0x43C, {0x4E, 0x00}, VarFuncLayoutStatement, 1040, 0, nullptr, nullptr, 0, 0},  // 45
    {L"EXPORT", CallEXPORT, nullptr, 2, 16, 0xAAAA, {0}, 0, PrintLOCAL, 0x3C6, {0x4E, 0x00}, VarFuncLayoutStatement, 1041, 0, nullptr, nullptr, 0, 0},  // 46
    {L"CASE", CallCASE, nullptr, 1, 1, 0x0000, {0}, 0, PrintCASE, 0x380, {0x4E, 0x00}, VarFuncLayoutStatement, 1042, 0, nullptr, nullptr, 0, 0},  // 47
    {L"∂", CallPartial, nullptr, 2, 2, 0x0000, {0}, 0, nullptr, 0x504, {0x4E, 0x00}, VarFuncLayoutDerivative, 1043, 0, nullptr, DerivePartial, 0, 0},  // 48
    {L"∫", CallIntegral, nullptr, 4, 4, 0x000C, {0}, 0, nullptr, 0x505, {0x4E, 0x00}, VarFuncLayoutIntegral, 1044, 0, nullptr, nullptr, 0, 0},  // 49
    {L"QUOTE", CallParenthesis, nullptr, 1, 1, 0x0000, {39}, VarFuncMapLists, nullptr, 0x506, {0x4E, 0x00}, VarFuncLayoutQuote, 1045, 0, nullptr, nullptr, 0, 0},  // 50
    {L"`", CallParenthesis, nullptr, 1, 1, 0x0001, {96}, VarFuncMapLists | VarFuncHidden, nullptr, 0x506, {0x4E, 0x00}, VarFuncLayoutBackQuote, 1045, 0, nullptr, nullptr, 0, 0},  // 51
    {L"EVAL", CallEVAL, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3BB, {0x4E, 0x00}, VarFuncLayoutFunction, 1046, 0, nullptr, nullptr, 0, 0},  // 52
    {L"LNAME", CallLNAME, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x43A, {0x4E, 0x00}, VarFuncLayoutFunction, 1046, 0, nullptr, nullptr, 0, 0},  // 53
    {L"CAS", CallCAS, nullptr, 1, 1, 0x0000, {0}, 0, nullptr, 0x37F, {0x43, 0x00}, VarFuncLayoutFunction, 7, 0, nullptr, nullptr, 0, 0},  // 54
    {L"ARG", CallARG, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x252, {0x02, 0x00}, VarFuncLayoutFunction, 1047, 0, nullptr, nullptr, 0x36ED, 10},  // 55
    {L"CONJ", CallCONJ, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x253, {0x02, 0x00}, VarFuncLayoutFunction, 1048, 0, nullptr, nullptr, 0x36EE, 20},  // 56
    {L"IM", CallIM, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x254, {0x02, 0x00}, VarFuncLayoutFunction, 1049, 0, nullptr, nullptr, 0x36EF, 40},  // 57
    {L"RE", CallRE, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x255, {0x02, 0x00}, VarFuncLayoutFunction, 1050, 0, nullptr, nullptr, 0x36F0, 30},  // 58
    {L"EVALLIST", CallEVALLIST, nullptr, 1, 1, 0x0001, {0}, VarFuncHidden, PrintEVALLIST, 0x3D2, {0x43, 0x00}, VarFuncLayoutFunction, 1051, 0, nullptr, nullptr, 0, 0},  // 59
    {L"TICKS", CallTICKS, nullptr, 0, 0, 0x0001, {0}, 0, nullptr, 0x4E4, {0x43, 0x00}, VarFuncLayoutFunction, 1052, 0, nullptr, nullptr, 0, 0},  // 60
    {L"TEVAL", CallTEVAL, nullptr, 1, 1, 0x0000, {0}, 0, nullptr, 0x4E3, {0x43, 0x00}, VarFuncLayoutFunction, 1053, 0, nullptr, nullptr, 0, 0},  // 61
    {L"NORMALD", CallNORMALD, nullptr, 1, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x05, 0x00}, VarFuncLayoutFunction, 1054, 0, nullptr, nullptr, 0x36F1, 10},  // 62
    {L"NORMALD_CDF", CallNORMALD_CDF, nullptr, 1, 4, 0x000F, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x06, 0x00}, VarFuncLayoutFunction, 1055, 0, nullptr, nullptr, 0x36F1, 10},  // 63
    {L"NORMALD_ICDF", CallNORMALD_ICDF, nullptr, 1, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x07, 0x00}, VarFuncLayoutFunction, 1056, 0, nullptr, nullptr, 0x36F1, 10},  // 64
    {L"BINOMIAL", CallBINOMIAL, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x05, 0x00}, VarFuncLayoutFunction, 1057, 0, nullptr, nullptr, 0x36F2, 50},  // 65
    {L"BINOMIAL_CDF", CallBINOMIAL_CDF, nullptr, 3, 4, 0x000F, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x06, 0x00}, VarFuncLayoutFunction, 1058, 0, nullptr, nullptr, 0x36F2, 50},  // 66
    {L"BINOMIAL_ICDF", CallBINOMIAL_ICDF, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x07, 0x00}, VarFuncLayoutFunction, 1059, 0, nullptr, nullptr, 0x36F2, 50},  // 67
    {L"CHISQUARE", CallCHISQUARE, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x05, 0x00}, VarFuncLayoutFunction, 1060, 0, nullptr, nullptr, 0x36F3, 30},  // 68
    {L"CHISQUARE_CDF", CallCHISQUARE_CDF, nullptr, 2, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x06, 0x00}, VarFuncLayoutFunction, 1061, 0, nullptr, nullptr, 0x36F3, 30},  // 69
    {L"CHISQUARE_ICDF", CallCHISQUARE_ICDF, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x07, 0x00}, VarFuncLayoutFunction, 1062, 0, nullptr, nullptr, 0x36F3, 30},  // 70
    {L"FISHER", CallFISHER, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x05, 0x00}, VarFuncLayoutFunction, 1063, 0, nullptr, nullptr, 0x36F4, 40},  // 71
    {L"FISHER_CDF", CallFISHER_CDF, nullptr, 3, 4, 0x000F, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x06, 0x00}, VarFuncLayoutFunction, 1064, 0, nullptr, nullptr, 0x36F4, 40},  // 72
    {L"FISHER_ICDF", CallFISHER_ICDF, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x07, 0x00}, VarFuncLayoutFunction, 1065, 0, nullptr, nullptr, 0x36F4, 40},  // 73
    {L"POISSON", CallPOISSON, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x05, 0x00}, VarFuncLayoutFunction, 1066, 0, nullptr, nullptr, 0x36F5, 70},  // 74
    {L"POISSON_CDF", CallPOISSON_CDF, nullptr, 2, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x06, 0x00}, VarFuncLayoutFunction, 1067, 0, nullptr, nullptr, 0x36F5, 70},  // 75
    {L"POISSON_ICDF", CallPOISSON_ICDF, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x07, 0x00}, VarFuncLayoutFunction, 1068, 0, nullptr, nullptr, 0x36F5, 70},  // 76
    {L"STUDENT", CallSTUDENT, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x05, 0x00}, VarFuncLayoutFunction, 1069, 0, nullptr, nullptr, 0x36F6, 20},  // 77
    {L"STUDENT_CDF", CallSTUDENT_CDF, nullptr, 2, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x06, 0x00}, VarFuncLayoutFunction, 1070, 0, nullptr, nullptr, 0x36F6, 20},  // 78
    {L"STUDENT_ICDF", CallSTUDENT_ICDF, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x07, 0x00}, VarFuncLayoutFunction, 1071, 0, nullptr, nullptr, 0x36F6, 20},  // 79
    {L"GEOMETRIC", CallGEOMETRIC, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x05, 0x00}, VarFuncLayoutFunction, 1069, 0, nullptr, nullptr, 0x36F7, 60},  // 80
    {L"GEOMETRIC_CDF", CallGEOMETRIC_CDF, nullptr, 2, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x06, 0x00}, VarFuncLayoutFunction, 1070, 0, nullptr, nullptr, 0x36F7, 60},  // 81
    {L"GEOMETRIC_ICDF", CallGEOMETRIC_ICDF, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x07, 0x00}, VarFuncLayoutFunction, 1071, 0, nullptr, nullptr, 0x36F7, 60},  // 82
    {L"SIN", CallSIN, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x4C8, {0x4E, 0x00}, VarFuncLayoutFunction, 1077, 0, nullptr, DeriveSIN, 0, 0},  // 83
    {L"ASIN", CallASIN, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x36A, {0x4E, 0x00}, VarFuncLayoutFunction, 1074, 0, nullptr, DeriveASIN, 0, 0},  // 84
    {L"CSC", CallCSC, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x25C, {0x13, 0x00}, VarFuncLayoutFunction, 1179, 0, nullptr, DeriveCSC, 0, 10},  // 85
    {L"ACSC", CallACSC, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x25D, {0x13, 0x00}, VarFuncLayoutFunction, 1177, 0, nullptr, DeriveACSC, 0, 20},  // 86
    {L"COS", CallCOS, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x39C, {0x4E, 0x00}, VarFuncLayoutFunction, 1076, 0, nullptr, DeriveCOS, 0, 0},  // 87
    {L"ACOS", CallACOS, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x356, {0x4E, 0x00}, VarFuncLayoutFunction, 1073, 0, nullptr, DeriveACOS, 0, 0},  // 88
    {L"SEC", CallSEC, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x25E, {0x13, 0x00}, VarFuncLayoutFunction, 1180, 0, nullptr, DeriveSEC, 0, 30},  // 89
    {L"ASEC", CallASEC, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x25F, {0x13, 0x00}, VarFuncLayoutFunction, 1178, 0, nullptr, DeriveASEC, 0, 40},  // 90
    {L"TAN", CallTAN, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x557, {0x4E, 0x00}, VarFuncLayoutFunction, 1078, 0, nullptr, DeriveTAN, 0, 0},  // 91
    {L"ATAN", CallATAN, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x36C, {0x4E, 0x00}, VarFuncLayoutFunction, 1075, 0, nullptr, DeriveATAN, 0, 0},  // 92
    {L"COT", CallCOT, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x260, {0x13, 0x00}, VarFuncLayoutFunction, 1079, 0, nullptr, DeriveCOT, 0, 50},  // 93
    {L"ACOT", CallACOT, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x261, {0x13, 0x00}, VarFuncLayoutFunction, 1072, 0, nullptr, DeriveACOT, 0, 60},  // 94
    {L"SINH", CallSINH, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x263, {0x09, 0x00}, VarFuncLayoutFunction, 1084, 0, nullptr, DeriveSINH, 0, 10},  // 95
    {L"ASINH", CallASINH, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x264, {0x09, 0x00}, VarFuncLayoutFunction, 1081, 0, nullptr, DeriveASINH, 0, 20},  // 96
    {L"COSH", CallCOSH, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x265, {0x09, 0x00}, VarFuncLayoutFunction, 1083, 0, nullptr, DeriveCOSH, 0, 30},  // 97
    {L"ACOSH", CallACOSH, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x266, {0x09, 0x00}, VarFuncLayoutFunction, 1080, 0, nullptr, DeriveACOSH, 0, 40},  // 98
    {L"TANH", CallTANH, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x267, {0x09, 0x00}, VarFuncLayoutFunction, 1085, 0, nullptr, DeriveTANH, 0, 50},  // 99
    {L"ATANH", CallATANH, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x268, {0x09, 0x00}, VarFuncLayoutFunction, 1082, 0, nullptr, DeriveATANH, 0, 60},  // 100
    {L"ALOG", CallALOG, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x258, {0x03, 0x00}, VarFuncLayoutFunction, 1086, 0, nullptr, DeriveALOG, 0, 10},  // 101
    {L"LOG", CallLOG, nullptr, 1, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x43D, {0x4E, 0x00}, VarFuncLayoutFunction, 1087, 0, nullptr, DeriveLOG, 0, 0},  // 102
    {L"LN", CallLN, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x439, {0x4E, 0x00}, VarFuncLayoutFunction, 1088, 0, nullptr, DeriveLN, 0, 0},  // 103
    {L"EXP", CallEXP, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3C1, {0x4E, 0x00}, VarFuncLayoutFunction, 1089, 0, nullptr, DeriveEXP, 0, 0},  // 104
    {L"EXPM1", CallEXPM1, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x259, {0x03, 0x00}, VarFuncLayoutFunction, 1090, 0, nullptr, nullptr, 0, 20},  // 105
    {L"LNP1", CallLNP1, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x25A, {0x03, 0x00}, VarFuncLayoutFunction, 1091, 0, nullptr, nullptr, 0, 30},  // 106
    {L"SQRT", CallSQRT, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x568, {0x4E, 0x00}, VarFuncLayoutRoot, 1000, 0, nullptr, nullptr, 0, 0},  // 107
    {L"SETBITS", CallSETBITS, nullptr, 1, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x4E0, {0x41, 0x00}, VarFuncLayoutFunction, 1266, 0, nullptr, nullptr, 0, 0},  // 108
    {L"GETBITS", CallGETBITS, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3EB, {0x41, 0x00}, VarFuncLayoutFunction, 1267, 0, nullptr, nullptr, 0, 0},  // 109
    {L"SETBASE", CallSETBASE, nullptr, 1, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x4DF, {0x41, 0x00}, VarFuncLayoutFunction, 1268, 0, nullptr, nullptr, 0, 0},  // 110
    {L"GETBASE", CallGETBASE, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3EA, {0x41, 0x00}, VarFuncLayoutFunction, 1269, 0, nullptr, nullptr, 0, 0},  // 111
    {L"B→R", CallBtoR, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x37D, {0x41, 0x00}, VarFuncLayoutFunction, 1270, 0, nullptr, nullptr, 0, 0},  // 112
    {L"R→B", CallRtoB, nullptr, 1, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x4DE, {0x41, 0x00}, VarFuncLayoutFunction, 1271, 0, nullptr, nullptr, 0, 0},  // 113
    {L"CONCAT", CallCONCAT, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, 0x28E, {0x0A, 0x00}, VarFuncLayoutFunction, 1109, 0, nullptr, nullptr, 0x36F8, 40},  // 114
    {L"ΔLIST", CallDeltaLIST, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, 0x291, {0x0A, 0x00}, VarFuncLayoutFunction, 1110, 0, nullptr, nullptr, 0x36FB, 70},  // 115
    {L"MAKELIST", CallMAKELIST, nullptr, 4, 5, 0x001C, {0}, 0, nullptr, 0x28B, {0x0A, 0x00}, VarFuncLayoutFunction, 1111, 0, nullptr, nullptr, 0x36FC, 10},  // 116
    {L"ΠLIST", CallPiLIST, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, 0x293, {0x0A, 0x00}, VarFuncLayoutFunction, 1112, 0, nullptr, nullptr, 0x36FA, 90},  // 117
    {L"POS", CallPOS, nullptr, 2, 2, 0x0003, {0}, 0, nullptr, 0x28F, {0x0A, 0x00}, VarFuncLayoutFunction, 1113, 0, nullptr, nullptr, 0x36FD, 50},  // 118
    {L"REVERSE", CallREVERSE, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, 0x28D, {0x0A, 0x00}, VarFuncLayoutFunction, 1114, 0, nullptr, nullptr, 0x36FE, 30},  // 119
    {L"SIZE", CallSIZE, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, 0x290, {0x0A, 0x00}, VarFuncLayoutFunction, 1115, 0, nullptr, nullptr, 0x36FF, 60},  // 120
    {L"ΣLIST", CallSigmaLIST, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, 0x292, {0x0A, 0x00}, VarFuncLayoutFunction, 1116, 0, nullptr, nullptr, 0x36F9, 80},  // 121
    {L"SORT", CallSORT, nullptr, 1, 2, 0xFFFF, {0}, 0, nullptr, 0x28C, {0x0A, 0x00}, VarFuncLayoutFunction, 1117, 0, nullptr, nullptr, 0x3700, 20},  // 122
    {L"INTERSECT", CallINTERSECT, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, 0x295, {0x0A, 0x00}, VarFuncLayoutFunction, 1273, 0, nullptr, nullptr, 0x37AA, 110},  // 123
    {L"DIFFERENCE", CallDIFFERENCE, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, 0x294, {0x0A, 0x00}, VarFuncLayoutFunction, 1274, 0, nullptr, nullptr, 0x37AB, 105},  // 124
    {L"UNION", CallUNION, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, 0x296, {0x0A, 0x00}, VarFuncLayoutFunction, 1284, 0, nullptr, nullptr, 0x37AD, 100},  // 125
    {L"EQ", CallEQ, nullptr, 2, 2, 0x0003, {0}, 0, nullptr, 0x5C0, {0x0A, 0x00}, VarFuncLayoutFunction, 1019, 0, nullptr, nullptr, 0, 115},  // 126
    {L"SUPPRESS", CallSUPPRESS, nullptr, 2, 3, 0x0007, {0}, 0, nullptr, 0x66B, {0x0A, 0x00}, VarFuncLayoutFunction, 1019, 0, nullptr, nullptr, 0xB76, 43},  // 127
    {L"INSERT", CallINSERT, nullptr, 3, 3, 0x0007, {0}, 0, nullptr, 0x66C, {0x0A, 0x00}, VarFuncLayoutFunction, 1019, 0, nullptr, nullptr, 0x61C, 46},  // 128
    {L"EDITLIST", CallEDITLIST, nullptr, 1, 3, 0x0006, {0}, 0, nullptr, 0x3B3, {0x42, 0x00}, VarFuncLayoutFunction, 1118, 0, nullptr, nullptr, 0, 0},  // 129
    {L"ITERATE", CallITERATE, nullptr, 4, 4, 0x000C, {0}, VarFuncMapLists, nullptr, 0x41D, {0x43, 0x00}, VarFuncLayoutFunction, 1119, 0, nullptr, nullptr, 0, 0},  // 130
    {L"Σ", CallSigma, nullptr, 4, 4, 0x001C, {0}, VarFuncMapLists | VarFuncWholeTerm, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutSum, 1120, 0, nullptr, DeriveSigma, 0, 0},  // 131
    {L"EXECON", CallEXECON, nullptr, 2, 16, 0xFFFF, {0}, 0, nullptr, 0x3C0, {0x43, 0x00}, VarFuncLayoutFunction, 1121, 0, nullptr, nullptr, 0, 0},  // 132
    {L"CROSS", CallCROSS, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x2BF, {0x0C, 0x00}, VarFuncLayoutFunction, 1124, 0, nullptr, nullptr, 0, 10},  // 133
    {L"DET", CallDET, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x299, {0x0B, 0x00}, VarFuncLayoutFunction, 1125, 0, nullptr, nullptr, 0, 20},  // 134
    {L"DOT", CallDOT, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x2C0, {0x0C, 0x00}, VarFuncLayoutFunction, 1126, 0, nullptr, nullptr, 0, 20},  // 135
    {L"IDENMAT", CallIDENMAT, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x29D, {0x0E, 0x00}, VarFuncLayoutFunction, 1129, 0, nullptr, nullptr, 0, 20},  // 136
    {L"MAKEMAT", CallMAKEMAT, nullptr, 2, 3, 0x0006, {0}, VarFuncMapLists, nullptr, 0x29C, {0x0E, 0x00}, VarFuncLayoutFunction, 1133, 0, nullptr, nullptr, 0, 10},  // 137
    {L"RANK", CallRANK, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x2AA, {0x0D, 0x00}, VarFuncLayoutFunction, 1135, 0, nullptr, nullptr, 0, 70},  // 138
    {L"RREF", CallRREF, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x29A, {0x0B, 0x00}, VarFuncLayoutFunction, 1137, 0, nullptr, nullptr, 0, 30},  // 139
    {L"TRACE", CallTRACE, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x2AC, {0x0D, 0x00}, VarFuncLayoutFunction, 1143, 0, nullptr, nullptr, 0, 90},  // 140
    {L"TRN", CallTRN, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x298, {0x0B, 0x00}, VarFuncLayoutFunction, 1144, 0, nullptr, nullptr, 0, 10},  // 141
    {L"COMB", CallCOMB, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x26B, {0x12, 0x00}, VarFuncLayoutFunction, 1148, 0, nullptr, nullptr, 0, 20},  // 142
    {L"PERM", CallPERM, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x26C, {0x12, 0x00}, VarFuncLayoutFunction, 1149, 0, nullptr, nullptr, 0, 30},  // 143
    {L"RANDOM", CallRANDOM, nullptr, 0, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x26E, {0x04, 0x00}, VarFuncLayoutFunction, 1150, 0, nullptr, nullptr, 0, 10},  // 144
    {L"RANDNORM", CallRANDNORM, nullptr, 0, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x270, {0x04, 0x00}, VarFuncLayoutFunction, 1151, 0, nullptr, nullptr, 0, 30},  // 145
    {L"RANDINT", CallRANDINT, nullptr, 0, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x26F, {0x04, 0x00}, VarFuncLayoutFunction, 1275, 0, nullptr, nullptr, 0, 20},  // 146
    {L"RANDSEED", CallRANDSEED, nullptr, 0, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x271, {0x04, 0x00}, VarFuncLayoutFunction, 1152, 0, nullptr, nullptr, 0, 40},  // 147
    {L"CEILING", CallCEILING, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x243, {0x11, 0x00}, VarFuncLayoutFunction, 1157, 0, nullptr, nullptr, 0, 10},  // 148
    {L"FLOOR", CallFLOOR, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x244, {0x11, 0x00}, VarFuncLayoutFunction, 1158, 0, nullptr, nullptr, 0, 20},  // 149
    {L"FNROOT", CallSOLVE, nullptr, 2, 4, 0x000C, {0}, VarFuncMapLists, nullptr, 0x24F, {0x01, 0x00}, VarFuncLayoutFunction, 1159, 0, nullptr, nullptr, 0, 40},  // 150
    {L"FP", CallFP, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x246, {0x11, 0x00}, VarFuncLayoutFunction, 1160, 0, nullptr, nullptr, 0, 40},  // 151
    {L"HMS→", CallHMSto, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3FF, {0x4E, 0x00}, VarFuncLayoutFunction, 1161, 0, nullptr, nullptr, 0, 0},  // 152
    {L"→HMS", CalltoHMS, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3FE, {0x4E, 0x00}, VarFuncLayoutFunction, 1162, 0, nullptr, nullptr, 0, 0},  // 153
    {L"DDAYS", CallDDAYS, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x3D4, {0x4E, 0x00}, VarFuncLayoutFunction, 1276, 0, nullptr, nullptr, 0, 0},  // 154
    {L"DATEADD", CallDATEADD, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x3D5, {0x4E, 0x00}, VarFuncLayoutFunction, 1277, 0, nullptr, nullptr, 0, 0},  // 155
    {L"DAYOFWEEK", CallDAYOFWEEK, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3D6, {0x4E, 0x00}, VarFuncLayoutFunction, 1278, 0, nullptr, nullptr, 0, 0},  // 156
    {L"IP", CallIP, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x245, {0x11, 0x00}, VarFuncLayoutFunction, 1163, 0, nullptr, nullptr, 0, 30},  // 157
    {L"MANT", CallMANT, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x249, {0x11, 0x00}, VarFuncLayoutFunction, 1164, 0, nullptr, nullptr, 0, 70},  // 158
    {L"MAX", CallMAXMIN, nullptr, 1, 16, 0xFFFF, {0}, VarFuncMapLists | VarFuncWholeList, nullptr, 0x24C, {0x01, 0x00}, VarFuncLayoutFunction, 1165, 0, nullptr, nullptr, 0, 10},  // 159
    {L"MIN", CallMAXMIN, nullptr, 1, 16, 0xFFFF, {1}, VarFuncMapLists | VarFuncWholeList, nullptr, 0x24D, {0x01, 0x00}, VarFuncLayoutFunction, 1166, 0, nullptr, nullptr, 0, 20},  // 160
    {L"%", CallPercent, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x250, {0x01, 0x00}, VarFuncLayoutFunction, 1167, 0, nullptr, nullptr, 0, 50},  // 161
    {L"%CHANGE", CallPercentCHANGE, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x510, {0x4E, 0x00}, VarFuncLayoutFunction, 1168, 0, nullptr, nullptr, 0, 0},  // 162
    {L"%TOTAL", CallPercentTOTAL, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x511, {0x4E, 0x00}, VarFuncLayoutFunction, 1169, 0, nullptr, nullptr, 0, 0},  // 163
    {L"ROUND", CallROUND, nullptr, 1, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x247, {0x11, 0x00}, VarFuncLayoutFunction, 1170, 0, nullptr, nullptr, 0, 50},  // 164
    {L"SIGN", CallSIGN, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x256, {0x02, 0x00}, VarFuncLayoutFunction, 1171, 0, nullptr, DeriveSIGN, 0, 50},  // 165
    {L"TRUNCATE", CallTRUNCATE, nullptr, 1, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x248, {0x11, 0x00}, VarFuncLayoutFunction, 1172, 0, nullptr, nullptr, 0, 60},  // 166
    {L"XPON", CallXPON, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x24A, {0x11, 0x00}, VarFuncLayoutFunction, 1173, 0, nullptr, nullptr, 0, 80},  // 167
    {L"ABS", CallABS, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x2A4, {0x0D, 0x00}, VarFuncLayoutAbs, 1174, 0, nullptr, DeriveABS, 0, 10},  // 168
    {L"→Qπ", CallToQpi, nullptr, 1, 2, 0xFFFF, {0}, VarFuncMapLists, nullptr, 0x6B8, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 169
    {L"IFTE", CallIFTE, nullptr, 2, 3, 0x0001, {0}, 0, nullptr, 0x40A, {0x4E, 0x00}, VarFuncLayoutFunction, 1175, 0, nullptr, nullptr, 0, 0},  // 170
    {L"PIECEWISE", CallPIECEWISE, nullptr, 1, 16, 0x0000, {0}, 0, nullptr, 0x46B, {0x4E, 0x00}, VarFuncLayoutPiecewise, 1176, 0, nullptr, nullptr, 0, 0},  // 171
    {L"ASC", CallASC, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x369, {0x3B, 0x00}, VarFuncLayoutFunction, 1181, 0, nullptr, nullptr, 0, 0},  // 172
    {L"CHAR", CallCHAR, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, 0x386, {0x3B, 0x00}, VarFuncLayoutFunction, 1182, 0, nullptr, nullptr, 0, 0},  // 173
    {L"DIM", CallSIZE, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3AB, {0x3B, 0x00}, VarFuncLayoutFunction, 1183, 0, nullptr, nullptr, 0, 0},  // 174
    {L"EXPR", CallEXPR, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x3C7, {0x3B, 0x00}, VarFuncLayoutFunction, 1184, 0, nullptr, nullptr, 0, 0},  // 175
    {L"STRING", CallSTRING, nullptr, 1, 5, 0xFFFF, {0}, 0, nullptr, 0x4D2, {0x3B, 0x00}, VarFuncLayoutFunction, 1185, 0, nullptr, nullptr, 0, 0},  // 176
    {L"INSTRING", CallINSTRING, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x410, {0x3B, 0x00}, VarFuncLayoutFunction, 1186, 0, nullptr, nullptr, 0, 0},  // 177
    {L"LEFT", CallLEFT, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x42D, {0x3B, 0x00}, VarFuncLayoutFunction, 1187, 0, nullptr, nullptr, 0, 0},  // 178
    {L"RIGHT", CallRIGHT, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x4D1, {0x3B, 0x00}, VarFuncLayoutFunction, 1188, 0, nullptr, nullptr, 0, 0},  // 179
    {L"MID", CallMID, nullptr, 2, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x44C, {0x3B, 0x00}, VarFuncLayoutFunction, 1189, 0, nullptr, nullptr, 0, 0},  // 180
    {L"ROTATE", CallROTATE, nullptr, 2, 16, 0xFFFF, {0}, 0, nullptr, 0x4D0, {0x3B, 0x00}, VarFuncLayoutFunction, 1190, 0, nullptr, nullptr, 0, 0},  // 181
    {L"STRINGFROMID", CallSTRINGFROMID, nullptr, 1, 1, 0x0003, {0}, VarFuncMapLists, nullptr, 0x4CF, {0x3B, 0x00}, VarFuncLayoutFunction, 1191, 0, nullptr, nullptr, 0, 0},  // 182
    {L"LOWER", CallLOWER, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x442, {0x3B, 0x00}, VarFuncLayoutFunction, 1282, 0, nullptr, nullptr, 0, 0},  // 183
    {L"UPPER", CallUPPER, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x4EE, {0x3B, 0x00}, VarFuncLayoutFunction, 1283, 0, nullptr, nullptr, 0, 0},  // 184
    {L"ARC", CallARC, nullptr, 2, 7, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1092, 0, nullptr, nullptr, 0, 0},  // 185
    {L"ARC_P", CallARC, nullptr, 2, 7, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1092, 0, nullptr, nullptr, 0, 0},  // 186
    {L"BLIT", CallBLIT, nullptr, 1, 12, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1093, 0, nullptr, nullptr, 0, 0},  // 187
    {L"BLIT_P", CallBLIT, nullptr, 1, 12, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1093, 0, nullptr, nullptr, 0, 0},  // 188
    {L"DIMGROB", CallDIMGROB, nullptr, 2, 4, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1094, 0, nullptr, nullptr, 0, 0},  // 189
    {L"DIMGROB_P", CallDIMGROB, nullptr, 2, 4, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1094, 0, nullptr, nullptr, 0, 0},  // 190
    {L"GETPIX", CallGETPIX, nullptr, 1, 3, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1095, 0, nullptr, nullptr, 0, 0},  // 191
    {L"GETPIX_P", CallGETPIX, nullptr, 1, 3, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1095, 0, nullptr, nullptr, 0, 0},  // 192
    {L"GROBH", CallGROBH, nullptr, 0, 1, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1096, 0, nullptr, nullptr, 0, 0},  // 193
    {L"GROBH_P", CallGROBH, nullptr, 0, 1, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1096, 0, nullptr, nullptr, 0, 0},  // 194
    {L"GROBW", CallGROBW, nullptr, 0, 1, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1097, 0, nullptr, nullptr, 0, 0},  // 195
    {L"GROBW_P", CallGROBW, nullptr, 0, 1, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1097, 0, nullptr, nullptr, 0, 0},  // 196
    {L"INVERT", CallINVERT, nullptr, 0, 5, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1098, 0, nullptr, nullptr, 0, 0},  // 197
    {L"INVERT_P", CallINVERT, nullptr, 0, 5, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1098, 0, nullptr, nullptr, 0, 0},  // 198
    {L"LINE", CallLINE, nullptr, 2, 6, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1099, 0, nullptr, nullptr, 0, 0},  // 199
    {L"LINE_P", CallLINE, nullptr, 2, 6, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1099, 0, nullptr, nullptr, 0, 0},  // 200
    {L"PIXOFF", CallPIXOFF, nullptr, 1, 3, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1100, 0, nullptr, nullptr, 0, 0},  // 201
    {L"PIXOFF_P", CallPIXOFF, nullptr, 1, 3, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1100, 0, nullptr, nullptr, 0, 0},  // 202
    {L"PIXON", CallPIXON, nullptr, 1, 4, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1101, 0, nullptr, nullptr, 0, 0},  // 203
    {L"PIXON_P", CallPIXON, nullptr, 1, 4, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1101, 0, nullptr, nullptr, 0, 0},  // 204
    {L"RECT", CallRECT, nullptr, 0, 7, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1102, 0, nullptr, nullptr, 0, 0},  // 205
    {L"RECT_P", CallRECT, nullptr, 0, 7, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1102, 0, nullptr, nullptr, 0, 0},  // 206
    {L"SUBGROB", CallSUBGROB, nullptr, 1, 6, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1103, 0, nullptr, nullptr, 0, 0},  // 207
    {L"SUBGROB_P", CallSUBGROB, nullptr, 1, 6, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1103, 0, nullptr, nullptr, 0, 0},  // 208
    {L"TEXTOUT", CallTEXTOUT, nullptr, 2, 8, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1104, 0, nullptr, nullptr, 0, 0},  // 209
    {L"TEXTOUT_P", CallTEXTOUT, nullptr, 2, 8, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1104, 0, nullptr, nullptr, 0, 0},  // 210
    {L"FILLPOLY", CallFILLPOLY, nullptr, 2, 4, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1105, 0, nullptr, nullptr, 0, 0},  // 211
    {L"FILLPOLY_P", CallFILLPOLY, nullptr, 2, 4, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1105, 0, nullptr, nullptr, 0, 0},  // 212
    {L"TRIANGLE", CallTRIANGLE, nullptr, 0, 15, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3E, 0x00}, VarFuncLayoutFunction, 1106, 0, nullptr, nullptr, 0, 0},  // 213
    {L"TRIANGLE_P", CallTRIANGLE, nullptr, 0, 15, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3D, 0x00}, VarFuncLayoutFunction, 1106, 0, nullptr, nullptr, 0, 0},  // 214
    {L"DRAWMENU", CallDRAWMENU, nullptr, 1, 6, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3C, 0x00}, VarFuncLayoutFunction, 1107, 0, nullptr, nullptr, 0, 0},  // 215
    {L"FREEZE", CallFREEZE, nullptr, 0, 0, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x3C, 0x00}, VarFuncLayoutFunction, 1108, 0, nullptr, nullptr, 0, 0},  // 216
    {L"C→PX", CallCtoPX, nullptr, 1, 2, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3C, 0x00}, VarFuncLayoutFunction, 1122, 0, nullptr, nullptr, 0, 0},  // 217
    {L"PX→C", CallPXtoC, nullptr, 1, 2, 0xFFFF, {1}, 0, nullptr, NoHelpId, {0x3C, 0x00}, VarFuncLayoutFunction, 1123, 0, nullptr, nullptr, 0, 0},  // 218
    {L"ADDCOL", CallADDCOL, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x357, {0x3F, 0x00}, VarFuncLayoutFunction, 1222, 0, nullptr, nullptr, 0, 0},  // 219
    {L"ADDROW", CallADDROW, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x35B, {0x3F, 0x00}, VarFuncLayoutFunction, 1223, 0, nullptr, nullptr, 0, 0},  // 220
    {L"DELCOL", CallDELCOL, nullptr, 2, 2, 0x0007, {0}, VarFuncMapLists, nullptr, 0x3A6, {0x3F, 0x00}, VarFuncLayoutFunction, 1224, 0, nullptr, nullptr, 0, 0},  // 221
    {L"DELROW", CallDELROW, nullptr, 2, 2, 0x0007, {0}, VarFuncMapLists, nullptr, 0x3A8, {0x3F, 0x00}, VarFuncLayoutFunction, 1225, 0, nullptr, nullptr, 0, 0},  // 222
    {L"EDITMAT", CallEDITMAT, nullptr, 1, 3, 0x0006, {0}, 0, nullptr, 0x3D1, {0x3F, 0x00}, VarFuncLayoutFunction, 1226, 0, nullptr, nullptr, 0, 0},  // 223
    {L"RANDMAT", CallRANDMAT, nullptr, 1, 5, 0xFFFF, {0}, VarFuncMapLists, nullptr, 0x29E, {0x0E, 0x00}, VarFuncLayoutFunction, 1227, 0, nullptr, nullptr, 0, 30},  // 224
    {L"REDIM", CallREDIM, nullptr, 2, 2, 0x0007, {0}, 0, nullptr, 0x4D8, {0x3F, 0x00}, VarFuncLayoutFunction, 1228, 0, nullptr, nullptr, 0, 0},  // 225
    {L"REPLACE", CallREPLACE, nullptr, 3, 3, 0x0007, {0}, 0, nullptr, 0x59D, {0x3F, 0x00}, VarFuncLayoutFunction, 1229, 0, nullptr, nullptr, 0, 0},  // 226
    {L"SCALE", CallSCALE, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x4DD, {0x3F, 0x00}, VarFuncLayoutFunction, 1230, 0, nullptr, nullptr, 0, 0},  // 227
    {L"SCALEADD", CallSCALEADD, nullptr, 4, 4, 0x000F, {0}, VarFuncMapLists, nullptr, 0x4D9, {0x3F, 0x00}, VarFuncLayoutFunction, 1231, 0, nullptr, nullptr, 0, 0},  // 228
    {L"SUB", CallSUB, nullptr, 3, 3, 0x000F, {0}, 0, nullptr, 0x4DA, {0x3F, 0x00}, VarFuncLayoutFunction, 1232, 0, nullptr, nullptr, 0, 0},  // 229
    {L"SWAPCOL", CallSWAPCOL, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x4DB, {0x3F, 0x00}, VarFuncLayoutFunction, 1233, 0, nullptr, nullptr, 0, 0},  // 230
    {L"SWAPROW", CallSWAPROW, nullptr, 3, 3, 0x0007, {0}, VarFuncMapLists, nullptr, 0x4DC, {0x3F, 0x00}, VarFuncLayoutFunction, 1234, 0, nullptr, nullptr, 0, 0},  // 231
    {L"WAIT", CallWAIT, nullptr, 0, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1127, 0, nullptr, nullptr, 0, 0},  // 232
    {L"MOUSE", CallMOUSE, nullptr, 0, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1128, 0, nullptr, nullptr, 0, 0},  // 233
    {L"GETKEY", CallGETKEY, nullptr, 0, 0, 0x0001, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1130, 0, nullptr, nullptr, 0, 0},  // 234
    {L"ISKEYDOWN", CallISKEYDOWN, nullptr, 0, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1131, 0, nullptr, nullptr, 0, 0},  // 235
    {L"PRINT", CallPRINT, nullptr, 0, 1, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1132, 0, nullptr, nullptr, 0, 0},  // 236
    {L"MSGBOX", CallMSGBOX, nullptr, 1, 2, 0x0003, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1134, 0, nullptr, nullptr, 0, 0},  // 237
    {L"CHOOSE", CallCHOOSE, nullptr, 3, 16, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1136, 0, nullptr, nullptr, 0, 0},  // 238
    {L"CHOOSEDATE", CallCHOOSEDATE, nullptr, 1, 4, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1138, 0, nullptr, nullptr, 0, 0},  // 239
    {L"INPUT", CallINPUT, nullptr, 1, 6, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1139, 0, nullptr, nullptr, 0, 0},  // 240
    {L"DEBUG", CallDEBUG, nullptr, 0, 1, 0x0000, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1140, 0, nullptr, nullptr, 0, 0},  // 241
    {L"STARTAPP", CallSTARTAPP, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1141, 0, nullptr, nullptr, 0, 0},  // 242
    {L"STARTVIEW", CallSTARTVIEW, nullptr, 1, 2, 0x0003, {0}, 0, nullptr, NoHelpId, {0x42, 0x00}, VarFuncLayoutFunction, 1142, 0, nullptr, nullptr, 0, 0},  // 243
    {L"MKSA", CallMKSA, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x3A, 0x00}, VarFuncLayoutFunction, 1145, 0, nullptr, nullptr, 0, 0},  // 244
    {L"CONVERT", CallCONVERT, nullptr, 2, 3, 0x0007, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x3A, 0x00}, VarFuncLayoutFunction, 1146, 0, nullptr, nullptr, 0, 0},  // 245
    {L"UFACTOR", CallUFACTOR, nullptr, 2, 2, 0x0003, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x3A, 0x00}, VarFuncLayoutFunction, 1147, 0, nullptr, nullptr, 0, 0},  // 246
    {L"USIMPLIFY", CallUSIMPLIFY, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, NoHelpId, {0x3A, 0x00}, VarFuncLayoutFunction, 1153, 0, nullptr, nullptr, 0, 0},  // 247
    {L"AND", CallAND, nullptr, 1, 16, 0x0001, {8}, VarFuncMapLists | VarFuncHidden | VarFuncWholeList | VarFuncFunctionForm, PrintNamedInfix, 0x35F, {0x15, 0x00}, VarFuncLayoutWordOperator, 1025, 0, nullptr, nullptr, 0, 0},  // 248
    {L"OR", CallOR, nullptr, 1, 16, 0x0001, {9}, VarFuncMapLists | VarFuncHidden | VarFuncWholeList | VarFuncFunctionForm, PrintNamedInfix, 0x462, {0x15, 0x00}, VarFuncLayoutWordOperator, 1026, 0, nullptr, nullptr, 0, 0},  // 249
    {L"XOR", CallXOR, nullptr, 1, 16, 0xFFFF, {9}, VarFuncMapLists | VarFuncHidden | VarFuncWholeList | VarFuncFunctionForm, PrintNamedInfix, 0x4FB, {0x15, 0x00}, VarFuncLayoutWordOperator, 1027, 0, nullptr, nullptr, 0, 0},  // 250
    {L"BITAND", CallBITAND, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, 0x372, {0x41, 0x00}, VarFuncLayoutFunction, 1249, 0, nullptr, nullptr, 0, 0},  // 251
    {L"BITOR", CallBITOR, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, 0x374, {0x41, 0x00}, VarFuncLayoutFunction, 1250, 0, nullptr, nullptr, 0, 0},  // 252
    {L"BITXOR", CallBITXOR, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, 0x377, {0x41, 0x00}, VarFuncLayoutFunction, 1251, 0, nullptr, nullptr, 0, 0},  // 253
    {L"BITNOT", CallBITNOT, nullptr, 1, 1, 0x0001, {0}, VarFuncMapLists, nullptr, 0x373, {0x41, 0x00}, VarFuncLayoutFunction, 1252, 0, nullptr, nullptr, 0, 0},  // 254
    {L"BITSR", CallBITSR, nullptr, 1, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x376, {0x41, 0x00}, VarFuncLayoutFunction, 1253, 0, nullptr, nullptr, 0, 0},  // 255
    {L"BITSL", CallBITSL, nullptr, 1, 2, 0x0003, {0}, VarFuncMapLists, nullptr, 0x375, {0x41, 0x00}, VarFuncLayoutFunction, 1254, 0, nullptr, nullptr, 0, 0},  // 256
    {.name = L"MAXREAL", .evaluate = CallConstant, .store = nullptr, .minArgs = 0, .maxArgs = 0, .evalMask = 0x0000, .paramAddress = &ZQ_Max_L, .flags = 0, .print = nullptr, .helpId = NoHelpId, .menuSections = {0x4E, 0x00}, .layout = VarFuncLayoutFunction, .commandId = 0, .commandId2 = 0, .owner = nullptr, .derive = DeriveConstant, .menuCaption = 0, .menuOrder = 0},  // 257
    {.name = L"MINREAL", .evaluate = CallConstant, .store = nullptr, .minArgs = 0, .maxArgs = 0, .evalMask = 0x0000, .paramAddress = &ZQ_Min_L, .flags = 0, .print = nullptr, .helpId = NoHelpId, .menuSections = {0x4E, 0x00}, .layout = VarFuncLayoutFunction, .commandId = 0, .commandId2 = 0, .owner = nullptr, .derive = DeriveConstant, .menuCaption = 0, .menuOrder = 0},  // 258
    {.name = L"e", .evaluate = CallConstant, .store = nullptr, .minArgs = 0, .maxArgs = 0, .evalMask = 0x0000, .paramAddress = &ZQ_E_L, .flags = VarFuncCaseSensitive, .print = nullptr, .helpId = NoHelpId, .menuSections = {0x4E, 0x00}, .layout = VarFuncLayoutFunction, .commandId = 0, .commandId2 = 0, .owner = nullptr, .derive = DeriveConstant, .menuCaption = 0, .menuOrder = 0},  // 259
    {.name = L"i", .evaluate = CallImaginaryUnit, .store = nullptr, .minArgs = 0, .maxArgs = 0, .evalMask = 0x0000, .paramAddress = &ZQ_i, .flags = VarFuncHidden | VarFuncCaseSensitive, .print = nullptr, .helpId = NoHelpId, .menuSections = {0x4E, 0x00}, .layout = VarFuncLayoutFunction, .commandId = 0, .commandId2 = 0, .owner = nullptr, .derive = DeriveConstant, .menuCaption = 0, .menuOrder = 0},  // 260
    {.name = L"\uE003", .evaluate = CallImaginaryUnit, .store = nullptr, .minArgs = 0, .maxArgs = 0, .evalMask = 0x0000, .paramAddress = &ZQ_i, .flags = 0, .print = nullptr, .helpId = NoHelpId, .menuSections = {0x4E, 0x00}, .layout = VarFuncLayoutFunction, .commandId = 0, .commandId2 = 0, .owner = nullptr, .derive = DeriveConstant, .menuCaption = 0, .menuOrder = 0},  // 261
    {.name = L"π", .evaluate = CallConstant, .store = nullptr, .minArgs = 0, .maxArgs = 0, .evalMask = 0x0000, .paramAddress = &ZQ_PI_L, .flags = 0, .print = nullptr, .helpId = NoHelpId, .menuSections = {0x4E, 0x00}, .layout = VarFuncLayoutFunction, .commandId = 0, .commandId2 = 0, .owner = nullptr, .derive = DeriveConstant, .menuCaption = 0, .menuOrder = 0},  // 262
    {.name = L"PI", .evaluate = CallConstant, .store = nullptr, .minArgs = 0, .maxArgs = 0, .evalMask = 0x0000, .paramAddress = &ZQ_PI_L, .flags = 0, .print = nullptr, .helpId = NoHelpId, .menuSections = {0x4E, 0x00}, .layout = VarFuncLayoutFunction, .commandId = 0, .commandId2 = 0, .owner = nullptr, .derive = DeriveConstant, .menuCaption = 0, .menuOrder = 0},  // 263
    {L"∞", CallSelf, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 264
    {L"±∞", CallSelf, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 265
    {L"HAngle", CallHAngle, SetHAngle, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x47, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 10},  // 266
    {L"HDigits", CallHDigits, SetHDigits, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x47, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 40},  // 267
    {L"HFormat", CallHFormat, SetHFormat, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x47, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 20},  // 268
    {L"HSeparator", CallHSeparator, SetHSeparator, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x47, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 30},  // 269
    {L"HComplex", CallHComplex, SetHComplex, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x47, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 50},  // 270
    {L"Entry", CallEntry, SetEntry, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x47, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 60},  // 271
    {L"Base", CallBase, SetBase, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4A, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 10},  // 272
    {L"Bits", CallBits, SetBits, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4A, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 20},  // 273
    {L"Signed", CallSigned, SetSigned, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4A, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 30},  // 274
    {L"Language", CallLanguage, SetLanguage, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 30},  // 275
    {L"Time", CallTime, SetTime, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 20},  // 276
    {L"Date", CallDate, SetDate, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 10},  // 277
    {L"Notes", CallNotes, SetNotes, 0, 1, 0x0001, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 9, 0, nullptr, nullptr, 0, 40},  // 278
    {L"Programs", CallPrograms, SetPrograms, 0, 1, 0x0001, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 9, 13, nullptr, nullptr, 0, 50},  // 279
    {L"TOff", CallTOff, SetTOff, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 60},  // 280
    {L"Theme", CallTheme, SetTheme, 0, 1, 0x0001, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 70},  // 281
    {L"HVars", CallHVars, SetHVars, 0, 2, 0x0003, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 80},  // 282
    {L"DelHVars", CallDelHVars, nullptr, 1, 1, 0x0001, {0}, VarFuncVariable | VarFuncVariableListed | VarFuncCaseSensitive, nullptr, NoHelpId, {0x4C, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 90},  // 283
    {L"Backup", CallBackup, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1285, 0, nullptr, nullptr, 0, 0},  // 284
    {L"DelBackup", CallDelBackup, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1285, 0, nullptr, nullptr, 0, 0},  // 285
    {L"Restore", CallRestore, nullptr, 0, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1285, 0, nullptr, nullptr, 0, 0},  // 286
    {L"A", GetRealVar, SetRealVar, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 287
    {L"B", GetRealVar, SetRealVar, 0, 0, 0x0000, {1}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 288
    {L"C", GetRealVar, SetRealVar, 0, 0, 0x0000, {2}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 289
    {L"D", GetRealVar, SetRealVar, 0, 0, 0x0000, {3}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 290
    {L"E", GetRealVar, SetRealVar, 0, 0, 0x0000, {4}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 291
    {L"F", GetRealVar, SetRealVar, 0, 0, 0x0000, {5}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 292
    {L"G", GetRealVar, SetRealVar, 0, 0, 0x0000, {6}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 293
    {L"H", GetRealVar, SetRealVar, 0, 0, 0x0000, {7}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 294
    {L"I", GetRealVar, SetRealVar, 0, 0, 0x0000, {8}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 295
    {L"J", GetRealVar, SetRealVar, 0, 0, 0x0000, {9}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 296
    {L"K", GetRealVar, SetRealVar, 0, 0, 0x0000, {10}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 297
    {L"L", GetRealVar, SetRealVar, 0, 0, 0x0000, {11}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 298
    {L"M", GetRealVar, SetRealVar, 0, 0, 0x0000, {12}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 299
    {L"N", GetRealVar, SetRealVar, 0, 0, 0x0000, {13}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 300
    {L"O", GetRealVar, SetRealVar, 0, 0, 0x0000, {14}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 301
    {L"P", GetRealVar, SetRealVar, 0, 0, 0x0000, {15}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 302
    {L"Q", GetRealVar, SetRealVar, 0, 0, 0x0000, {16}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 303
    {L"R", GetRealVar, SetRealVar, 0, 0, 0x0000, {17}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 304
    {L"S", GetRealVar, SetRealVar, 0, 0, 0x0000, {18}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 305
    {L"T", GetRealVar, SetRealVar, 0, 0, 0x0000, {19}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 306
    {L"U", GetRealVar, SetRealVar, 0, 0, 0x0000, {20}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 307
    {L"V", GetRealVar, SetRealVar, 0, 0, 0x0000, {21}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 308
    {L"W", GetRealVar, SetRealVar, 0, 0, 0x0000, {22}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 309
    {L"X", GetRealVar, SetRealVar, 0, 0, 0x0000, {23}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 310
    {L"Y", GetRealVar, SetRealVar, 0, 0, 0x0000, {24}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 311
    {L"Z", GetRealVar, SetRealVar, 0, 0, 0x0000, {25}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 312
    {L"θ", GetRealVar, SetRealVar, 0, 0, 0x0000, {26}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x48, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 313
    {L"Ans", CallAns, SetAns, 0, 1, 0x0001, {0}, VarFuncCaseSensitive, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 314
    {L"Z7", GetZVar, SetZVar, 0, 0, 0x0000, {7}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 315
    {L"Z8", GetZVar, SetZVar, 0, 0, 0x0000, {8}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 316
    {L"Z9", GetZVar, SetZVar, 0, 0, 0x0000, {9}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 317
    {L"Z4", GetZVar, SetZVar, 0, 0, 0x0000, {4}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 318
    {L"Z5", GetZVar, SetZVar, 0, 0, 0x0000, {5}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 319
    {L"Z6", GetZVar, SetZVar, 0, 0, 0x0000, {6}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 320
    {L"Z1", GetZVar, SetZVar, 0, 0, 0x0000, {1}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 321
    {L"Z2", GetZVar, SetZVar, 0, 0, 0x0000, {2}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 322
    {L"Z3", GetZVar, SetZVar, 0, 0, 0x0000, {3}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 323
    {L"Z0", GetZVar, SetZVar, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x44, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 324
    {L"M7", GetMVar, SetMVar, 0, 2, 0x0003, {7}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 325
    {L"M8", GetMVar, SetMVar, 0, 2, 0x0003, {8}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 326
    {L"M9", GetMVar, SetMVar, 0, 2, 0x0003, {9}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 327
    {L"M4", GetMVar, SetMVar, 0, 2, 0x0003, {4}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 328
    {L"M5", GetMVar, SetMVar, 0, 2, 0x0003, {5}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 329
    {L"M6", GetMVar, SetMVar, 0, 2, 0x0003, {6}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 330
    {L"M1", GetMVar, SetMVar, 0, 2, 0x0003, {1}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 331
    {L"M2", GetMVar, SetMVar, 0, 2, 0x0003, {2}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 332
    {L"M3", GetMVar, SetMVar, 0, 2, 0x0003, {3}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 333
    {L"M0", GetMVar, SetMVar, 0, 2, 0x0003, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x46, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 334
    {L"L7", GetLVar, SetLVar, 0, 15, 0xFFFF, {7}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 335
    {L"L8", GetLVar, SetLVar, 0, 15, 0xFFFF, {8}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 336
    {L"L9", GetLVar, SetLVar, 0, 15, 0xFFFF, {9}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 337
    {L"L4", GetLVar, SetLVar, 0, 15, 0xFFFF, {4}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 338
    {L"L5", GetLVar, SetLVar, 0, 15, 0xFFFF, {5}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 339
    {L"L6", GetLVar, SetLVar, 0, 15, 0xFFFF, {6}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 340
    {L"L1", GetLVar, SetLVar, 0, 15, 0xFFFF, {1}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 341
    {L"L2", GetLVar, SetLVar, 0, 15, 0xFFFF, {2}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 342
    {L"L3", GetLVar, SetLVar, 0, 15, 0xFFFF, {3}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 343
    {L"L0", GetLVar, SetLVar, 0, 15, 0xFFFF, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x45, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, DeriveVariable, 0, 0},  // 344
    {L"G7", CallSelf, SetGVar, 0, 0, 0x0000, {7}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 345
    {L"G8", CallSelf, SetGVar, 0, 0, 0x0000, {8}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 346
    {L"G9", CallSelf, SetGVar, 0, 0, 0x0000, {9}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 347
    {L"G4", CallSelf, SetGVar, 0, 0, 0x0000, {4}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 348
    {L"G5", CallSelf, SetGVar, 0, 0, 0x0000, {5}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 349
    {L"G6", CallSelf, SetGVar, 0, 0, 0x0000, {6}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 350
    {L"G1", CallSelf, SetGVar, 0, 0, 0x0000, {1}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 351
    {L"G2", CallSelf, SetGVar, 0, 0, 0x0000, {2}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 352
    {L"G3", CallSelf, SetGVar, 0, 0, 0x0000, {3}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 353
    {L"G0", CallSelf, SetGVar, 0, 0, 0x0000, {0}, VarFuncVariable | VarFuncCaseSensitive, nullptr, NoHelpId, {0x49, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 354
    {L"COLOR", CallSelf, nullptr, 0, 0, 0x0000, {100}, VarFuncCaseSensitive, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 355
    {L"RGB", CallRGB, nullptr, 3, 4, 0x000F, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1198, 0, nullptr, nullptr, 0, 0},  // 356
    {L"TYPE", CallTYPE, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1199, 0, nullptr, nullptr, 0, 0},  // 357
    {L"SERIAL", CallSERIAL, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1200, 0, nullptr, nullptr, 0, 0},  // 358
    {L"VERSION", CallVERSION, nullptr, 0, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1201, 0, nullptr, nullptr, 0, 0},  // 359
    {L"MEMORY", CallMEMORY, nullptr, 0, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 1202, 0, nullptr, nullptr, 0, 0},  // 360
    // End of the segment
    {L"", nullptr, nullptr, 0, 0, 0x0000, {0}, VarFuncHidden, nullptr, 0, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 361
    {L"THEN", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x408, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 362
    {L"ELSE", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x408, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 363
    {L"END", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x36E, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 364
    {L"BEGIN", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x36E, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 365
    {L"END", nullptr, nullptr, 0, 0, 0x0000, {0}, VarFuncHidden, nullptr, 0x36E, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 366
    {L"TO", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x3DF, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 367
    {L"STEP", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x3DF, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 368
    {L"DO", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x502, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 369
    {L"REPEAT", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x5B4, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 370
    {L"VIEW", nullptr, nullptr, 0, 0, 0x0000, {0}, 0, nullptr, 0x5AB, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 371
    // End of the segment
    {L"", nullptr, nullptr, 0, 0, 0x0000, {0}, VarFuncHidden, nullptr, 0, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 372
    {L":=", CallAssign, nullptr, 2, 2, 0x0000, {10}, 0, PrintInfix, 0x3D3, {0x4E, 0x00}, VarFuncLayoutInfix, 1013, 0, nullptr, nullptr, 0, 0},  // 373
    {L"→", CallTo, nullptr, 2, 2, 0x0000, {0}, 0, PrintTo, NoHelpId, {0x4E, 0x00}, VarFuncLayoutInfix, 1013, 0, nullptr, nullptr, 0, 0},  // 374
    {L" .. ", CallRange, nullptr, 2, 2, 0x0003, {0}, 0, PrintRange, NoHelpId, {0x4E, 0x00}, VarFuncLayoutInfix, 1013, 0, nullptr, nullptr, 0, 0},  // 375
    {L"NTHROOT", CallNTHROOTSwapped, nullptr, 2, 2, 0x0003, {1}, VarFuncMapLists, PrintNthRootSwapped, 0x45E, {0x4E, 0x00}, VarFuncLayoutRoot, 1006, 0, nullptr, DeriveNTHROOT, 0, 0},  // 376
    {L"ListToMat", CallListToMat, nullptr, 1, 1, 0x0001, {1}, 0, PrintListToMat, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 377
    {L"FastVar", CallParenthesis, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 378
    {L"e^", CallEXP, nullptr, 1, 1, 0x0001, {-2}, VarFuncMapLists, nullptr, 0x3C1, {0x4E, 0x00}, VarFuncLayoutExp, 1089, 0, nullptr, DeriveEXP, 0, 0},  // 379
    {L"'", CallParenthesis, nullptr, 1, 1, 0x0001, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutPostfix, 0, 0, nullptr, nullptr, 0, 0},  // 380
    {L"BITAND", CallBITAND, nullptr, 1, 16, 0xFFFF, {0}, VarFuncMapLists, nullptr, 0x372, {0x41, 0x00}, VarFuncLayoutFunction, 1249, 0, nullptr, nullptr, 0, 0},  // 381
    {L"BITOR", CallBITOR, nullptr, 1, 16, 0xFFFF, {0}, VarFuncMapLists, nullptr, 0x374, {0x41, 0x00}, VarFuncLayoutFunction, 1250, 0, nullptr, nullptr, 0, 0},  // 382
    {L"BITXOR", CallBITXOR, nullptr, 1, 16, 0xFFFF, {0}, VarFuncMapLists, nullptr, 0x377, {0x41, 0x00}, VarFuncLayoutFunction, 1251, 0, nullptr, nullptr, 0, 0},  // 383
    {L"GET", CallGET, nullptr, 1, 16, 0xFFFF, {0}, 0, nullptr, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 384
    {L"PolarToCartesian", CallPolarToCartesian, nullptr, 2, 2, 0xFFFF, {0}, VarFuncMapLists, PrintPolarPair, NoHelpId, {0x4E, 0x00}, VarFuncLayoutFunction, 0, 0, nullptr, nullptr, 0, 0},  // 385
    // End of the segment
    {L"", nullptr, nullptr, 0, 0, 0x0000, {0}, VarFuncHidden, nullptr, 0, {0x00, 0x00}, VarFuncLayoutKeyword, 0, 0, nullptr, nullptr, 0, 0},  // 386
};
// clang-format on

namespace {

// Compares two zero-terminated wide strings exactly, including case, so "Programs" and "PROGRAMS"
// differ. It has to be constexpr because the static_asserts below call it while compiling, where
// the usual run-time string compare can't be relied on. Both pointers must be non-null and
// terminated.
constexpr bool SameName(const wchar_t *a, const wchar_t *b) {
  while (*a != 0 && *a == *b) ++a, ++b;
  // The loop stops at the first difference or at the end of a, so the two characters under the
  // pointers decide the result. For "IF" against "IFTE" it stops with the terminator facing T and
  // returns false; only two terminators facing each other give true. A shorter b also stops the
  // loop at its terminator, so neither string is read past its end.
  return *a == *b;
}

// Each segment ends with a hidden row without a name, and with no other empty row before it.
constexpr bool SegmentsEndWhereExpected() {
  // The scan covers the whole array, so a BuildInsCount larger than the number of rows written
  // can't pass: the filler rows at the end have no usable name. A count that is too small is
  // already rejected by the compiler as too many initializers.
  for (long i = 0; i < BuildInsCount; ++i) {
    // In the table as it stands the closing rows are 361, 372 and 386. A row added to the first
    // segment moves all three constants by one, a row added to the second moves the last two, and
    // a row added to the third moves just the last.
    const bool isEnd = i == BuildInsSegment1End || i == BuildInsSegment2End || i == BuildInsSegment3End;
    // The comparison works in both directions. It fails when a closing row has a name, which
    // happens when a constant no longer matches the table, and it also fails when an ordinary row
    // has an empty name, which code that stops at the first empty name would take for the end of a
    // segment.
    if ((BuildIns[i].name[0] == 0) != isEnd) return false;
    // The flags must equal VarFuncHidden exactly; another flag beside it fails the check. The name
    // test comes first for good reason: the second END row, 366, is also hidden and has no
    // evaluator, and only its name keeps it from looking like a closing row.
    if (isEnd && (BuildIns[i].flags != VarFuncHidden || BuildIns[i].evaluate != nullptr)) return false;
  }
  // Reached when each row agreed with its expected role. Together with the name test this proves
  // that the table has exactly as many empty rows as there are distinct segment-end constants.
  return true;
}

// Compares ten consecutive rows, starting at BuildInsKeywords, with the expected spellings. THEN
// occurs once in the table, at row 362, so a passing check fixes the start there and the last
// keyword, VIEW, at row 371. These rows have no evaluator; they are words of the program syntax
// and not functions to call.
constexpr bool KeywordsInOrder() {
  // The order of this list is the order of the rows, so a keyword is found as BuildInsKeywords
  // plus its position: TO is at position 5, which is row 367. END appears twice on purpose, since
  // the table has a visible END at row 364 and a hidden one at row 366.
  const wchar_t *keywords[] = {L"THEN", L"ELSE", L"END", L"BEGIN", L"END", L"TO", L"STEP", L"DO", L"REPEAT", L"VIEW"};
  // The limit 10 is the length of the list above. A new keyword needs its table row, its entry in
  // the list and a higher limit together; with the old limit the new entry would never be
  // compared.
  for (long k = 0; k < 10; ++k) {
    // The two END rows pass or fail alike here, because only names are compared. Position 2 gives
    // row 364 and position 4 gives row 366, and these rows differ in their flags: 366 has
    // VarFuncHidden. Swapping them would go unnoticed by this loop, so keep the visible one first.
    if (!SameName(BuildIns[BuildInsKeywords + k].name, keywords[k])) return false;
  }
  // The ten keywords fill the second segment completely: row 361 closes the segment before them
  // and row 372 closes their own. Code that walks the segment from BuildInsKeywords therefore
  // meets the words in this order and then the empty row.
  return true;
}

}  // namespace

// Ties the last segment to the array size, since the highest valid index is one below the count:
// row 386 in a table of 387 rows. Adding a row to any segment means raising BuildInsCount and
// BuildInsSegment3End by the same amount. With this assert, a walk through the third segment ends
// on its empty row before it can leave the array.
static_assert(BuildInsSegment3End == BuildInsCount - 1, "the last row closes the third segment");
// Runs the segment check during compilation, which works because BuildIns itself is constexpr. A
// misplaced row therefore stops the build and never reaches a running program, and the check costs
// nothing at run time.
static_assert(SegmentsEndWhereExpected(), "three segments, each closed by one empty hidden row");
// Separate from the segment check because that one looks only for empty names: two keywords that
// changed places would leave the segment ends intact and still give the syntax the wrong word.
// Here such a swap fails, for example THEN and ELSE at rows 362 and 363.
static_assert(KeywordsInOrder(), "the keyword rows of the program syntax");
// The rows the language takes by place.
static_assert(SameName(BuildIns[BuildInsSqrtSymbol].name, L"\u221A"));
// Two rows have this name, 6 and 376, so the assert shows that the index lands on one of them but
// not on which. Row 6 evaluates with CallNTHROOT and prints with PrintNamedInfix; row 376 uses
// CallNTHROOTSwapped and PrintNthRootSwapped. When rows move, compare the evaluator as well as the
// name.
static_assert(SameName(BuildIns[BuildInsNthRoot].name, L"NTHROOT"));
// DEBUG is row 241, deep in the first segment, so nearly any row inserted into the functions above
// it shifts this index. The row takes no argument or one, and its evalMask is 0x0000, unlike PRINT
// at row 236, which has 0xFFFF.
static_assert(SameName(BuildIns[BuildInsDebug].name, L"DEBUG"));
// Matches row 7 and not the ".+" of row 8, because the first characters already differ. The two
// rows have the same commandId, 1007, and the same DeriveAdd, but row 8 evaluates with CallDotAdd,
// so neither of those fields could stand in for the index.
static_assert(SameName(BuildIns[BuildInsAdd].name, L"+"));
// This is the plain hyphen of row 9. Row 11 holds the longer minus character, which also evaluates
// with CallSubtract and has the same commandId, 1008, but a different helpId: 0x45A instead of
// 0x55F. The compare works on character codes, so the two signs don't match each other even though
// they look alike.
static_assert(SameName(BuildIns[BuildInsSubtract].name, L"-"));
// Matches row 12. Its neighbour ".*" at row 13 has the same param, commandId 1010 and
// DeriveMultiply, and differs in its evaluator, printer and helpId. An index that is one too high
// would still find a multiplication, but the one done by CallDotMultiply; the name check rules
// that out.
static_assert(SameName(BuildIns[BuildInsMultiply].name, L"*"));
// Row 14 is the division laid out with VarFuncLayoutFraction. The "./" of row 15 has the same
// commandId, 1011, but uses CallDotDivide and the ordinary infix layout, so an index off by one
// would change both the result and the way the expression is drawn.
static_assert(SameName(BuildIns[BuildInsDivide].name, L"/"));
// Matches row 16, which is laid out as a superscript. Two other names contain the same sign: ".^"
// at row 17, with the infix layout and CallDotPower, and "e^" at row 379, which takes one argument
// and evaluates with CallEXP. Both differ from this one in their first character, so neither can
// pass.
static_assert(SameName(BuildIns[BuildInsPower].name, L"^"));
// The name ":=" belongs to rows 18 and 373, and both evaluate with CallAssign and print with
// PrintInfix. They differ in evalMask, 0x0002 against 0x0000, and in param, 11 against 10. The
// assert accepts either row, so check the mask when this index or BuildInsAssignQuoted changes.
static_assert(SameName(BuildIns[BuildInsAssign].name, L":="));
// The name is written as an escape here and as the character itself in row 19, so the assert also
// fails if the compiler reads the table's source text in the wrong encoding. The evalMask of the
// row is 0x0001 where ":=" at row 18 has 0x0002; the two assignments take their operands in
// opposite order.
static_assert(SameName(BuildIns[BuildInsStore].name, L"\u25B6"));
// Matches row 25 and not "==" at row 24: the compare stops with the terminator of one facing the
// second sign of the other. Both rows have commandId 1019 and helpId 0x58A, yet row 24 evaluates
// with CallEQ and row 25 with CallEqual, and their param values are 6 and 7.
static_assert(SameName(BuildIns[BuildInsEqual].name, L"="));
// AND names row 30 and row 248. Row 30 takes exactly two arguments; row 248 takes 1 to 16 and adds
// VarFuncHidden and VarFuncFunctionForm. Both call CallAND and have commandId 1025, so the
// argument limits and flags are what tell the operator from the function form.
static_assert(SameName(BuildIns[BuildInsAnd].name, L"AND"));
// OR has the same pair of forms as AND, at rows 31 and 249, again with one evaluator, CallOR, for
// both. Its param is 9 where AND has 8. A name check passes for either row, so a changed index
// should also be compared with the argument limits: 2 to 2, or 1 to 16.
static_assert(SameName(BuildIns[BuildInsOr].name, L"OR"));
// XOR is at rows 32 and 250. Its evalMask is 0xFFFF in both, while the AND and OR rows have
// 0x0001. That fits the logic: one operand can settle an AND or an OR, but an exclusive or always
// depends on both. Don't copy the mask from the neighbouring rows.
static_assert(SameName(BuildIns[BuildInsXor].name, L"XOR"));
// Row 34 is the only row named by the bar. Its evalMask is 0x0000, while the operators just above
// it set at least one bit. It also has a layout and a derivative rule of its own,
// VarFuncLayoutWhere and DeriveWhere, so a wrong index here would affect evaluation, drawing and
// derivatives alike.
static_assert(SameName(BuildIns[BuildInsWhere].name, L"|"));
// CallParenthesis doesn't identify this row: rows 35, 50, 51, 378 and 380 all evaluate with it.
// The name and index are what separate a plain parenthesis from QUOTE, the back quote, FastVar and
// the prime. Row 35 also has its own printer, PrintParenthesis, and its own layout.
static_assert(SameName(BuildIns[BuildInsParenthesis].name, L"("));
// Needs the full-length compare, since IFERR at row 40 and IFTE at row 170 begin with the same two
// letters. IFERR even has the same printer, PrintIF, the same limits of two to three arguments and
// the same evalMask; its evaluator and its VarFuncCatchErrors flag are different.
static_assert(SameName(BuildIns[BuildInsIf].name, L"IF"));
// WHILE is row 37, with VarFuncCatchErrors set and an evalMask of 0x0000. A loop has to evaluate
// its condition and body again on each pass, so a single evaluation ahead of the call would not
// serve. FOR at row 38 differs in taking five arguments and having the mask 0x000E.
static_assert(SameName(BuildIns[BuildInsWhile].name, L"WHILE"));
// RETURN is row 41 and takes no argument or one, so code that builds a call to this row may leave
// the value out. The rows for BREAK and CONTINUE right after it have the same limits, mask, flags
// and layout, which makes the name the quickest way to notice that an index has slipped by one.
static_assert(SameName(BuildIns[BuildInsReturn].name, L"RETURN"));
// BREAK is row 42. An index one too high would give CONTINUE, whose row has the same shape, so the
// mistake would not show as a wrong argument count: a loop would go on where it should stop.
static_assert(SameName(BuildIns[BuildInsBreak].name, L"BREAK"));
// CONTINUE is row 43, the last of the three rows that take an optional single argument. The row
// after it is KILL, which accepts none, so an index slipping in that direction would also change
// how many arguments are legal.
static_assert(SameName(BuildIns[BuildInsContinue].name, L"CONTINUE"));
// KILL is row 44. It takes no arguments, and among the statement rows 36 to 47 it is the only one
// with a null printer, so code that prints a statement through its row must allow for an empty
// print slot.
static_assert(SameName(BuildIns[BuildInsKill].name, L"KILL"));
// EXPORT is row 46, next to LOCAL at row 45. Both rows take 2 to 16 arguments, have the mask
// 0xAAAA and print with PrintLOCAL. The printer slot therefore can't tell them apart; the row
// does, through its name, evaluator, helpId and commandId.
static_assert(SameName(BuildIns[BuildInsExport].name, L"EXPORT"));
// CASE is row 47 and closes the run of statement rows. It takes exactly one argument with an
// evalMask of 0x0000, so the branches have to reach CallCASE inside that single argument.
// PIECEWISE at row 171 differs: it accepts up to 16 arguments.
static_assert(SameName(BuildIns[BuildInsCase].name, L"CASE"));
// Row 48, named by the partial sign, which is given here as an escape so that the check doesn't
// depend on how this line is encoded. The evalMask is 0x0000: a derivative needs the expression
// itself, and a value computed beforehand would have lost the variable. DerivePartial lets the row
// be differentiated again.
static_assert(SameName(BuildIns[BuildInsPartial].name, L"\u2202"));
// QUOTE is row 50. It evaluates with CallParenthesis, as a parenthesis does, but its evalMask is
// 0x0000 where rows 35 and 51 have 0x0001. The mask is thus the field that makes quoting
// different, and changing it would turn QUOTE into a plain parenthesis.
static_assert(SameName(BuildIns[BuildInsQuote].name, L"QUOTE"));
// The back quote is row 51, directly after QUOTE, with the same evaluator, helpId 0x506 and
// commandId 1045. It differs in its evalMask, 0x0001, in its param and layout, and in being
// hidden, so the index must not be swapped with the one for QUOTE.
static_assert(SameName(BuildIns[BuildInsBackQuote].name, L"`"));
// EVAL is row 52. Its commandId, 1046, is also that of LNAME at row 53, so a search by command
// can't replace this index. EVALLIST at row 59 starts with the same four letters but fails the
// compare, because the terminator of EVAL faces an L.
static_assert(SameName(BuildIns[BuildInsEval].name, L"EVAL"));
// CAS is row 54. Its evalMask is 0x0000, in contrast to EVAL, so its argument isn't marked for
// evaluation before the call. Its commandId is 7, outside the run of numbers from 1000 that the
// rows around it use; don't renumber it to fit them.
static_assert(SameName(BuildIns[BuildInsCas].name, L"CAS"));
// EVALLIST is row 59, a hidden row with its own printer, PrintEVALLIST. Being hidden doesn't make
// it unused: the constant gives code direct access to it by place, so the row can't be dropped or
// moved just because its flags keep it out of sight.
static_assert(SameName(BuildIns[BuildInsEvalList].name, L"EVALLIST"));
// SQRT is row 107, the spelled-out form of the root sign at row 0. Both call CallSQRT and have
// commandId 1000 and helpId 0x568. Row 0 also has PrintPrefix and DeriveSQRT, while both slots are
// null here, so code that needs a derivative rule must look at BuildInsSqrtSymbol.
static_assert(SameName(BuildIns[BuildInsSqrt].name, L"SQRT"));
// IFTE is row 170, the function form beside the IF statement of row 36. Both take two to three
// arguments and have the mask 0x0001, but this row uses the function layout, has no printer of its
// own and evaluates with CallIFTE. The argument count alone would not reveal a mix-up of the two.
static_assert(SameName(BuildIns[BuildInsIfte].name, L"IFTE"));
// Programs is row 279, a system variable that can be read through CallPrograms and stored through
// SetPrograms. The row has two command numbers, 9 and 13, while Notes just above it has 9 and 0.
// The mixed case matters both here and in the language, as the row is flagged
// VarFuncCaseSensitive.
static_assert(SameName(BuildIns[BuildInsPrograms].name, L"Programs"));
// Ans is row 314, between the last of the real variables at row 313 and the first Z variable at
// row 315. It has a store handler, SetAns, yet no VarFuncVariable flag, unlike the rows on either
// side, so a test for that flag doesn't find it. It also accepts one optional argument.
static_assert(SameName(BuildIns[BuildInsAns].name, L"Ans"));
// Row 131, the sum with four arguments. The name of row 121, the sum of a list, starts with the
// same letter and goes on with LIST, so it fails the compare at its second character. Row 131 also
// has VarFuncWholeTerm beside VarFuncMapLists, a layout of its own and DeriveSigma.
static_assert(SameName(BuildIns[BuildInsSigma].name, L"\u03A3"));
// Row 49, right after the partial sign. It takes exactly four arguments, and its evalMask 0x000C
// is binary 1100, so the bits for the first two are clear and those for the last two are set. Its
// derive slot is null, whereas row 48 has DerivePartial.
static_assert(SameName(BuildIns[BuildInsIntegral].name, L"\u222B"));
// The same name as BuildInsAssign, so this assert alone does not show that the two constants
// differ. Rows 18 and 373 lie in different segments: 18 in the first and 373 as the opening row of
// the third. A row added to an earlier segment moves 373 as well and this constant with it.
static_assert(SameName(BuildIns[BuildInsAssignQuoted].name, L":="));
// Row 374 is named by the arrow alone. The names at rows 153 and 169 also begin with the arrow but
// continue, with HMS and with the letters of the fraction form, and so don't match. The evalMask
// is 0x0000, and printing goes through PrintTo and not the general infix printer.
static_assert(SameName(BuildIns[BuildInsTo].name, L"\u2192"));
// The spaces on both sides belong to the name of row 375, so the two dots alone would fail the
// compare. Unlike the arrow above it, the row has the mask 0x0003, with a bit for both ends of the
// range. Its commandId, 1013, is also that of the rows for ":=" and the arrow.
static_assert(SameName(BuildIns[BuildInsRange].name, L" .. "));
// Row 376 agrees with row 6 in name, argument limits, mask, param, helpId, commandId, layout and
// DeriveNTHROOT. Only the evaluator and the printer differ, CallNTHROOTSwapped and
// PrintNthRootSwapped. The two must be used as a pair: with the evaluator of one and the printer
// of the other, the text would no longer match the operand order.
static_assert(SameName(BuildIns[BuildInsNthRootSwapped].name, L"NTHROOT"));
// ListToMat is row 377 and takes one argument. It has its own printer, PrintListToMat, and no
// VarFuncMapLists flag. The list is the very thing to be converted, so applying the function to
// each element separately would defeat it; keep the flag off.
static_assert(SameName(BuildIns[BuildInsListToMat].name, L"ListToMat"));
// FastVar is row 378. Its evaluator is CallParenthesis and its print slot is null, so nothing in
// its handlers marks it as special; code that treats it differently has to recognise it by this
// index. It sits directly between ListToMat and the exponential form.
static_assert(SameName(BuildIns[BuildInsFastVar].name, L"FastVar"));
// Row 379 is the power form of EXP at row 104: the same CallEXP, DeriveEXP, helpId 0x3C1 and
// commandId 1089. It takes the param -2 from the "^" row and has its own layout, VarFuncLayoutExp.
// A change to how EXP evaluates therefore reaches both rows, while a change to one row's fields
// must be repeated in the other.
static_assert(SameName(BuildIns[BuildInsExpPower].name, L"e^"));
// The prime is row 380, a single apostrophe with the postfix layout. It evaluates with
// CallParenthesis and has an evalMask of 0x0001, whereas QUOTE at row 50 has 0x0000, so the two
// must not be exchanged even though both are quote-like signs. Its derive slot is null.
static_assert(SameName(BuildIns[BuildInsPrime].name, L"'"));
// BITAND is at rows 251 and 381, which are equal in each field except the flags: row 381 has
// VarFuncMapLists and row 251 has none. The assert passes for both, so check that flag by eye if
// the index changes. Edits to the evaluator or the limits of one row belong in the other too.
static_assert(SameName(BuildIns[BuildInsBitAndMapped].name, L"BITAND"));
// BITOR repeats the arrangement at rows 252 and 382, again with VarFuncMapLists as the only
// difference. The three mapped rows follow the order of the plain ones, so the distance between a
// plain row and its mapped twin is 130 each time: 251 to 381, 252 to 382 and 253 to 383.
static_assert(SameName(BuildIns[BuildInsBitOrMapped].name, L"BITOR"));
// BITXOR completes the set with rows 253 and 383. BITNOT at row 254 needs no twin in the third
// segment, because it takes a single argument and its one row already has VarFuncMapLists.
static_assert(SameName(BuildIns[BuildInsBitXorMapped].name, L"BITXOR"));
// GET is row 384 and is matched over its full length, since GETBITS, GETBASE, GETPIX and GETKEY in
// the first segment begin with the same letters. It accepts 1 to 16 arguments and has no
// VarFuncMapLists flag, so a list given to it arrives whole.
static_assert(SameName(BuildIns[BuildInsGet].name, L"GET"));
// PolarToCartesian is row 385, the last named row before the closing row 386. Any row inserted or
// removed above shifts it, which makes this the assert most certain to fail when the constants
// weren't updated. A new row placed after it moves only the segment end and the count.
static_assert(SameName(BuildIns[BuildInsPolarToCartesian].name, L"PolarToCartesian"));
