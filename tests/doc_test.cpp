#include <gtest/gtest.h>

#include <bit>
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

TEST(Document, ListsGrowInDoublingBlocksWithoutMoving) {
    constexpr std::size_t first = BlockList<Line>::kFirstBlockElements;
    BlockList<Line> list;
    EXPECT_EQ(list.Capacity(), 0u);
    const Line* front = &list.Append();
    EXPECT_EQ(list.Capacity(), first);  // the first append makes the first block
    for (std::size_t i = 1; i < first; ++i) list.Append().X1 = static_cast<double>(i);
    EXPECT_EQ(list.Capacity(), first);  // filling it makes nothing more
    list.Append(Line{{}, 0, static_cast<double>(first), 0, 0, 0});
    EXPECT_EQ(list.Capacity(), 3 * first);  // the next block holds twice as many

    // Far enough for blocks that come from the system's large pages.
    const std::size_t count = 4 * files::kLargePageBytes / sizeof(Line);
    std::vector<const Line*> firstOfBlock{front};
    for (std::size_t i = first + 1; i < count; ++i) {
        const Line& added = list.Append(Line{{}, 0, static_cast<double>(i), 0, 0, 0});
        // A block starts at first * (2^k - 1).
        if (std::has_single_bit(i / first + 1) && i % first == 0) firstOfBlock.push_back(&added);
    }
    ASSERT_EQ(list.Count(), count);
    EXPECT_EQ(&list[0], front);  // stored elements never move
    for (const Line* start : firstOfBlock) {
        const auto i = static_cast<std::size_t>(start->X1);
        EXPECT_EQ(&list[i], start) << i;
    }
    std::size_t next = 0;
    bool inOrder = true;
    list.ForEach([&](const Line& l) { inOrder = inOrder && l.X1 == static_cast<double>(next++); });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(next, count);
    for (std::size_t i = 0; i < count; i += 997) EXPECT_EQ(list[i].X1, static_cast<double>(i));
    EXPECT_EQ(list.Last().X1, static_cast<double>(count - 1));
}

// Append() gives zero fields even where the memory held something before.
TEST(Document, AppendedElementsAreZeroFilled) {
    for (int round = 0; round < 2; ++round) {
        BlockList<Line> list;
        for (int i = 0; i < 3000; ++i) {
            const Line& l = list.Append();
            ASSERT_TRUE(l.Attr.PickNumber == 0 && l.Attr.Color == 0 && l.Attr.Flags == 0 &&
                        l.Polyline == 0 && l.X1 == 0 && l.Y2 == 0)
                << "round " << round << ", element " << i;
            list[static_cast<std::size_t>(i)] = Line{{7, 7, 7, 7, 7, 7, 7}, 7, 7, 7, 7, 7};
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
    copy = moved;
    EXPECT_EQ(copy[5].Name, moved[5].Name);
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
    ASSERT_EQ(first.Doc().Lines.Count(), 1u);
    ASSERT_EQ(first.State().Current.Color, 5);

    Reader next;
    EXPECT_TRUE(next.Doc().Lines.Empty());
    EXPECT_TRUE(next.Doc().EntityOrder.Empty());
    EXPECT_EQ(next.State().Current.Color, 1);
    const CommandList nextCommands(next.Doc().FirstPen);
    EXPECT_TRUE(nextCommands.Entries().empty());
}
