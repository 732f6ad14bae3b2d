#include "Document.h"

namespace interchange {

Document::Document() {
    // Every list of the document takes its large blocks from one arena.
    const auto arena = std::make_shared<BlockArena>();
    Lines = BlockList<Line>(arena);
    Circles = BlockList<Circle>(arena);
    Arcs = BlockList<Arc>(arena);
    Texts = BlockList<Text>(arena);
    Points = BlockList<Point>(arena);
    ExtendedPoints = BlockList<ExtendedPoint>(arena);
    Dimensions = BlockList<Dimension>(arena);
    BlockInserts = BlockList<BlockInsert>(arena);
    TwoPointSolids = BlockList<TwoPointSolid>(arena);
    TriangleSolids = BlockList<TriangleSolid>(arena);
    QuadSolids = BlockList<QuadSolid>(arena);
    ScSolids = BlockList<ScSolid>(arena);
    SeSolids = BlockList<ScSolid>(arena);
    SoSolids = BlockList<SoSolid>(arena);
    SgSolids = BlockList<SoSolid>(arena);
    EntityOrder = BlockList<EntityKind>(arena);
    AttributeSets = BlockList<Attributes>(arena);
    HsValues.fill(1.0);
    PaperSize = {1189.0, 841.0};
    TextStyles.fill(TextStyle{3.0, 3.0, 0.0, 2});
}

AttributeSetId Document::AddAttributes(const Attributes& attributes) {
    if (!AttributeSets.Empty() && AttributeSets.Last() == attributes)
        return static_cast<AttributeSetId>(AttributeSets.Count() - 1);
    AttributeSets.Append(attributes);
    return static_cast<AttributeSetId>(AttributeSets.Count() - 1);
}

std::size_t Document::Count(EntityKind kind) const {
    switch (kind) {
        case EntityKind::Line:
            return Lines.Count();
        case EntityKind::Circle:
            return Circles.Count();
        case EntityKind::Arc:
            return Arcs.Count();
        case EntityKind::Text:
            return Texts.Count();
        case EntityKind::Point:
            return Points.Count();
        case EntityKind::ExtendedPoint:
            return ExtendedPoints.Count();
        case EntityKind::Dimension:
            return Dimensions.Count();
        case EntityKind::BlockInsert:
            return BlockInserts.Count();
        case EntityKind::TwoPointSolid:
            return TwoPointSolids.Count();
        case EntityKind::TriangleSolid:
            return TriangleSolids.Count();
        case EntityKind::QuadSolid:
            return QuadSolids.Count();
        case EntityKind::ScSolid:
            return ScSolids.Count();
        case EntityKind::SeSolid:
            return SeSolids.Count();
        case EntityKind::SoSolid:
            return SoSolids.Count();
        case EntityKind::SgSolid:
            return SgSolids.Count();
    }
    return 0;
}

std::optional<geometry::Point> Document::PickAt(int slot) const {
    // Slots outside the table are never passed.
    if (slot < 0 || slot >= kPickPointSlots) return std::nullopt;
    const PickPoint& pick = PickPoints[static_cast<std::size_t>(slot)];
    if (!pick.Used) return std::nullopt;
    return geometry::Point{pick.X, pick.Y};
}

}  // namespace interchange
