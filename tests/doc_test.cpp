/*
 * Checks three things: the values a new Document and ReadingState start with, how BlockList stores
 * its elements, and that one Reader leaves nothing for the next. The list tests write each
 * element's index into its fields, so a misplaced or overwritten element shows up as a wrong
 * number when read back by index, Last() or ForEach(). Each test builds its own lists, arena and
 * readers, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interchange/CommandList.h"
#include "interchange/Document.h"
#include "interchange/Reader.h"

using namespace interchange;

TEST(Document, NewDocumentAndReadingStateHoldTheDefaults) {
    const Document doc;
    EXPECT_EQ(doc.PaperSize[0], 1189.0);
    EXPECT_EQ(doc.PaperSize[1], 841.0);
    for (const auto& t : doc.TextStyles) {
        EXPECT_EQ(t.Width, 3.0);
        EXPECT_EQ(t.Height, 3.0);
        EXPECT_EQ(t.Spacing, 0.0);
        EXPECT_EQ(t.Color, 2);
    }
    EXPECT_TRUE(doc.FirstText.FontName.empty());
    EXPECT_TRUE(doc.Lines.Empty());
    EXPECT_TRUE(doc.EntityOrder.Empty());
    for (const auto& p : doc.PickPoints) EXPECT_FALSE(p.Used);

    const ReadingState state;
    EXPECT_EQ(state.Current.Color, 1);
    EXPECT_EQ(state.Current.LineType, 1);
    EXPECT_EQ(state.Current.Width, 0);
    EXPECT_EQ(state.TextStyle, 1);
    EXPECT_EQ(state.FontName, "<\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e>");
    const auto& awaiting = state.AwaitingFirst;
    EXPECT_TRUE(awaiting.LayerGroup && awaiting.Layer && awaiting.Color && awaiting.LineType &&
                awaiting.Width && awaiting.TextStyle);
}

TEST(Document, ListsGrowInBlocksWithoutMoving) {
    using List = BlockList<Line>;
    constexpr std::size_t first = List::kFirstBlockElements;
    List list;
    EXPECT_EQ(list.Capacity(), 0u);
    list.Append();
    EXPECT_EQ(list.Capacity(), first);  // the first append makes the first block
    // Starts at 1 because the append above took slot 0, whose zero X1 already equals its index.
    for (std::size_t i = 1; i < first; ++i) list.Append().X1 = static_cast<double>(i);
    EXPECT_EQ(list.Capacity(), first);  // filling it makes nothing more
    list.Append(Line{{}, 0, static_cast<double>(first), 0, 0, 0});
    EXPECT_EQ(list.Capacity(), 3 * first);  // the next block holds twice as many

    // Small blocks start at first * (2^k - 1), the large ones after them.
    std::vector<std::size_t> blockStarts;
    // k = 0, 1, 2 give the starts 0, first and 3 * first, as each small block doubles the one
    // before.
    for (std::size_t k = 0; first * ((std::size_t{1} << k) - 1) < List::kSmallElements; ++k)
        blockStarts.push_back(first * ((std::size_t{1} << k) - 1));
    for (std::size_t m = 0; m < 3; ++m)
        blockStarts.push_back(List::kSmallElements + m * List::kLargeBlockElements);
    // Ends five elements into the third large block, so the capacity expected below includes that
    // whole block.
    const std::size_t count = blockStarts.back() + 5;
    // The first two starts, 0 and first, are already filled and the loop below begins after them,
    // so their addresses are taken here, in the order of blockStarts.
    std::vector<const Line*> addresses{&list[0], &list[first]};
    for (std::size_t i = first + 1; i < count; ++i) {
        const Line& added = list.Append(Line{{}, 0, static_cast<double>(i), 0, 0, 0});
        if (std::find(blockStarts.begin(), blockStarts.end(), i) != blockStarts.end())
            addresses.push_back(&added);
    }
    ASSERT_EQ(list.Count(), count);
    EXPECT_EQ(list.Capacity(), List::kSmallElements + 3 * List::kLargeBlockElements);
    // Must stop the test on a mismatch: the loop below indexes addresses by positions in
    // blockStarts.
    ASSERT_EQ(addresses.size(), blockStarts.size());
    for (std::size_t b = 0; b < blockStarts.size(); ++b) {
        EXPECT_EQ(&list[blockStarts[b]], addresses[b]) << "stored elements never move";
        EXPECT_EQ(list[blockStarts[b]].X1, static_cast<double>(blockStarts[b]));
        // The element before a start is the last of the preceding block, so both sides of each
        // boundary are read. Start 0 has none, and 0 - 1 would wrap round.
        if (blockStarts[b] > 0) {
            EXPECT_EQ(list[blockStarts[b] - 1].X1, static_cast<double>(blockStarts[b] - 1));
        }
    }
    std::size_t next = 0;
    bool inOrder = true;
    // The && skips next++ once an element is out of order, so next then stays short of count and
    // the check on it fails too.
    list.ForEach([&](const Line& l) { inOrder = inOrder && l.X1 == static_cast<double>(next++); });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, count);
    for (std::size_t i = 0; i < count; i += 997) EXPECT_EQ(list[i].X1, static_cast<double>(i));
    EXPECT_EQ(list.Last().X1, static_cast<double>(count - 1));
}

// Lists that share an arena, appended in turn as the reader does, each keep
// their own elements far beyond their small blocks.
TEST(Document, ListsSharingAnArenaKeepTheirElements) {
    const auto arena = std::make_shared<BlockArena>();
    BlockList<Line> lines(arena);
    BlockList<EntityKind> order(arena);
    BlockList<Arc> arcs(arena);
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
            // Only every third i added an arc, so the one made at i = 6 is at index 2.
            ASSERT_EQ(arcs[at / 3].Tilt, v) << i;
        }
    }
}

// Append() gives zero fields even where the memory held something before.
TEST(Document, AppendedElementsAreZeroFilled) {
    for (int round = 0; round < 2; ++round) {
        BlockList<Line> list;
        for (int i = 0; i < 3000; ++i) {
            const Line& l = list.Append();
            ASSERT_TRUE(l.Attr == 0 && l.Polyline == 0 && l.X1 == 0 && l.Y2 == 0)
                << "round " << round << ", element " << i;
            // Sevens replace the zeros once checked, so a block freed after round 0 holds old
            // values if round 1 gets the same memory.
            list[static_cast<std::size_t>(i)] = Line{7, 7, 7, 7, 7, 7};
        }
    }
}

// Copies and moves of lists whose elements own memory: each list keeps its
// own texts, and a moved-from list is empty (AddressSanitizer sees any leak
// or double release).
TEST(Document, ListsOfTextsCopyAndMove) {
    BlockList<BlockInsert> list;
    for (int i = 0; i < 100; ++i)
        list.Append().Name =
            "block insertion with a name too long for short strings " + std::to_string(i);
    BlockList<BlockInsert> copy = list;
    copy[5].Name = "changed";
    EXPECT_EQ(list[5].Name.substr(0, 5), "block");
    BlockList<BlockInsert> moved = std::move(list);
    EXPECT_TRUE(list.Empty());  // a moved-from list is empty, not half-owned
    EXPECT_EQ(moved.Count(), 100u);
    EXPECT_EQ(moved.Last().Name.substr(moved.Last().Name.size() - 2), "99");
    // Assigns over a list that already holds 100 texts: element 5 must go from "changed" back to
    // the full name.
    copy = moved;
    EXPECT_EQ(copy[5].Name, moved[5].Name);
    // Clear() gives up the blocks as well as the elements, and must leave the texts just copied
    // from this list alone.
    moved.Clear();
    EXPECT_EQ(moved.Capacity(), 0u);
    EXPECT_EQ(copy.Count(), 100u);
}

// Nothing of one run's document, reading state or command list reaches the next.
TEST(Document, NextRunStartsFromNothing) {
    Reader first;
    first.ParseLine("lc5");
    first.ParseLine("1 2 3 4");
    CommandList firstCommands(first.Doc().FirstPen);
    firstCommands.Add("hd");
    // Proves that the first run left something behind; otherwise the checks on the next reader
    // would pass without testing anything.
    ASSERT_EQ(first.Doc().Lines.Count(), 1u);
    ASSERT_EQ(first.State().Current.Color, 5);

    // The first reader and its command list are still alive here, so any state shared between
    // instances would show.
    Reader next;
    EXPECT_TRUE(next.Doc().Lines.Empty());
    EXPECT_TRUE(next.Doc().EntityOrder.Empty());
    EXPECT_EQ(next.State().Current.Color, 1);
    const CommandList nextCommands(next.Doc().FirstPen);
    EXPECT_TRUE(nextCommands.Entries().empty());
}
