#include "platform/base/TextEncodings.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | (c >> 18));
    out += char(0x80 | ((c >> 12) & 0x3F));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += char16_t(c);
  } else {
    c -= 0x10000;
    out += char16_t(0xD800 | (c >> 10));
    out += char16_t(0xDC00 | (c & 0x3FF));
  }
}

// Windows-1252 0x80-0x9F; 0 where the code page has no character.
const char16_t kAnsiHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The length of a text given as a count or, for -1, up to and including its NUL.
template <typename Char>
int TextCount(const Char* text, int count) {
  if (count >= 0) return count;
  int n = 0;
  while (text[n] != 0) ++n;
  return n + 1;
}

// The length of a UTF-8 sequence from its lead byte; 0 for a byte that
// leads none (a continuation byte, an overlong C0/C1, or past U+10FFFF).
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;
}

// The second byte's range narrows after four leads: it rules out overlong
// forms (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
bool FitsAfterLead(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return second >= 0x80 && second <= 0xBF;
  }
}

bool IsContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    const bool paired =
        c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
    if (paired) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c < 0xE000) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// A broken sequence gives one U+FFFD for its longest valid start (at least
// its lead byte), and reading goes on at the first byte that did not fit.
std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = byte(i);
    const int length = SequenceLength(lead);
    if (length <= 1) {
      AppendUtf16(out, length == 1 ? char32_t(lead) : kReplacement);
      ++i;
      continue;
    }
    char32_t c = lead & (0x7F >> length);
    std::size_t next = i + 1;
    for (int k = 1; k < length && next < text.size(); ++k, ++next) {
      const unsigned char b = byte(next);
      if (k == 1 ? !FitsAfterLead(lead, b) : !IsContinuation(b)) break;
      c = (c << 6) | (b & 0x3F);
    }
    AppendUtf16(out, next - i == std::size_t(length) ? c : kReplacement);
    i = next;
  }
  return out;
}

std::u16string WidenBytes(std::string_view text) {
  std::u16string out;
  for (char c : text) out += char16_t(static_cast<unsigned char>(c));
  return out;
}

char16_t AnsiCharToWide(unsigned char code) {
  if (code < 0x80 || code > 0x9F) return code;
  const char16_t mapped = kAnsiHigh[code - 0x80];
  return mapped == 0 ? code : mapped;
}

bool WideCharToAnsi(char16_t c, unsigned char& code) {
  if (c < 0x100 && AnsiCharToWide(static_cast<unsigned char>(c)) == c) {
    code = static_cast<unsigned char>(c);
    return true;
  }
  for (int high = 0x80; high < 0xA0; ++high) {
    if (kAnsiHigh[high - 0x80] == c) {
      code = static_cast<unsigned char>(high);
      return true;
    }
  }
  return false;
}

int MultiByteToWideChar(UINT codePage, DWORD, const char* text, int count, WCHAR* out, int capacity) {
  if (codePage != CP_ACP || text == nullptr || count < -1 || capacity < 0) return 0;
  const int n = TextCount(text, count);
  if (capacity == 0) return n;
  if (capacity < n || out == nullptr) return 0;
  for (int i = 0; i < n; ++i) out[i] = AnsiCharToWide(static_cast<unsigned char>(text[i]));
  return n;
}

int WideCharToMultiByte(UINT codePage, DWORD, const WCHAR* text, int count, char* out, int capacity,
                        const char* defaultChar, BOOL* usedDefault) {
  if (codePage != CP_ACP || text == nullptr || count < -1 || capacity < 0) return 0;
  const int n = TextCount(text, count);
  if (capacity > 0 && (capacity < n || out == nullptr)) return 0;
  bool defaulted = false;
  for (int i = 0; i < n; ++i) {
    unsigned char code = 0;
    if (!WideCharToAnsi(text[i], code)) {
      code = static_cast<unsigned char>(defaultChar != nullptr ? *defaultChar : '?');
      defaulted = true;
    }
    if (capacity > 0) out[i] = static_cast<char>(code);
  }
  if (usedDefault != nullptr) *usedDefault = defaulted ? TRUE : FALSE;
  return n;
}
