// The pen dialog of a run without a mode.

#include "Unit1.h"

void TForm1::FillDialog() {
    Left = FormLeft;
    Top = FormTop;
}
