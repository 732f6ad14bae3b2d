#include <gtest/gtest.h>

#include "interchange/JwwGaibu.h"

using namespace JwwGaibu;

TEST(Document, InitGivesDefaults) {
    JwwInit();
    EXPECT_EQ(JwwDoc.PaperSize[0], 1189.0);
    EXPECT_EQ(JwwDoc.PaperSize[1], 841.0);
    for (const auto& t : JwwDoc.TextTypes) {
        EXPECT_EQ(t.Width, 3.0);
        EXPECT_EQ(t.Height, 3.0);
        EXPECT_EQ(t.Spacing, 0.0);
        EXPECT_EQ(t.Color, 2);
    }
    EXPECT_EQ(JwwDoc.CurLc, 1);
    EXPECT_EQ(JwwDoc.CurLt, 1);
    EXPECT_EQ(JwwDoc.CurLw, 0);
    EXPECT_EQ(JwwDoc.CurCn, 1);
    EXPECT_EQ(JwwDoc.CurFontName, "<\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e>");
    EXPECT_TRUE(JwwDoc.FirstFontName.empty());
    EXPECT_TRUE(JwwDoc.PendLg && JwwDoc.PendLy && JwwDoc.PendLc && JwwDoc.PendLt && JwwDoc.PendLw &&
                JwwDoc.PendCn);
    EXPECT_TRUE(JwwDoc.Lines.Empty());
    EXPECT_TRUE(JwwDoc.EntityOrder.Empty());
    for (const auto& p : JwwDoc.PickPoints) EXPECT_FALSE(p.Used);
}

TEST(Document, ListsGrowInBlocksOfAThousandWithoutMoving) {
    BlockList<TJwwLine> list;
    EXPECT_EQ(list.Capacity(), 0u);
    TJwwLine* first = &list.Append();
    EXPECT_EQ(list.Capacity(), 1000u);  // count 1 reserves room up to 1000
    for (int i = 1; i < 1000; ++i) list.Append().X1 = i;
    EXPECT_EQ(list.Capacity(), 1000u);  // the 1000th append reserves nothing
    list.Append();
    EXPECT_EQ(list.Capacity(), 2000u);  // the 1001st reserves 1000 more
    EXPECT_EQ(first, &list[0]);         // stored elements never move
    EXPECT_EQ(list[999].X1, 999.0);
    EXPECT_EQ(list[1000].X1, 0.0);  // new elements are zero-filled
}

TEST(Document, ReinitLeavesNothingBehind) {
    JwwInit();
    RecordEntity(kKindLine, 0);
    JwwDoc.Lines.Append();
    OutBuffer.Append() = "hd";
    JwwInit();
    EXPECT_TRUE(JwwDoc.Lines.Empty());
    EXPECT_TRUE(JwwDoc.EntityOrder.Empty());
    EXPECT_TRUE(OutBuffer.Empty());
}
