// The solids of the host's file: "sl" with two, three or four corners,
// reduced by the corners that coincide to the simplest solid they make, and
// the solids of eight values ("sc", "se", "so", "sg").

#include <cmath>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "../primitives/Precision.h"
#include "LineInterpreter.h"

namespace interchange::reading {

namespace {

// Corner n (1 to 4) of an "sl" line.
Corner CornerAt(const Tokens& t, int n) {
    // Corner n sits in tokens 2n-1 and 2n, after the command in token 0: corner 3 is tokens 5 and
    // 6.
    return {Real(t, 2 * n - 1), Real(t, 2 * n)};
}

// True when two corners are one point.
bool Coincide(Corner a, Corner b) {
    // Each axis is compared on its own and a difference equal to the tolerance still counts.
    // Closeness does not carry over: p1 may match p2 and p2 match p3 while p1 and p3 stay apart.
    return std::fabs(a.x - b.x) <= geometry::kCornerCoincidence &&
           std::fabs(a.y - b.y) <= geometry::kCornerCoincidence;
}

}  // namespace

// The extra colour is whatever the last "lc10 value" left; a later "lc" of another colour does not
// clear it.
void LineInterpreter::AddTwoPointSolid(Corner p1, Corner p2) {
    AppendEntity(d_.TwoPointSolids, EntityKind::TwoPointSolid,
                 TwoPointSolid{{}, s_.SolidExtraColor, p1.x, p1.y, p2.x, p2.y});
    EndEntity();
}

void LineInterpreter::AddTriangleSolid(Corner p1, Corner p2, Corner p3) {
    AppendEntity(d_.TriangleSolids, EntityKind::TriangleSolid,
                 TriangleSolid{{}, s_.SolidExtraColor, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y});
    EndEntity();
}

void LineInterpreter::AddQuadSolid(Corner p1, Corner p2, Corner p3, Corner p4) {
    AppendEntity(d_.QuadSolids, EntityKind::QuadSolid,
                 QuadSolid{{}, s_.SolidExtraColor, p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y});
    EndEntity();
}

void LineInterpreter::AddThreeCornerSolid(Corner p1, Corner p2, Corner p3) {
    if (Coincide(p1, p2)) return AddTwoPointSolid(p1, p3);
    if (Coincide(p2, p3)) return AddTwoPointSolid(p1, p2);
    AddTriangleSolid(p1, p2, p3);
}

// The order of tests matters: three corners in one place come first, then two pairs, then a single
// repeated corner. With (0,0) (0,0) (5,0) (5,0) the two-pair test gives the solid (0,0)-(5,0);
// testing p4 against p3 earlier would give a triangle with a doubled corner.
void LineInterpreter::AddFourCornerSolid(Corner p1, Corner p2, Corner p3, Corner p4) {
    if (Coincide(p1, p2) && Coincide(p1, p3)) return AddTwoPointSolid(p1, p4);
    if (Coincide(p2, p3) && Coincide(p2, p4)) return AddTwoPointSolid(p1, p2);
    if (Coincide(p1, p2) && Coincide(p3, p4)) return AddTwoPointSolid(p1, p3);
    if (Coincide(p4, p1) || Coincide(p4, p2) || Coincide(p4, p3))
        return AddTriangleSolid(p1, p2, p3);
    // Here p4 differs from the other three, so p3 is the corner to drop: (0,0) (4,0) (4,0) (0,3)
    // becomes the triangle (0,0) (4,0) (0,3).
    if (Coincide(p3, p1) || Coincide(p3, p2)) return AddTriangleSolid(p1, p2, p4);
    if (Coincide(p2, p1)) return AddTriangleSolid(p1, p3, p4);
    AddQuadSolid(p1, p2, p3, p4);
}

// Defined in this source because only ParseSolid instantiates it; the size of the record's Values
// decides how many tokens are read as reals.
template <class Solid>
void LineInterpreter::AddValueSolid(memory::BlockList<Solid>& list, EntityKind kind,
                                    const Tokens& t) {
    Solid& e = AppendEntity(list, kind);
    e.ExtraColor = s_.SolidExtraColor;
    for (std::size_t i = 0; i < e.Values.size(); ++i)
        e.Values[i] = Real(t, static_cast<int>(i) + 1);
    // Only the "sc" record has this integer field, taken from token 8, which ParseSolid's count
    // test guarantees.
    if constexpr (std::is_same_v<Solid, ScSolid>) e.Value8 = Int(t, 8);
    EndEntity();
}

bool LineInterpreter::ParseSolid(const Tokens& t) {
    const std::string_view c = t[0];
    const int count = t.Count;
    if (c == "sl") {
        if (count == 5) {
            AddTwoPointSolid(CornerAt(t, 1), CornerAt(t, 2));
        } else if (count == 7) {
            AddThreeCornerSolid(CornerAt(t, 1), CornerAt(t, 2), CornerAt(t, 3));
        } else if (count >= 9) {
            AddFourCornerSolid(CornerAt(t, 1), CornerAt(t, 2), CornerAt(t, 3), CornerAt(t, 4));
        } else {
            // Interpret still sees a refused line, so "sl" with exactly four tokens ends up in
            // AddLine.
            return false;
        }
        return true;
    }
    // Nine tokens are the command and eight values; further tokens are ignored.
    if (count < 9) return false;
    if (c == "sc") {
        AddValueSolid(d_.ScSolids, EntityKind::ScSolid, t);
    } else if (c == "se") {
        AddValueSolid(d_.SeSolids, EntityKind::SeSolid, t);
    } else if (c == "so") {
        AddValueSolid(d_.SoSolids, EntityKind::SoSolid, t);
    } else if (c == "sg") {
        AddValueSolid(d_.SgSolids, EntityKind::SgSolid, t);
    } else {
        return false;
    }
    return true;
}

}  // namespace interchange::reading
