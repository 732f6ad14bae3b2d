// Selections built in-process for the tests that drive the constructions
// through the mode table, and what a construction wrote, read back.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "constructions/Modes.h"
#include "interchange/CommandList.h"
#include "interchange/Document.h"
#include "interchange/PenCodes.h"
#include "reference/CurveReference.h"

namespace testing_support {

// Every entity gets the host's default pen: layer group 0, layer 0, colour 1,
// line type 1, width 0.
inline interchange::AttributeSetId DefaultPen(interchange::Document& doc) {
    return doc.AddAttributes({0, 0, 0, 1, 1, 0, 0});
}

inline interchange::Circle& AddCircle(interchange::Document& doc, double cx, double cy, double r) {
    doc.EntityOrder.Append(interchange::EntityKind::Circle);
    interchange::Circle& c = doc.Circles.Append();
    c.Attr = DefaultPen(doc);
    c.CenterX = cx;
    c.CenterY = cy;
    c.Radius = r;
    return c;
}

// An arc from start over sweep degrees (by default the whole curve); modes 1
// to 4 take it as its whole curve, modes 11 to 16 as the part it draws.
inline interchange::Arc& AddArc(interchange::Document& doc, double cx, double cy, double r,
                                double flatness, double tilt, double start = 0,
                                double sweep = 360) {
    doc.EntityOrder.Append(interchange::EntityKind::Arc);
    interchange::Arc& a = doc.Arcs.Append();
    a.Attr = DefaultPen(doc);
    a.CenterX = cx;
    a.CenterY = cy;
    a.Radius = r;
    a.ArcStart = start;
    a.ArcSweep = sweep;
    a.Flatness = flatness;
    a.Tilt = tilt;
    return a;
}

inline interchange::Line& AddLine(interchange::Document& doc, double x1, double y1, double x2,
                                  double y2) {
    doc.EntityOrder.Append(interchange::EntityKind::Line);
    interchange::Line& l = doc.Lines.Append();
    l.Attr = DefaultPen(doc);
    l.X1 = x1;
    l.Y1 = y1;
    l.X2 = x2;
    l.Y2 = y2;
    return l;
}

inline void SetPick(interchange::Document& doc, int slot, double x, double y) {
    doc.PickPoints[static_cast<std::size_t>(slot)] = {true, x, y, 0};
}

struct Seg {
    double X1, Y1, X2, Y2;
};

// A segment line is four numbers separated by blanks, read as the host reads them.
inline bool ParseSegment(const std::string& line, Seg& s) {
    std::istringstream in(line);
    std::string t[4], extra;
    if (!(in >> t[0] >> t[1] >> t[2] >> t[3]) || (in >> extra)) return false;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        v[i] = std::strtod(t[i].c_str(), &end);
        if (*end != '\0') return false;
    }
    s = {v[0], v[1], v[2], v[3]};
    return true;
}

// What a construction wrote: every line, and the segments parsed back.
struct Output {
    std::vector<std::string> Lines;
    std::vector<Seg> Segs;
    // The lines that are not segments, in order.
    std::vector<std::string> Commands;
};

inline Output OutputOf(const interchange::CommandList& commands) {
    Output out;
    for (const std::string& line : commands.Entries()) {
        out.Lines.push_back(line);
        Seg s{};
        if (ParseSegment(line, s)) {
            out.Segs.push_back(s);
        } else {
            out.Commands.push_back(line);
        }
    }
    return out;
}

// A mode's construction run as the batch run runs it, into a fresh command
// list, with the dialog's pen at its defaults (the host's own colour, line
// type and width).
inline Output RunMode(const interchange::Document& doc, int mode, double angleDeg = 0) {
    interchange::CommandList commands(doc.FirstPen);
    constructions::FindMode(mode)->Construct(doc, {pens::DialogPen{}, angleDeg}, commands);
    return OutputOf(commands);
}

// The segments a mode writes for the selection, read back from their text, in
// the reference's long double.
inline std::vector<reference::Seg> SegmentsOf(const interchange::Document& doc, int mode,
                                              double angleDeg = 0) {
    std::vector<reference::Seg> segs;
    for (const Seg& s : RunMode(doc, mode, angleDeg).Segs) segs.push_back(reference::SegOf(s));
    return segs;
}

}  // namespace testing_support
