// The document's defaults and the growth of its lists.

#include "JwwGaibu.h"

namespace JwwGaibu {

// Shared state: JwwInit resets it, RecordEntity and FillAttr use it without taking it as a
// parameter, and JwwFree empties its lists.
TJwwDocument JwwDoc;
TOutBuffer OutBuffer;

namespace {

// "<ＭＳ ゴシック>": the font that texts use until a cn$ command names another.
constexpr const char* kDefaultFontName = "<\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e>";

// Empties every entity list and releases its blocks.
void ClearLists(TJwwDocument& d) {
    d.Lines.Clear();
    d.Circles.Clear();
    d.Arcs.Clear();
    d.Texts.Clear();
    d.Points.Clear();
    d.ExtPoints.Clear();
    d.Dimensions.Clear();
    d.Blocks.Clear();
    d.TwoPointSolids.Clear();
    d.TriangleSolids.Clear();
    d.QuadSolids.Clear();
    d.ScSolids.Clear();
    d.SeSolids.Clear();
    d.SoSolids.Clear();
    d.SgSolids.Clear();
    // Goes together with the lists above, since its entries hold indexes that would point at
    // nothing once those are empty.
    d.EntityOrder.Clear();
}

}  // namespace

// Resets the global document field by field, so that no value of an earlier run survives. A field
// added to the document needs its own line here, or it keeps its old value.
void JwwInit() {
    TJwwDocument& d = JwwDoc;
    d.FileName.clear();
    d.BaseAngle = 0.0;
    d.HsValues.fill(1.0);
    d.PaperSize = {1189.0, 841.0};
    d.TextTypes.fill(TJwwTextType{3.0, 3.0, 0.0, 2});
    d.HasBz = false;
    d.HnValues.fill(0.0);

    for (auto& name : d.LayerGroupNames) name.clear();
    d.LayerGroupStates.fill(0);
    for (auto& name : d.LayerNames) name.clear();
    d.LayerStates.fill(0);

    // The values in force while entities are recorded: FillAttr copies this group into each
    // attribute record it is given.
    d.CurPickNo = 0;
    d.CurLg = 0;
    d.CurLy = 0;
    d.CurLc = 1;
    d.CurLt = 1;
    d.CurLw = 0;
    d.CurZFlags = 0;

    d.CurCn = 1;
    d.CurCnWidth = 2.0;
    d.CurCnHeight = 2.0;
    d.CurCnSpacing = 0.0;
    d.CurCnColor = 1;
    d.CurCc = 0;
    d.CurFontName = kDefaultFontName;
    d.CurPn = 1;
    d.CurLcExtra = 0;

    // The same starting values as the Cur fields above, except for the font name, which starts
    // empty here instead of with the default font.
    d.FirstLg = 0;
    d.FirstLy = 0;
    d.FirstLc = 1;
    d.FirstLt = 1;
    d.FirstLw = 0;
    d.FirstCn = 1;
    d.FirstCnWidth = 2.0;
    d.FirstCnHeight = 2.0;
    d.FirstCnSpacing = 0.0;
    d.FirstCnColor = 1;
    d.FirstFontName.clear();

    d.PendLg = d.PendLy = d.PendLc = d.PendLt = d.PendLw = d.PendCn = true;

    d.PolylineCount = 0;
    d.InPolyline = false;
    d.InDimension = false;
    // The values go in by position, so a change to the member order of either type must be
    // followed here.
    d.PendingDimLine = TJwwLine{TJwwAttr{0, 0, 0, 1, 1, 0, 0}, 0, 0.0, 0.0, 1.0, 0.0};

    d.PickPoints.fill(TJwwPickPoint{});
    d.PickPointCount = 0;

    ClearLists(d);
    OutBuffer.Clear();
}

// Empties only the lists and the output buffer. Names, current values and pick points stay as they
// were, so JwwInit has to run before the document can start again from its defaults.
void JwwFree() {
    ClearLists(JwwDoc);
    OutBuffer.Clear();
}

// The index is stored unchecked: the caller must pass the entity's position in the list of that
// kind.
void RecordEntity(std::int32_t kind, std::int32_t index) {
    JwwDoc.EntityOrder.Append() = TJwwOrderEntry{kind, index};
}

// Copies the values, so a later change of the current ones does not reach records already filled.
// The z flags are copied too but not reset here.
void FillAttr(TJwwAttr& attr) {
    attr.PickNo = JwwDoc.CurPickNo;
    attr.LayerGroup = JwwDoc.CurLg;
    attr.Layer = JwwDoc.CurLy;
    attr.Color = JwwDoc.CurLc;
    attr.LineType = JwwDoc.CurLt;
    attr.Width = JwwDoc.CurLw;
    attr.ZFlags = JwwDoc.CurZFlags;
}

std::size_t EntityCount(const TJwwDocument& doc, std::int32_t kind) {
    switch (kind) {
        case kKindLine:
            return doc.Lines.Count();
        case kKindCircle:
            return doc.Circles.Count();
        case kKindArc:
            return doc.Arcs.Count();
        case kKindText:
            return doc.Texts.Count();
        case kKindPoint:
            return doc.Points.Count();
        case kKindExtPoint:
            return doc.ExtPoints.Count();
        case kKindDimension:
            return doc.Dimensions.Count();
        case kKindBlock:
            return doc.Blocks.Count();
        case kKindSolid2:
            return doc.TwoPointSolids.Count();
        case kKindSolid3:
            return doc.TriangleSolids.Count();
        case kKindSolid4:
            return doc.QuadSolids.Count();
        case kKindSolidSc:
            return doc.ScSolids.Count();
        case kKindSolidSe:
            return doc.SeSolids.Count();
        case kKindSolidSo:
            return doc.SoSolids.Count();
        case kKindSolidSg:
            return doc.SgSolids.Count();
        // An unknown kind counts as empty and is not reported as an error.
        default:
            return 0;
    }
}

}  // namespace JwwGaibu
