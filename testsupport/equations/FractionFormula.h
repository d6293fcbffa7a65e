/* x over 2 beside a root of y, in the equation library's text form: a
   fraction (kind 2) of two rows of text (kind 1), then a root (kind 3)
   without index. Written in C, so that the C program binding the library
   and the C++ tests make the same equation. */
#pragma once

static const char kFractionFormula[] =
    "0012"
    "0012"
    "0010"
    "0010"
    "0012"
    "0011"
    "0011"
    "0010"
    "0010"
    "001x"
    "0011"
    "0011"
    "0010"
    "0010"
    "0012"
    "0013"
    "0010"
    "0010"
    "0012"
    "0011"
    "0011"
    "0010"
    "0010"
    "001y"
    "0010"
    "0010";
