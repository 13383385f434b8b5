// The desktop's own windows laid out in pixels: dialog units, mnemonics, the message box and the
// prompt.
#include <gtest/gtest.h>

#include "platform/layout/dialog_units.h"
#include "platform/layout/message_box_layout.h"
#include "platform/layout/mnemonic.h"
#include "platform/layout/prompt_layout.h"

namespace platform::layout {
namespace {

TEST(DialogUnitsTest, FontAndUnitsFollowTheMeasuredFont) {
  EXPECT_EQ(DialogFontPixels(10, 1), 13);
  EXPECT_EQ(DialogFontPixels(10, 2), 26);
  EXPECT_EQ(DialogFontPixels(2, 1), 8);            // never smaller than 8 pixels
  // 364 is the measured width of 52 letters, so 364 / 52 gives the average of 7.
  DialogUnits units = UnitsOfFont(13, 364.0, 16);  // 7 pixels a letter on average
  EXPECT_EQ(units.charWidth, 7);
  EXPECT_EQ(units.charHeight, 16);
  // A font that measures as nothing still gets a width of 1, so that scaling by it does not
  // flatten everything to zero.
  EXPECT_EQ(UnitsOfFont(1, 0.0, 0).charWidth, 1);
}

TEST(DialogUnitsTest, ControlsThatMeetInTheTemplateMeetInPixels) {
  // The two touch in template units: 3 + 7 = 10 across and 5 + 9 = 14 down. Were position and size
  // rounded apart, a pixel of gap or overlap could appear between them.
  DialogUnits units = UnitsOfFont(13, 364.0, 16);
  PixelRect left = ControlRect(UnitRect{3, 5, 7, 9}, units);
  PixelRect right = ControlRect(UnitRect{10, 14, 7, 9}, units);
  EXPECT_EQ(left.Right(), right.x);
  EXPECT_EQ(left.Bottom(), right.y);
  EXPECT_EQ(ControlRect(UnitRect{4, 4, 0, 0}, units).w, 1);  // never empty
}

TEST(MnemonicTest, TheLetterAfterASingleAmpersand) {
  struct Case {
    const char* text;
    char mnemonic;
    const char* shown;
    int underline;
  } const kCases[] = {
      {"&Browse", 'b', "Browse", 0},    {"Save &As", 'a', "Save As", 5}, {"R&&D", 0, "R&D", -1},
      {"R&&&D", 'd', "R&D", 2},         {"plain", 0, "plain", -1},       {"end&", 0, "end&", -1},
      {"&One &Two", 'o', "One Two", 0},
  };
  // In "R&&&D" the first two ampersands are one shown character and the third marks the D, at
  // index 2 of "R&D". A trailing ampersand marks nothing and stays. Of two marks the first counts,
  // though both are taken out of the text.
  for (const Case& c : kCases) {
    EXPECT_EQ(Mnemonic(c.text), c.mnemonic) << c.text;
    ShownText shown = WithoutMnemonic(c.text);
    EXPECT_EQ(shown.text, c.shown) << c.text;
    EXPECT_EQ(shown.underline, c.underline) << c.text;
  }
}

TEST(MessageBoxLayoutTest, KindsAndWhatEscapeAnswers) {
  EXPECT_EQ(KindOf(MB_OK).buttons.size(), 1u);
  EXPECT_EQ(UnansweredAnswer(KindOf(MB_OK)), IDOK);
  EXPECT_EQ(UnansweredAnswer(KindOf(MB_OKCANCEL)), IDCANCEL);
  BoxKind yesNo = KindOf(MB_YESNO | MB_ICONQUESTION);
  EXPECT_EQ(yesNo.escapeAnswer, 0);  // Escape does nothing in a Yes/No box
  // With no answer for Escape, the answer falls to the first button, Yes.
  EXPECT_EQ(UnansweredAnswer(yesNo), IDYES);
  // The pair \r\n counts as one line end, and a lone \r or \n as one each.
  EXPECT_EQ(BoxText("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

TEST(MessageBoxLayoutTest, IconTextAndCentredButtons) {
  int wrapAsked = 0;
  auto measure = [&wrapAsked](int wrap) {
    wrapAsked = wrap;
    return TextExtent{300, 40};
  };
  BoxLayout box = LayOutBox(KindOf(MB_OKCANCEL), true, 2, measure, 2000);
  // The text is measured at the widest line allowed, 840 pixels at scale 2, and the box is then
  // built around the 300 by 40 that came back.
  EXPECT_EQ(wrapAsked, 840);
  EXPECT_EQ(box.icon, (PixelRect{32, 32, 64, 64}));
  EXPECT_EQ(box.text.x, box.icon.Right() + 32);
  // That is 32 + 12 = 44.
  EXPECT_EQ(box.text.y, 32 + (64 - 40) / 2);  // centred beside the taller icon
  ASSERT_EQ(box.buttons.size(), 2u);
  EXPECT_EQ(box.buttons[0].x - 0, box.width - box.buttons[1].Right());  // centred row
  EXPECT_GE(box.buttons[0].y, box.icon.Bottom());
  EXPECT_EQ(box.height, box.buttons[0].Bottom() + 32 - 8);
}

TEST(MessageBoxLayoutTest, ALongTextIsCutToTheScreen) {
  auto measure = [](int) { return TextExtent{400, 5000}; };
  BoxLayout box = LayOutBox(KindOf(MB_OK), false, 1, measure, 768);
  // The text asks for 5000 pixels but gets 768 - 120 = 648, which leaves room for margins and
  // button.
  EXPECT_EQ(box.text.h, 768 - 120);
  EXPECT_LE(box.height, 768);
  EXPECT_EQ(box.icon, PixelRect{});
  // Without an icon the text starts right at the margin, 16 pixels at scale 1.
  EXPECT_EQ(box.text.x, 16);
}

TEST(PromptLayoutTest, FieldUnderThePromptButtonsAtTheBottomRight) {
  PromptLayout at = LayOutPrompt(1);
  EXPECT_EQ(at.width, 360);
  EXPECT_GT(at.field.y, at.prompt.Bottom());
  EXPECT_EQ(at.cancel.Right(), at.width - 12);
  EXPECT_LT(at.ok.Right(), at.cancel.x);
  EXPECT_EQ(at.height, at.ok.Bottom() + 12);
  // Scale 2 doubles the 360 pixels of scale 1.
  EXPECT_EQ(LayOutPrompt(2).width, 720);
}

}  // namespace
}  // namespace platform::layout
