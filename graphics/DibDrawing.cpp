// Drawing of one DIB object into another. The base object draws nothing;
// each depth supplies its own versions.
#include "DibObj.h"

// An object whose depth has no version of one of these takes the call and keeps its pixels; as
// they return nothing, the caller gets no sign of it.
void TDibBaseObj::DrawTransparent(LONG, LONG, TDibBaseObj*, LONG, LONG) {}
void TDibBaseObj::DrawShadow(LONG, LONG, TDibBaseObj*, LONG, LONG, WORD) {}
void TDibBaseObj::DrawPeace(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG) {}
void TDibBaseObj::DrawPeaceShadow(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                  WORD) {}
void TDibBaseObj::DrawArea(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG) {}
// The shadow and merge routines end with an extra WORD. A depth's version must repeat the
// parameter list exactly, or it is a different function and calls with this list still end here.
void TDibBaseObj::DrawMerge(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG, WORD) {}
void TDibBaseObj::DrawMergeOpaque(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                  WORD) {}
// The OnLine routines add a SHORT table and a LONG to the DrawArea arguments. The normal and plain
// forms have identical parameters, so the compiler will not notice if the two are swapped.
void TDibBaseObj::DrawNormalOnLineY(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                    const SHORT*, LONG) {}
void TDibBaseObj::DrawOnLineY(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                              const SHORT*, LONG) {}
void TDibBaseObj::DrawMergeOnLineY(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                   const SHORT*, LONG, WORD) {}
void TDibBaseObj::DrawOnLineX(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                              const SHORT*, LONG) {}
void TDibBaseObj::DrawNormalOnLineX(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                    const SHORT*, LONG) {}
void TDibBaseObj::DrawMergeOnLineX(LONG, LONG, TDibBaseObj*, LONG, LONG, LONG, LONG, LONG, LONG,
                                   const SHORT*, LONG, WORD) {}
