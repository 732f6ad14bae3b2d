#include <gtest/gtest.h>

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

TEST(Document, ListsGrowInBlocksOfAThousandWithoutMoving) {
    BlockList<Line> list;
    EXPECT_EQ(list.Capacity(), 0u);
    Line* first = &list.Append();
    EXPECT_EQ(list.Capacity(), 1000u);  // count 1 reserves room up to 1000
    for (int i = 1; i < 1000; ++i) list.Append().X1 = i;
    EXPECT_EQ(list.Capacity(), 1000u);  // the 1000th append reserves nothing
    list.Append();
    EXPECT_EQ(list.Capacity(), 2000u);  // the 1001st reserves 1000 more
    EXPECT_EQ(first, &list[0]);         // stored elements never move
    EXPECT_EQ(list[999].X1, 999.0);
    EXPECT_EQ(list[1000].X1, 0.0);  // new elements are zero-filled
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
