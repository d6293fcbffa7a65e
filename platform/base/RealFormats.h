// The stored real formats of table fields and older documents: the 6-byte
// real and the 10-byte x87 double-extended real, converted byte by byte.
#pragma once

#include <cstdint>

long double Real48ToExtended(const std::uint8_t* Bytes);
// False on overflow (the bytes are left as they were); too small becomes 0.
bool DoubleToReal48(double Value, std::uint8_t* Bytes);

long double Extended80ToExtended(const std::uint8_t* Bytes);
void ExtendedToExtended80(long double Value, std::uint8_t* Bytes);
