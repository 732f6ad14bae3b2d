// Modes 6 to 8: the first selected line redrawn in its own pen, with the
// stretch between two picks erased, with only that stretch kept, or with one
// end moved to a pick. Picks count only by their position along the line.

#include <cmath>
#include <cstdint>
#include <vector>

#include "../interchange/JwwGaibu.h"
#include "../primitives/MyFunc.h"
#include "ConstructionShared.h"

using namespace JwwGaibu;
using namespace Constructions;

namespace {

// A pick this close to an end (drawing units) counts as lying at or beyond it,
// so that a pick snapped to the end does not leave a sliver behind.
constexpr double kEndTolerance = 1e-10;

// Positions along the line: measured in the line's own frame, which turns the
// drawing about the start so that the line runs along +x through it.
struct TLineFrame {
    double X1, Y1, X2, Y2;  // the stored ends
    double Theta;           // direction of the line
    double End;             // position of the end; the start sits at X1

    explicit TLineFrame(const TJwwLine& line) : X1(line.X1), Y1(line.Y1), X2(line.X2), Y2(line.Y2) {
        Theta = MyFunc::VectorAngle(X2 - X1, Y2 - Y1);
        End = PositionOf(X2, Y2);
    }

    // Position of a point along the line.
    double PositionOf(double x, double y) const {
        double u = 0, v = 0;
        MyFunc::RotatePoint(x, y, X1, Y1, -Theta, u, v);
        return u;
    }

    // The point of the line at a position.
    void PointAt(double s, double& x, double& y) const {
        MyFunc::RotatePoint(s, Y1, X1, Y1, Theta, x, y);
    }
};

// True when every pick slot the mode measures from was passed by the host.
bool SlotsUsed(int a, int b) {
    return JwwDoc.PickPoints[a].Used && JwwDoc.PickPoints[b].Used;
}

// Deletes the selection and arms the pen of the first line.
void OutRedrawHeader(const TJwwLine& line) {
    OutAdd("hd");
    if (JwwDoc.HasBz) OutAdd("bz");
    OutLayerGroup(line.Attr.LayerGroup);
    OutLayer(line.Attr.Layer);
    OutColor(line.Attr.Color, 0);
    OutLineType(line.Attr.LineType, 0);
    OutWidth(line.Attr.Width);
    OutFlags(static_cast<std::uint8_t>(line.Attr.ZFlags & 0xFF));
}

// A piece of the line that will replace it, as the writer takes it.
struct TPiece {
    double X1, Y1, X2, Y2;
};

// Start to the point at position s.
TPiece FromStart(const TLineFrame& f, double s) {
    double x = 0, y = 0;
    f.PointAt(s, x, y);
    return {f.X1, f.Y1, x, y};
}

// The point at position s to the end.
TPiece ToEnd(const TLineFrame& f, double s) {
    double x = 0, y = 0;
    f.PointAt(s, x, y);
    return {x, y, f.X2, f.Y2};
}

// Between the points at two positions.
TPiece Between(const TLineFrame& f, double s1, double s2) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    f.PointAt(s1, xa, ya);
    f.PointAt(s2, xb, yb);
    return {xa, ya, xb, yb};
}

// The two picks of modes 6 and 7, ordered along the line, and whether each lies
// at or beyond the end on its own side.
struct TPickStretch {
    double Low, High;
    bool LowBeforeStart, HighBeyondEnd;
};

TPickStretch StretchOfPicks(const TLineFrame& f) {
    double low = f.PositionOf(JwwDoc.PickPoints[2].X, JwwDoc.PickPoints[2].Y);
    double high = f.PositionOf(JwwDoc.PickPoints[3].X, JwwDoc.PickPoints[3].Y);
    if (low > high) MyFunc::SwapReals(low, high);
    const bool lowBeforeStart = low < f.X1 + kEndTolerance;
    const bool highBeyondEnd = high > f.End - kEndTolerance;
    return {low, high, lowBeforeStart, highBeyondEnd};
}

// Deletes the line and draws the pieces that replace it, in the line's pen.
// Where the pieces cannot be written the host would delete the line and draw
// less than it: the line is left as it is instead, and the host reads "hq".
void OutReplacement(const TJwwLine& line, const TLineFrame& f, const std::vector<TPiece>& pieces) {
    // A line whose length overflows has no positions along it, only rounding:
    // its pieces would collapse or run to nowhere.
    if (!std::isfinite(f.End)) return;
    // A coordinate that overflowed, or whose text would.
    for (const TPiece& p : pieces)
        if (!SegmentIsWritable(p.X1, p.Y1, p.X2, p.Y2)) return;
    OutRedrawHeader(line);
    for (const TPiece& p : pieces) OutSegment(p.X1, p.Y1, p.X2, p.Y2);
}

}  // namespace

void TForm1::EraseBetweenPicks() {
    // Without both picks there is no stretch: the user's line stays as it is.
    if (!SlotsUsed(2, 3)) return;
    const TJwwLine& line = JwwDoc.Lines[0];
    const TLineFrame f(line);
    const TPickStretch s = StretchOfPicks(f);
    std::vector<TPiece> pieces;
    if (s.LowBeforeStart && s.HighBeyondEnd) {
        // The whole line lies between the picks: nothing of it remains.
    } else if (s.LowBeforeStart) {
        pieces = {ToEnd(f, s.High)};
    } else if (s.HighBeyondEnd) {
        pieces = {FromStart(f, s.Low)};
    } else {
        pieces = {FromStart(f, s.Low), ToEnd(f, s.High)};
    }
    OutReplacement(line, f, pieces);
}

void TForm1::KeepBetweenPicks() {
    // Without both picks there is no stretch: the user's line stays as it is.
    if (!SlotsUsed(2, 3)) return;
    const TJwwLine& line = JwwDoc.Lines[0];
    const TLineFrame f(line);
    const TPickStretch s = StretchOfPicks(f);
    TPiece kept{};
    if (s.LowBeforeStart && s.HighBeyondEnd) {
        kept = {f.X1, f.Y1, f.X2, f.Y2};
    } else if (s.LowBeforeStart) {
        kept = FromStart(f, s.High);
    } else if (s.HighBeyondEnd) {
        kept = ToEnd(f, s.Low);
    } else {
        kept = Between(f, s.Low, s.High);
    }
    OutReplacement(line, f, {kept});
}

void TForm1::StretchToPick() {
    // Without the side pick and the target the end to move is unknown: the
    // user's line stays as it is.
    if (!SlotsUsed(1, 2)) return;
    const TJwwLine& line = JwwDoc.Lines[0];
    const TLineFrame f(line);
    const double side = f.PositionOf(JwwDoc.PickPoints[1].X, JwwDoc.PickPoints[1].Y);
    const double target = f.PositionOf(JwwDoc.PickPoints[2].X, JwwDoc.PickPoints[2].Y);
    const double middle = (f.X1 + f.End) / 2;
    // The side pick on the end's half (midpoint included) moves the end.
    OutReplacement(line, f, {side >= middle ? FromStart(f, target) : ToEnd(f, target)});
}
