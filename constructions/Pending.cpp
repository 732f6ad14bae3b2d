// Construction members whose geometry has not been written yet: they draw
// nothing, so the host reads a lone "hq" from these modes for now.

#include "../app/Unit1.h"

void TForm1::DrawTangentAtAngle() {}
void TForm1::DrawTangentsInDirection() {}
void TForm1::DrawTangentsThroughPoint() {}
void TForm1::DrawCommonTangents() {}
void TForm1::EraseBetweenPicks() {}
void TForm1::KeepBetweenPicks() {}
void TForm1::StretchToPick() {}
