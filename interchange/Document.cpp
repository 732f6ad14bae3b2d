/*
 * Gives a document its starting values and puts its lists on one shared arena, then answers
 * lookups: the id for a set of attributes, the size of a list by kind, the point in a pick slot.
 */
#include "Document.h"

namespace interchange {

Document::Document() {
    // Every list of the document takes its large blocks from one arena.
    const auto arena = std::make_shared<memory::BlockArena>();
    ForEachList([&arena]<class T>(EntityKind, const char*, memory::BlockList<T>& list) {
        list = memory::BlockList<T>(arena);
    });
    EntityOrder = memory::BlockList<EntityKind>(arena);
    AttributeSets = memory::BlockList<Attributes>(arena);
    HsValues.fill(1.0);
    TextStyles.fill(TextStyle{3.0, 3.0, 0.0, 2});
}

AttributeSetId Document::AddAttributes(const Attributes& attributes) {
    // Only the last set is compared, so the sets A, A, B, A get the ids 0, 0, 1, 2.
    if (!AttributeSets.Empty() && AttributeSets.Last() == attributes)
        return static_cast<AttributeSetId>(AttributeSets.Count() - 1);
    AttributeSets.Append(attributes);
    return static_cast<AttributeSetId>(AttributeSets.Count() - 1);
}

std::size_t Document::Count(EntityKind kind) const {
    std::size_t count = 0;
    // The walk goes on after a match; a kind outside the table leaves the count at 0.
    ForEachList([kind, &count](EntityKind listed, const char*, const auto& list) {
        if (listed == kind) count = list.Count();
    });
    return count;
}

std::optional<geometry::Point> Document::PickAt(int slot) const {
    // Slots outside the table are never passed.
    if (slot < 0 || slot >= kPickPointSlots) return std::nullopt;
    const PickPoint& pick = PickPoints[static_cast<std::size_t>(slot)];
    if (!pick.Used) return std::nullopt;
    return geometry::Point{pick.X, pick.Y};
}

}  // namespace interchange
