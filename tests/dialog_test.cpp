// The pen dialog on the in-memory backend: what it opens with, what each
// button and key does to the two files, and where the window is placed.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ProgramFolder.h"
#include "UserActions.h"
#include "app/CommandLine.h"
#include "app/PenDialog.h"
#include "app/Settings.h"
#include "ui/Controls.h"
#include "ui/MemoryBackend.h"

namespace fs = std::filesystem;
using testing_support::user::Click;
using testing_support::user::Select;
using testing_support::user::Type;

namespace {

// "現在線色", "線色1", "現在線種", "ランダム線1", "倍長線種1" as Shift-JIS bytes.
const std::string kCurrentColor = "\x8c\xbb\x8d\xdd\x90\xfc\x90\x46";
// The digit stands in a literal of its own because a hex escape takes in every hex digit that
// follows it: joined up, \x46 and 1 would be read as the single escape \x461.
const std::string kColor1 =
    "\x90\xfc\x90\x46"
    "1";
const std::string kCurrentLineType = "\x8c\xbb\x8d\xdd\x90\xfc\x8e\xed";
const std::string kRandom1 =
    "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc"
    "1";
const std::string kDouble1 =
    "\x94\x7b\x92\xb7\x90\xfc\x8e\xed"
    "1";

// One 1024 x 768 display whose task bar takes the bottom 30 pixels.
const std::vector<ui::Monitor> kOneScreen = {{{0, 0, 1024, 768}, {0, 0, 1024, 738}}};

// A missing file gives nullopt and an empty one gives an empty string. A comparison with expected
// text therefore fails when the file was never written, instead of passing as if it were blank.
std::optional<std::string> ReadFile(const fs::path& p) {
    if (!fs::exists(p)) return std::nullopt;
    return testing_support::ReadBytes(p);
}

// A program folder of its own with optional settings and pen list files, and
// the dialog opened on the two files beside the program, as a run with the
// given parameters opens it.
class Dialog {
  public:
    // Leaving out settings or penList means no such file on disk, while an empty string creates an
    // empty file. The dialog opens differently in the two cases: at 100, 100 with a blank width
    // without the file, at 0, 0 with width 0 from an empty one.
    explicit Dialog(std::optional<std::string> settings = std::nullopt,
                    std::optional<std::string> penList = std::nullopt,
                    std::vector<std::string> params = {},
                    std::vector<ui::Monitor> monitors = kOneScreen) {
        // The files have to be on disk before the form is built and run, or the dialog would open
        // as if they were missing.
        if (settings) testing_support::WriteBytes(Settings(), *settings);
        if (penList) testing_support::WriteBytes(PenList(), *penList);
        testing_support::WriteBytes(dir_.Path() / "JWC_TEMP.TXT", kInterchange);
        app_ = std::make_unique<ui::Application>(ui::MakeMemoryBackend(std::move(monitors)));
        // Only the path matters here. No program is put there, and the names of the two files are
        // derived from it.
        const std::string program = (dir_.Path() / "Kesto").string();
        form_ =
            std::make_unique<app::PenDialog>(app::SettingsPath(program), app::PenListPath(program),
                                             app::ParseCommandLine(params).StartMinimized);
        // On the memory backend Run comes back with the dialog still open, so a test can go on to
        // click and type in it and see it close.
        app_->Run(*form_);
    }

    app::PenDialog& Form() { return *form_; }
    // This name and the one below must match what SettingsPath and PenListPath make of the program
    // path. Otherwise the tests would prepare and read files that the form does not use.
    fs::path Settings() const { return dir_.Path() / "Kesto.dat"; }
    fs::path PenList() const { return dir_.Path() / "Kesto.lst"; }
    std::vector<std::string> Entries() const { return form_->PenList.Items.All(); }
    // The interchange file is never touched by the dialog.
    bool InterchangeUntouched() const {
        // Compares the whole content, so a deleted file counts as touched just as a changed one
        // does.
        return ReadFile(dir_.Path() / "JWC_TEMP.TXT") == kInterchange;
    }

  private:
    static constexpr const char* kInterchange = "hq\r\n";
    // Declared first: removed after the form that may still hold its files.
    testing_support::TempDir dir_;
    // Members are destroyed in reverse order of declaration: the form first, then the application
    // it ran in, then the folder.
    std::unique_ptr<ui::Application> app_;
    std::unique_ptr<app::PenDialog> form_;
};

// The positions matter as much as the texts, because the settings file and the pen entries store a
// choice as its index. Inserting or moving an item would change the meaning of files already
// saved.
TEST(PenDialog, ListsHoldEveryColourLineTypeAndWidth) {
    Dialog d;
    const auto& colors = d.Form().ColorBox.Items;
    // Index 0 is the current colour, 1 to 9 are the numbered ones and 10 to 265 the 256 SXF
    // colours, so SXF-n sits at n + 9.
    ASSERT_EQ(colors.Count(), 266);
    EXPECT_EQ(colors[0], kCurrentColor);
    EXPECT_EQ(colors[1], kColor1);
    EXPECT_EQ(colors[9],
              "\x90\xfc\x90\x46"
              "9");
    EXPECT_EQ(colors[10], "SXF-1");
    EXPECT_EQ(colors[265], "SXF-256");

    const auto& types = d.Form().LineTypeBox.Items;
    // Here the numbered types end at 9, the random lines take 10 to 14, the double-length ones
    // start at 15 and the 32 SXF types fill 19 to 50, so SXF-n sits at n + 18.
    ASSERT_EQ(types.Count(), 51);
    EXPECT_EQ(types[0], kCurrentLineType);
    EXPECT_EQ(types[9],
              "\x90\xfc\x8e\xed"
              "9");
    EXPECT_EQ(types[10], kRandom1);
    EXPECT_EQ(types[14],
              "\x83\x89\x83\x93\x83\x5f\x83\x80\x90\xfc"
              "5");
    EXPECT_EQ(types[15], kDouble1);
    EXPECT_EQ(types[19], "SXF-1");
    EXPECT_EQ(types[50], "SXF-32");

    // The first item is blank and stands for no width of its own. The box is compared by text,
    // since a width is stored as its number and not as an index.
    const std::vector<std::string> widths = {"",   "10", "15", "20", "25", "30",
                                             "35", "40", "45", "50", "80", "100"};
    EXPECT_EQ(d.Form().WidthBox.Items.All(), widths);
}

// What the dialog is given and how it must look once open. A color or lineType of -1 means that
// nothing is selected in that box.
struct OpenCase {
    const char* name;
    std::optional<std::string> settings;
    std::vector<std::string> params;
    int left, top, color, lineType;
    std::string width;
    ui::WindowState state;
};

TEST(PenDialog, OpensFromTheSettingsFile) {
    // Lines that an existing file lacks read as 0, which is why two lines give width 0 and not a
    // blank. A stored width of -1 is what shows as blank. An index outside the list, such as 999
    // among 266 colours, selects nothing. With parameters, the window opens normally when the
    // first is 9 and minimized for the other values tried, text included.
    const std::vector<OpenCase> cases = {
        {"no file", std::nullopt, {}, 100, 100, 0, 0, "", ui::WindowState::Normal},
        {"stored",
         "300\r\n200\r\n12\r\n20\r\n35\r\n",
         {},
         300,
         200,
         12,
         20,
         "35",
         ui::WindowState::Normal},
        {"blanks around the numbers",
         " 300 \r\n\t200\r\n12\t\r\n 20\r\n35 \r\n",
         {},
         300,
         200,
         12,
         20,
         "35",
         ui::WindowState::Normal},
        {"two lines", "300\r\n200\r\n", {}, 300, 200, 0, 0, "0", ui::WindowState::Normal},
        {"empty file", "", {}, 0, 0, 0, 0, "0", ui::WindowState::Normal},
        {"colour out of range",
         "10\r\n20\r\n999\r\n-1\r\n-1\r\n",
         {},
         10,
         20,
         -1,
         -1,
         "",
         ui::WindowState::Normal},
        {"mode 9", std::nullopt, {"9"}, 100, 100, 0, 0, "", ui::WindowState::Normal},
        {"mode 0", std::nullopt, {"0"}, 100, 100, 0, 0, "", ui::WindowState::Minimized},
        {"mode -1", std::nullopt, {"-1", "30"}, 100, 100, 0, 0, "", ui::WindowState::Minimized},
        {"no integer", std::nullopt, {"abc"}, 100, 100, 0, 0, "", ui::WindowState::Minimized},
        {"mode 9 with blanks", std::nullopt, {" 9 "}, 100, 100, 0, 0, "", ui::WindowState::Normal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(c.settings, std::nullopt, c.params);
        app::PenDialog& f = d.Form();
        EXPECT_FALSE(f.Closed());
        EXPECT_EQ(f.Left, c.left);
        EXPECT_EQ(f.Top, c.top);
        EXPECT_EQ(f.ColorBox.ItemIndex(), c.color);
        EXPECT_EQ(f.LineTypeBox.ItemIndex(), c.lineType);
        EXPECT_EQ(f.WidthBox.Text(), c.width);
        EXPECT_EQ(f.State, c.state);
        EXPECT_TRUE(d.Entries().empty());
        EXPECT_TRUE(d.InterchangeUntouched());
    }
}

// Colour 12 is SXF-3 (12 - 9) and line type 20 is SXF-2 (20 - 18), so the stored numbers are used
// as indexes counted from 0.
TEST(PenDialog, StoredSelectionShowsItsItem) {
    Dialog d("300\r\n200\r\n12\r\n20\r\n35\r\n");
    EXPECT_EQ(d.Form().ColorBox.Text(), "SXF-3");
    EXPECT_EQ(d.Form().LineTypeBox.Text(), "SXF-2");
}

// The width is stored as a number: blank becomes -1, which opens as blank again, while text that
// is no number becomes 0 and would come back as 0. The first two lines are the default position,
// since no settings file existed.
TEST(PenDialog, OkStoresTheChoicesAndTheWidthText) {
    struct Case {
        std::string width;
        const char* stored;
    };
    for (const Case& c : std::vector<Case>{{"", "-1"}, {"abc", "0"}, {"35", "35"}}) {
        SCOPED_TRACE(c.width);
        Dialog d;
        app::PenDialog& f = d.Form();
        Select(f.ColorBox, 3);
        Select(f.LineTypeBox, 17);
        Type(f.WidthBox, c.width);
        Click(f.OkButton);
        EXPECT_TRUE(f.Closed());
        EXPECT_EQ(ReadFile(d.Settings()),
                  std::string("100\r\n100\r\n3\r\n17\r\n") + c.stored + "\r\n");
        // OK writes the pen list even when it is empty, as a count of 0 with no entries after it.
        EXPECT_EQ(ReadFile(d.PenList()), "0\r\n");
        EXPECT_TRUE(d.InterchangeUntouched());
    }
}

// The 999 is not carried over: it selected nothing on opening, so the index written back is -1.
// The blank width makes the round trip as -1.
TEST(PenDialog, OkWithNoColourSelectedStoresMinusOne) {
    Dialog d("300\r\n200\r\n999\r\n4\r\n-1\r\n");
    Click(d.Form().OkButton);
    EXPECT_EQ(ReadFile(d.Settings()), "300\r\n200\r\n-1\r\n4\r\n-1\r\n");
}

// Index 11 is the last width. What reaches the file is the item's text, 100, and not its index.
TEST(PenDialog, PickingAWidthItemFillsTheWidthText) {
    Dialog d;
    Select(d.Form().WidthBox, 11);
    EXPECT_EQ(d.Form().WidthBox.Text(), "100");
    Click(d.Form().OkButton);
    EXPECT_EQ(ReadFile(d.Settings()), "100\r\n100\r\n0\r\n0\r\n100\r\n");
}

// An entry holds the width box's text as it stands, so a blank width ends the entry at W= and is
// not turned into -1 as it is in the settings file.
TEST(PenDialog, RegisterAppendsTheSelectionAndAllowsRepeats) {
    Dialog d;
    app::PenDialog& f = d.Form();
    Select(f.ColorBox, 3);
    Select(f.LineTypeBox, 0);
    Type(f.WidthBox, "20");
    Click(f.RegisterButton);
    Click(f.RegisterButton);
    Type(f.WidthBox, "");
    Click(f.RegisterButton);
    EXPECT_EQ(d.Entries(),
              (std::vector<std::string>{"C=3 L=0 W=20", "C=3 L=0 W=20", "C=3 L=0 W="}));
    // Nothing reaches a file before OK or Cancel.
    EXPECT_FALSE(fs::exists(d.PenList()));
    EXPECT_FALSE(fs::exists(d.Settings()));
}

TEST(PenDialog, EntryWithoutColourClearsTheColourWhenClicked) {
    Dialog d("100\r\n100\r\n999\r\n2\r\n-1\r\n");
    app::PenDialog& f = d.Form();
    Click(f.RegisterButton);
    ASSERT_EQ(d.Entries(), std::vector<std::string>{"C=-1 L=2 W="});
    // Selecting a colour first makes the check below mean something: the box already had no
    // selection on opening, so only the click can bring it from 5 back to -1.
    Select(f.ColorBox, 5);
    Click(f.PenList, 0);
    EXPECT_EQ(f.ColorBox.ItemIndex(), -1);
    EXPECT_EQ(f.LineTypeBox.ItemIndex(), 2);
}

// The entry text that Register writes reads back as the same pen, whatever
// the width box held; ClickingAnEntrySetsTheThreeBoxesOnly reads texts
// written by hand.
TEST(PenEntry, ReadsBackWhatItWrites) {
    // Both directions are checked because the entry text is also what the pen list file holds. The
    // width comes last and runs to the end of the text, so it may contain spaces and even the
    // tags: the first W= splits "C=0 L=0 W=1 W=2" and leaves "1 W=2" as the width.
    struct Case {
        app::PenEntry pen;
        const char* text;
    };
    const Case cases[] = {
        {{-1, 2, ""}, "C=-1 L=2 W="},          // no colour selected, the host's width
        {{265, 50, "35"}, "C=265 L=50 W=35"},  // the lists' last items
        {{0, 0, "1 W=2"}, "C=0 L=0 W=1 W=2"},  // a tag in the width stays its text
        {{4, 7, "x L=3"}, "C=4 L=7 W=x L=3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(app::FormatPenEntry(c.pen), c.text);
        EXPECT_EQ(app::ParsePenEntry(c.text), c.pen) << c.text;
    }
}

TEST(PenDialog, ClickingAnEntrySetsTheThreeBoxesOnly) {
    struct Case {
        const char* entry;
        int color, lineType;
        const char* width;
    };
    // The first L= ends the colour text and the first W= after it ends the line type text. A part
    // that is missing or no integer gives 0 and does not stop the rest from being read, so each
    // text sets all three boxes to something.
    const std::vector<Case> cases = {
        {"C=12 L=20 W=", 12, 20, ""},
        {"C=3 L=0 W=20", 3, 0, "20"},
        {"C=7 L=3 W=abc", 7, 3, "abc"},
        {"C=1 L=2 W=3 W=4", 1, 2, "3 W=4"},
        {"C=1 L=2 L=3 W=4", 1, 0, "4"},  // the line type text is "2 L=3": no integer
        {"C=5", 0, 0, ""},               // no " L=": the rest starts right after "C="
        {"C=5 W=9", 0, 5, "9"},          // ... so the colour number reads as the line type
        {"", 0, 0, ""},
        {"C=999 L=99 W=1", -1, -1, "1"},  // out of range: no selection
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The three boxes start at 9, so an expected 0, blank or -1 can only come from the click.
        // The leading 1 is the list's count, without which the entry would not be loaded.
        Dialog d("100\r\n100\r\n9\r\n9\r\n9\r\n", std::string("1\r\n") + c.entry + "\r\n");
        app::PenDialog& f = d.Form();
        Click(f.PenList, 0);
        EXPECT_EQ(f.ColorBox.ItemIndex(), c.color);
        EXPECT_EQ(f.LineTypeBox.ItemIndex(), c.lineType);
        EXPECT_EQ(f.WidthBox.Text(), c.width);
        // The pen reaches the settings only on OK.
        EXPECT_EQ(ReadFile(d.Settings()), "100\r\n100\r\n9\r\n9\r\n9\r\n");
    }
}

TEST(PenDialog, PenListFileIsReadAsItsCountSays) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> entries;
    };
    // The list holds the smaller of the count and the lines really present. A blank line is an
    // entry when the count reaches it, but the final line break does not open another one: 30000
    // with A and B gives two entries, not three. A count that is negative or no number gives an
    // empty list.
    const std::vector<Case> cases = {
        {"complete", "2\r\nC=1 L=1 W=\r\nC=2 L=3 W=10\r\n", {"C=1 L=1 W=", "C=2 L=3 W=10"}},
        {"count short of the lines", "1\r\nC=1 L=1 W=\r\nC=2 L=3 W=10\r\n", {"C=1 L=1 W="}},
        {"lines short of the count: only those held",
         "3\r\nC=1 L=1 W=\r\nC=2 L=3 W=10\r\n",
         {"C=1 L=1 W=", "C=2 L=3 W=10"}},
        {"a count of 30000 with two entries", "30000\r\nA\r\nB\r\n", {"A", "B"}},
        {"blank entry held inside the file", "3\r\nA\r\n\r\nB\r\n", {"A", "", "B"}},
        {"LF only, no final break", "2\nC=1 L=1 W=5\nx", {"C=1 L=1 W=5", "x"}},
        {"count no number", "two\r\nC=1 L=1 W=\r\n", {}},
        {"negative count", "-2\r\nC=1 L=1 W=\r\n", {}},
        {"empty file", "", {}},
        {"entries kept as they are", "2\r\n  odd text \r\n\r\n", {"  odd text ", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(std::nullopt, c.file);
        EXPECT_EQ(d.Entries(), c.entries);
    }
}

// The count is the largest signed 32-bit value, so the load has to be bounded by the lines in the
// file and not by the number. The count written back is that of the entries held, here 1.
TEST(PenDialog, DamagedCountAddsNoEntryAndCancelWritesBackOnlyThoseHeld) {
    Dialog d(std::nullopt, "2147483647\r\nC=1 L=1 W=\r\n");
    EXPECT_EQ(d.Entries(), std::vector<std::string>{"C=1 L=1 W="});
    Click(d.Form().CancelButton);
    EXPECT_EQ(ReadFile(d.PenList()), "1\r\nC=1 L=1 W=\r\n");
}

TEST(PenDialog, ReadOnlySettingsFilesAreNeverReplaced) {
    const std::string settings = "300\r\n200\r\n12\r\n20\r\n35\r\n";
    const std::string penList = "1\r\nC=1 L=1 W=\r\n";
    for (bool ok : {true, false}) {
        Dialog d(settings, penList);
        // The write permission is taken away after the dialog has opened and before the button is
        // pressed, so it is the saving that meets it. On POSIX systems a rename over a read-only
        // file can succeed, because the folder's permissions decide, so comparing the content also
        // covers a save done that way.
        for (const auto& file : {d.Settings(), d.PenList()})
            fs::permissions(file,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        // This choice and the registered entry make the dialog differ from both files, so a save
        // that went through would show in the comparison.
        Select(d.Form().ColorBox, 3);
        Click(d.Form().RegisterButton);
        Click(ok ? d.Form().OkButton : d.Form().CancelButton);
        // The dialog closes all the same: being unable to save does not keep it open.
        EXPECT_TRUE(d.Form().Closed());
        EXPECT_EQ(ReadFile(d.Settings()), settings);
        EXPECT_EQ(ReadFile(d.PenList()), penList);
    }
}

TEST(PenDialog, DeleteRemovesTheSelectedEntryOnly) {
    Dialog d(std::nullopt, "3\r\nA\r\nB\r\nC\r\n");
    app::PenDialog& f = d.Form();
    Click(f.DeleteButton);  // nothing selected: nothing happens
    EXPECT_EQ(d.Entries(), (std::vector<std::string>{"A", "B", "C"}));
    Click(f.PenList, 1);
    Click(f.DeleteButton);
    EXPECT_EQ(d.Entries(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(f.PenList.ItemIndex(), -1);
    // After B is gone, C has moved up to index 1. If the selection had stayed at that index, this
    // click would remove C as well.
    Click(f.DeleteButton);  // the selection went with the entry
    EXPECT_EQ(d.Entries(), (std::vector<std::string>{"A", "C"}));
    // Cancel gives up the pen choice but still saves the list, so deletions last whichever of the
    // two buttons ends the dialog.
    Click(f.CancelButton);
    EXPECT_EQ(ReadFile(d.PenList()), "2\r\nA\r\nC\r\n");
}

TEST(PenDialog, DeleteOnAnEmptyListDoesNothing) {
    Dialog d;
    Click(d.Form().DeleteButton);
    EXPECT_TRUE(d.Entries().empty());
    EXPECT_FALSE(d.Form().Closed());
}

// How the dialog is left, and which files that writes.
enum class Leave { Ok, Cancel, Enter, Escape, AltY, AltN, CloseBox };

// The keys must do the same as the buttons they stand for. OK writes both files, Cancel the pen
// list alone and the close box neither.
TEST(PenDialog, EachWayOutWritesItsFiles) {
    struct Case {
        const char* name;
        Leave how;
        bool settingsWritten;
        bool penListWritten;
    };
    const std::vector<Case> cases = {
        {"OK", Leave::Ok, true, true},
        {"Enter", Leave::Enter, true, true},
        {"Alt+Y", Leave::AltY, true, true},
        {"Cancel", Leave::Cancel, false, true},
        {"Esc", Leave::Escape, false, true},
        {"Alt+N", Leave::AltN, false, true},
        {"close box", Leave::CloseBox, false, false},
    };
    const std::string settings = "300\r\n200\r\n12\r\n20\r\n35\r\n";
    const std::string penList = "1\r\nC=1 L=1 W=\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(settings, penList);
        app::PenDialog& f = d.Form();
        // These steps change what both files would receive, so whether each one was written can be
        // told from its content. The position is left at 300, 200.
        Select(f.ColorBox, 3);
        Select(f.LineTypeBox, 0);
        Type(f.WidthBox, "20");
        Click(f.RegisterButton);
        switch (c.how) {
            case Leave::Ok:
                Click(f.OkButton);
                break;
            case Leave::Cancel:
                Click(f.CancelButton);
                break;
            case Leave::Enter:
                testing_support::user::PressEnter(f);
                break;
            case Leave::Escape:
                testing_support::user::PressEscape(f);
                break;
            case Leave::AltY:
                // Lower case here and upper case for N below: the case of the letter makes no
                // difference. The result tells whether a button took the key.
                EXPECT_TRUE(testing_support::user::PressAlt(f, 'y'));
                break;
            case Leave::AltN:
                EXPECT_TRUE(testing_support::user::PressAlt(f, 'N'));
                break;
            case Leave::CloseBox:
                testing_support::user::CloseBox(f);
                break;
        }
        EXPECT_TRUE(f.Closed());
        EXPECT_EQ(ReadFile(d.Settings()),
                  c.settingsWritten ? "300\r\n200\r\n3\r\n0\r\n20\r\n" : settings);
        EXPECT_EQ(ReadFile(d.PenList()),
                  c.penListWritten ? "2\r\nC=1 L=1 W=\r\nC=3 L=0 W=20\r\n" : penList);
        EXPECT_TRUE(d.InterchangeUntouched());
    }
}

TEST(PenDialog, CancelAndCloseBoxCreateNoSettingsFile) {
    // Starting without files shows creation apart from rewriting: Cancel creates a pen list where
    // there was none, and neither way out creates the settings file.
    for (Leave how : {Leave::Cancel, Leave::CloseBox}) {
        Dialog d;
        Click(d.Form().RegisterButton);
        if (how == Leave::Cancel) {
            Click(d.Form().CancelButton);
            EXPECT_EQ(ReadFile(d.PenList()), "1\r\nC=0 L=0 W=\r\n");
        } else {
            testing_support::user::CloseBox(d.Form());
            EXPECT_FALSE(fs::exists(d.PenList()));
        }
        EXPECT_FALSE(fs::exists(d.Settings()));
    }
}

TEST(PenDialog, NoOtherLetterPressesAButton) {
    Dialog d;
    EXPECT_FALSE(testing_support::user::PressAlt(d.Form(), 'X'));
    EXPECT_FALSE(d.Form().Closed());
}

TEST(PenDialog, PositionOffEveryScreenMovesOntoTheNearestWorkArea) {
    struct Case {
        const char* name;
        std::string position;
        int left, top;
    };
    // The window is 412 x 123, so at the bottom right its corner goes to 612, 615. Only an axis
    // that lies outside is moved: 5000, 200 keeps its top. At 1000, 760 a strip of 24 x 8 pixels
    // is still on the display, though behind the task bar, and that is enough to leave the window
    // alone: visibility goes by the whole display, placement by the work area.
    const std::vector<Case> cases = {
        {"visible", "300\r\n200\r\n", 300, 200},
        {"partly visible", "1000\r\n760\r\n", 1000, 760},
        {"right of the screen", "5000\r\n200\r\n", 1024 - 412, 200},
        {"below and right", "5000\r\n5000\r\n", 1024 - 412, 738 - 123},
        {"above and left", "-3000\r\n-900\r\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog d(c.position);
        EXPECT_EQ(d.Form().Left, c.left);
        EXPECT_EQ(d.Form().Top, c.top);
        // The corrected position is what gets saved, so the next run opens there and not at the
        // place off the screen.
        Click(d.Form().OkButton);
        EXPECT_EQ(ReadFile(d.Settings()),
                  std::to_string(c.left) + "\r\n" + std::to_string(c.top) + "\r\n0\r\n0\r\n0\r\n");
    }
}

TEST(KeepOnScreen, PicksTheNearestMonitorAndStaysInsideItsWorkArea) {
    // A primary display and a second one to its left, with its task bar on the left.
    const std::vector<ui::Monitor> two = {
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
        {{-1280, 0, 0, 1024}, {-1220, 0, 0, 1024}},
    };
    struct Case {
        const char* name;
        ui::Rect window, placed;
    };
    // Rectangles are left, top, right, bottom, and the size is kept. Far right, a 500 x 200 window
    // ends at the primary's work area: 1920 - 500 = 1420 and 1040 - 200 = 840. Far left it stops
    // at -1220, clear of the task bar, not at -1280. A window too large to fit is aligned to the
    // work area's top left and runs over at the right and bottom: -1220 + 2000 = 780.
    const std::vector<Case> cases = {
        {"on the left display", {-900, 500, -400, 700}, {-900, 500, -400, 700}},
        {"straddling both", {-100, 10, 400, 210}, {-100, 10, 400, 210}},
        {"far left: left display", {-9000, 300, -8500, 500}, {-1220, 300, -720, 500}},
        {"far right: primary", {4000, 1200, 4500, 1400}, {1420, 840, 1920, 1040}},
        {"below the left one only", {-800, 1050, -300, 1250}, {-800, 824, -300, 1024}},
        {"larger than the work area", {-5000, 0, -3000, 2000}, {-1220, 0, 780, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ui::KeepOnScreen(c.window, two), c.placed);
    }
    // With no monitors there is nothing to place the window against, so it comes back unchanged.
    EXPECT_EQ(ui::KeepOnScreen({5000, 5000, 5100, 5100}, {}), (ui::Rect{5000, 5000, 5100, 5100}));
}

// A doubled ampersand is a literal one and has to be skipped as a pair, or R&&D would yield D. The
// search goes on after it, as in "R&&D &x". Letters come back in upper case, and 0 means that
// there is none, also when the ampersand is the last character.
TEST(Accelerator, IsTheLetterAfterALoneAmpersand) {
    EXPECT_EQ(ui::AcceleratorOf("OK(&Y)"), 'Y');
    EXPECT_EQ(ui::AcceleratorOf("&no"), 'N');
    EXPECT_EQ(ui::AcceleratorOf("R&&D"), 0);
    EXPECT_EQ(ui::AcceleratorOf("R&&D &x"), 'X');
    EXPECT_EQ(ui::AcceleratorOf("trailing&"), 0);
}

}  // namespace
