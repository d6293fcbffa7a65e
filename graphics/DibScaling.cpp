// Scaled, rotated, sheared and warped drawing of an 8-bit source. The base
// object draws nothing; each depth supplies its own versions.
#include "DibObj.h"

void TDibBaseObj::ScaleColumn(LONG, LONG, LONG, WORD, TDibBaseObj*) {}
void TDibBaseObj::ScaleRow(LONG, LONG, LONG, WORD, TDibBaseObj*) {}
void TDibBaseObj::DrawSkew(LONG, LONG, LONG, LONG, double, double, TDibBaseObj*) {}
void TDibBaseObj::ScaleEx(LONG, LONG, WORD, WORD, TDibBaseObj*, LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::RotateEx(LONG, LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::ScaleRotateEx(LONG, LONG, WORD, WORD, WORD, TDibBaseObj*, LONG, LONG, LONG, LONG,
                                WORD) {}
void TDibBaseObj::Scale(LONG, LONG, WORD, WORD, TDibBaseObj*) {}
void TDibBaseObj::ScaleShadow(WORD, WORD, WORD, WORD, WORD, TDibBaseObj*) {}
void TDibBaseObj::Rotate(LONG, LONG, LONG, TDibBaseObj*) {}
void TDibBaseObj::ScaleRotate(LONG, LONG, WORD, WORD, WORD, TDibBaseObj*) {}
