// The 52 built-in functions of the formula language: one table, a row per
// function (its name, how a call holds its arguments, its entry).
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"

class TToken;

// The token kind of a function name (function number + 5, ASCII letter case
// ignored); 0 when the name is no function.
BYTE FormulaFunctionIndex(const std::string& Name);
// The functions whose sub-list holds one token per argument.
bool FunctionTakesArgumentList(BYTE Kind);
// Runs the function of a token of kind 6..57 over its sub-list.
BYTE EvalFunction(const TToken& Token, long double& Number, std::string& Str);

// Nearest whole number, halves to even, kept inside 64 bits (0 for NaN).
std::int64_t RoundToInt64(long double Value);
