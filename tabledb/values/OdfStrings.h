// String helpers behind the formula functions and the scene scripts. Counts
// and positions are 8-bit: callers take larger numbers modulo 256.
#pragma once

#include <cstdint>
#include <string>

// Equal but for the case of ASCII letters.
bool OdfSameText(const std::string& A, const std::string& B);

std::string OdfReplicate(const std::string& S, std::uint8_t Count);
std::string OdfSpace(std::uint8_t Count);
std::string OdfLeft(const std::string& S, std::uint8_t Len);
std::string OdfRight(const std::string& S, std::uint8_t Len);
std::string OdfIUpper(const std::string& S);
// Works on a copy of at most 255 characters.
std::string OdfILower(const std::string& S);
std::string OdfVUpper(const std::string& S);
std::string OdfVLower(const std::string& S);
std::string OdfSubStr(const std::string& S, std::uint8_t Start, std::uint8_t Count);
std::string OdfOverwrite(const std::string& A, const std::string& B, std::uint8_t Pos);
// The 1-based place of the first, respectively the last, Sub in S; 0 when
// there is none or Sub is empty. Each takes time that grows with the two
// lengths added, never multiplied.
std::int32_t OdfAt(const std::string& Sub, const std::string& S);
std::int32_t OdfRAt(const std::string& Sub, const std::string& S);
std::string OdfByteToHex(std::uint8_t B);
std::string OdfWordToHex(std::uint16_t W);
std::string OdfHex(std::int32_t N);
std::string OdfBin(std::uint8_t B);
// Fixed-point text with exactly Decimals digits after the point (none when
// 0), rounded, a minus sign for negatives and no padding.
std::string OdfFixedPoint(long double Value, int Decimals);
// The text without its leading and/or trailing characters of codes 0..32.
std::string OdfTrim(const std::string& Text, bool Leading, bool Trailing);
// The number the whole text spells (leading blanks aside); 0 otherwise.
long double OdfValueOfText(const std::string& Text);
// Blanks in front up to Width characters (Width taken in 0..255).
std::string OdfPadLeft(std::string Text, std::int64_t Width);
