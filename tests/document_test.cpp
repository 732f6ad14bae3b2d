#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "FilledArrays.h"
#include "interchange/Document.h"
#include "memory/BlockList.h"

using namespace interchange;

// The table of lists names every kind once, in the order of kinds, each with
// a name of its own and a list of its own: list k given k elements, Count of
// kind k says k.
TEST(Document, ListTableHoldsEveryKindOnce) {
    Document doc;
    std::vector<EntityKind> kinds;
    std::set<std::string> names;
    doc.ForEachList([&](EntityKind kind, const char* name, auto& list) {
        kinds.push_back(kind);
        names.insert(name);
        EXPECT_TRUE(list.Empty()) << name;
        for (std::size_t i = 0; i < kinds.size(); ++i) list.Append();
    });
    ASSERT_EQ(kinds.size(), kEntityKinds);
    EXPECT_EQ(names.size(), kEntityKinds) << "two kinds share a name";
    for (std::size_t k = 1; k <= kEntityKinds; ++k) {
        EXPECT_EQ(static_cast<std::size_t>(kinds[k - 1]), k);
        EXPECT_EQ(doc.Count(static_cast<EntityKind>(k)), k) << "kind " << k;
    }
}

TEST(Document, ListsGrowInBlocksWithoutMoving) {
    using List = memory::BlockList<Line>;
    constexpr std::size_t first = List::kFirstBlockElements;
    List list;
    EXPECT_EQ(list.Capacity(), 0u);
    EXPECT_EQ(list.Find(0), nullptr);
    list.Append();
    EXPECT_EQ(list.Capacity(), first);  // the first append makes the first block
    for (std::size_t i = 1; i < first; ++i) list.Append().X1 = static_cast<double>(i);
    EXPECT_EQ(list.Capacity(), first);  // filling it makes nothing more
    list.Append(Line{{}, 0, static_cast<double>(first), 0, 0, 0});
    EXPECT_EQ(list.Capacity(), 3 * first);  // the next block holds twice as many

    // Small blocks start at first * (2^k - 1), the large ones after them.
    std::vector<std::size_t> blockStarts;
    for (std::size_t k = 0; first * ((std::size_t{1} << k) - 1) < List::kSmallElements; ++k)
        blockStarts.push_back(first * ((std::size_t{1} << k) - 1));
    for (std::size_t m = 0; m < 3; ++m)
        blockStarts.push_back(List::kSmallElements + m * List::kLargeBlockElements);
    const std::size_t count = blockStarts.back() + 5;
    std::vector<const Line*> addresses{&list[0], &list[first]};
    for (std::size_t i = first + 1; i < count; ++i) {
        const Line& added = list.Append(Line{{}, 0, static_cast<double>(i), 0, 0, 0});
        if (std::find(blockStarts.begin(), blockStarts.end(), i) != blockStarts.end())
            addresses.push_back(&added);
    }
    ASSERT_EQ(list.Count(), count);
    EXPECT_EQ(list.Capacity(), List::kSmallElements + 3 * List::kLargeBlockElements);
    ASSERT_EQ(addresses.size(), blockStarts.size());
    for (std::size_t b = 0; b < blockStarts.size(); ++b) {
        EXPECT_EQ(&list[blockStarts[b]], addresses[b]) << "stored elements never move";
        EXPECT_EQ(list[blockStarts[b]].X1, static_cast<double>(blockStarts[b]));
        if (blockStarts[b] > 0) {
            EXPECT_EQ(list[blockStarts[b] - 1].X1, static_cast<double>(blockStarts[b] - 1));
        }
    }
    std::size_t next = 0;
    bool inOrder = true;
    list.ForEach([&](const Line& l) { inOrder = inOrder && l.X1 == static_cast<double>(next++); });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, count);
    for (std::size_t i = 0; i < count; i += 997) EXPECT_EQ(list[i].X1, static_cast<double>(i));
    EXPECT_EQ(list.Last().X1, static_cast<double>(count - 1));
    // Found where it exists; none past the last element, though its block has room.
    for (const std::size_t b : blockStarts) EXPECT_EQ(list.Find(b), &list[b]);
    EXPECT_EQ(list.Find(count - 1), &list.Last());
    EXPECT_EQ(list.Find(count), nullptr);
    EXPECT_EQ(list.Find(list.Capacity() - 1), nullptr);
}

// Lists that share an arena, appended in turn as the reader does, each keep
// their own elements far beyond their small blocks.
TEST(Document, ListsSharingAnArenaKeepTheirElements) {
    const auto arena = std::make_shared<memory::BlockArena>();
    memory::BlockList<Line> lines(arena);
    memory::BlockList<EntityKind> order(arena);
    memory::BlockList<Arc> arcs(arena);
    constexpr int kCount = 200000;
    for (int i = 0; i < kCount; ++i) {
        const double v = i;
        order.Append(i % 2 ? EntityKind::Line : EntityKind::Arc);
        lines.Append(Line{static_cast<AttributeSetId>(i), 0, v, -v, v, -v});
        if (i % 3 == 0) arcs.Append(Arc{{}, v, v, v, v, v, v, v});
    }
    ASSERT_EQ(lines.Count(), static_cast<std::size_t>(kCount));
    for (int i = 0; i < kCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const double v = i;
        ASSERT_TRUE(order[at] == (i % 2 ? EntityKind::Line : EntityKind::Arc) &&
                    lines[at].Attr == static_cast<AttributeSetId>(i) && lines[at].X1 == v &&
                    lines[at].Y2 == -v)
            << i;
        if (i % 3 == 0) {
            ASSERT_EQ(arcs[at / 3].Tilt, v) << i;
        }
    }
}

// Append() gives zero fields even where the memory held something before:
// the list's blocks come from the heap filled with sevens.
TEST(Document, AppendedElementsAreZeroFilled) {
    const testing_support::FilledArrays filled;
    memory::BlockList<Line> list;
    for (int i = 0; i < 3000; ++i) {
        const Line& l = list.Append();
        ASSERT_TRUE(l.Attr == 0 && l.Polyline == 0 && l.X1 == 0 && l.Y2 == 0) << "element " << i;
    }
    // The blocks came filled, and none of them from an arena's fresh pages:
    // every element was checked on memory that held something.
    EXPECT_GT(filled.Count(), 0u);
    EXPECT_LE(list.Capacity(), memory::BlockList<Line>::kSmallElements);
}

// Copies and moves of lists whose elements own memory: each list keeps its
// own texts, and a moved-from list is empty (AddressSanitizer sees any leak
// or double release).
TEST(Document, ListsOfTextsCopyAndMove) {
    memory::BlockList<BlockInsert> list;
    for (int i = 0; i < 100; ++i)
        list.Append().Name =
            "block insertion with a name too long for short strings " + std::to_string(i);
    memory::BlockList<BlockInsert> copy = list;
    copy[5].Name = "changed";
    EXPECT_EQ(list[5].Name.substr(0, 5), "block");
    memory::BlockList<BlockInsert> moved = std::move(list);
    EXPECT_TRUE(list.Empty());  // a moved-from list is empty, not half-owned
    EXPECT_EQ(moved.Count(), 100u);
    EXPECT_EQ(moved.Last().Name.substr(moved.Last().Name.size() - 2), "99");
    copy = moved;
    EXPECT_EQ(copy[5].Name, moved[5].Name);
    moved.Clear();
    EXPECT_EQ(moved.Capacity(), 0u);
    EXPECT_EQ(copy.Count(), 100u);
}
