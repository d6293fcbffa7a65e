// Upper and lower case of 8-bit text in the two character sets the tables
// hold: Windows-1252 and the 8-bit Vietnamese font code. The one point where
// the table engine meets the system's character library; without that
// library in the program's folder the text stays as it is.
#pragma once

enum class TTextCase { WinUpper, WinLower, VietUpper, VietLower };

// Converts the NUL-terminated Text in place; returns Text.
char* ConvertTextCase(char* Text, TTextCase Case);
