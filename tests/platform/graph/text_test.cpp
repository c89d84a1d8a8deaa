// Text in the five fonts: extents by size, every needed glyph drawn, vertical text,
// justification.
#include <algorithm>
#include <string>
#include <vector>

#include "graph_fixture.h"
#include "platform/cp866.h"

namespace tav {
namespace {

using Text = GraphTest;

// Letters, digits and punctuation marks of code page 866.
std::string NeededCharacters() {
  std::string s;
  for (int c = 0x21; c <= 0x7E; ++c) s += static_cast<char>(c);
  for (int c = 0x80; c <= 0xAF; ++c) s += static_cast<char>(c);
  for (int c = 0xE0; c <= 0xF1; ++c) s += static_cast<char>(c);
  return s;
}

TEST_F(Text, ExtentsGrowWithTheSize) {
  for (int font = 0; font <= 4; ++font) {
    int lastWidth = 0, lastHeight = 0;
    for (int size = 1; size <= 20; ++size) {
      SetTextStyle(font, bgi::HorizDir, size);
      const int w = TextWidth("WH"), h = TextHeight("H");
      SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size);
      EXPECT_GE(w, lastWidth);
      EXPECT_GE(h, lastHeight);
      EXPECT_GT(w, 0);
      EXPECT_GT(h, 0);
      lastWidth = w, lastHeight = h;
    }
    SetTextStyle(font, bgi::HorizDir, 1);
    const int small = TextHeight("H");
    SetTextStyle(font, bgi::HorizDir, 10);
    EXPECT_GE(TextHeight("H"), 5 * small) << font;
  }
  SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 3);
  EXPECT_EQ(TextWidth("Abc"), 72);
  EXPECT_EQ(TextHeight("x"), 24);
  // The small font at size 5, as the diagrams' value columns use it.
  SetTextStyle(bgi::SmallFont, bgi::HorizDir, 5);
  EXPECT_GE(TextHeight("H"), 8);
  EXPECT_LE(TextHeight("H"), 10);
  EXPECT_LE(TextWidth("W"), 9);  // so that 61w and the texts there fit 640 pixels
  EXPECT_GT(TextWidth("WWW"), TextWidth("..."));
  EXPECT_EQ(TextWidth("AbЩы"_cp), TextWidth("Ab"_cp) + TextWidth("Щы"_cp));
}

TEST_F(Text, EveryStrokedFontIsAsWideAsItIsHigh) {
  // The layouts count in widths of "W": in every font it is as wide as a capital is high,
  // as in the 8 x 8 font, within a pixel of rounding.
  for (int font = 1; font <= 4; ++font)
    for (int size : {1, 4, 5, 10}) {
      SetTextStyle(font, bgi::HorizDir, size);
      EXPECT_NEAR(TextWidth("W"), TextHeight("H"), 1) << font << " size " << size;
    }
}

TEST_F(Text, CyrillicAndLatinOfAFontHaveOneStrokeWeight) {
  // Ink per area of the capitals, letter by letter at a large size: the single-stroked small
  // font has single-stroked Cyrillic, the others (double and triple strokes) the
  // double-stroked one.
  auto density = [](std::string_view letters) {
    double ink = 0, area = 0;
    for (char c : letters) {
      const std::string one(1, c);
      ClearDevice();
      OutTextXY(100, 100, one);
      ink += static_cast<double>(PixelsOf().size());
      area += TextWidth(one) * TextHeight("H");
    }
    return ink / area;
  };
  for (int font = 1; font <= 4; ++font) {
    SetTextStyle(font, bgi::HorizDir, font == bgi::SmallFont ? 10 : 5);
    const double ratio = density("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"_cp) / density("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The double-stroked Cyrillic was nearly twice as dark as the small font's Latin; the
    // gothic Latin is darker than any Cyrillic there is.
    if (font == bgi::SmallFont)
      EXPECT_NEAR(ratio, 1.0, 0.15);
    else
      EXPECT_TRUE(ratio > 0.6 && ratio < 1.2) << font << ": " << ratio;
  }
}

TEST_F(Text, TheExtentIsWhereTheGlyphsAre) {
  for (int font = 0; font <= 4; ++font) {
    SetTextStyle(font, bgi::HorizDir, font == bgi::DefaultFont ? 2 : 5);
    for (std::string_view text : {"(0)", "Hy", "W"}) {
      ClearDevice();
      OutTextXY(100, 200, text);
      const Box drawn = BoundsOf(PixelsOf());
      const TextBox e = TextExtent(text);
      SCOPED_TRACE(::testing::Message() << "font " << font << " " << text);
      EXPECT_NEAR(100 + e.x1, drawn.x1, 1);
      EXPECT_NEAR(200 + e.y1, drawn.y1, 1);
      EXPECT_NEAR(100 + e.x2, drawn.x2, 1);
      EXPECT_NEAR(200 + e.y2, drawn.y2, 1);
    }
    if (font != bgi::DefaultFont) {
      EXPECT_LT(TextExtent("(").y1, 0) << font;  // above TextHeight
    }
  }
  EXPECT_GT(TextExtent("   ").x1, TextExtent("   ").x2);  // blanks cover nothing
}

// The cover is the text's box of TextWidth and TextHeight widened by its extent, and every
// pixel drawn lies in it.
TEST_F(Text, TheCoverHoldsTheBoxAndTheInk) {
  for (int font = 0; font <= 4; ++font)
    for (int size : {1, 3, 5, 10})
      for (std::string_view text : {"", " ", "17", "(0)", "Hy\xa4", "W"}) {
        SetTextStyle(font, bgi::HorizDir, size);
        const TextBox e = TextExtent(text);
        const bool inked = e.x1 <= e.x2;
        const TextBox expected{inked ? std::min(0, e.x1) : 0, inked ? std::min(0, e.y1) : 0,
                               std::max(TextWidth(text), inked ? e.x2 : 0),
                               std::max(TextHeight(text), inked ? e.y2 : 0)};
        const TextBox cover = TextCover(text);
        SCOPED_TRACE(::testing::Message() << "font " << font << " size " << size << " " << text);
        EXPECT_EQ(cover.x1, expected.x1);
        EXPECT_EQ(cover.y1, expected.y1);
        EXPECT_EQ(cover.x2, expected.x2);
        EXPECT_EQ(cover.y2, expected.y2);
        ClearDevice();
        OutTextXY(200, 200, text);
        for (auto [x, y] : PixelsOf()) {
          EXPECT_TRUE(x >= 200 + cover.x1 && x <= 200 + cover.x2 && y >= 200 + cover.y1 &&
                      y <= 200 + cover.y2)
              << x << "," << y;
        }
      }
}

TEST_F(Text, ObserverIsToldOfCutTexts) {
  std::vector<DrawnText> seen;
  ObserveTexts([&seen](const DrawnText& t) { seen.push_back(t); });
  SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  OutTextXY(10, 10, "whole");
  OutTextXY(630, 10, "cut");
  OutTextXY(10, 10, " ");
  ObserveTexts({});
  OutTextXY(10, 10, "unseen");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].cut);
  EXPECT_EQ(seen[0].box.x1, 10);
  EXPECT_TRUE(seen[1].cut);
  EXPECT_EQ(seen[1].text, "cut");
}

TEST_F(Text, EveryLetterDigitAndPunctuationMarkHasAGlyphInEveryFont) {
  const std::string needed = NeededCharacters();
  for (int font = 0; font <= 4; ++font) {
    SetTextStyle(font, bgi::HorizDir, font == bgi::DefaultFont ? 1 : 4);
    for (char c : needed) {
      ClearDevice();
      const std::string one(1, c);
      OutTextXY(100, 100, one);
      SCOPED_TRACE(::testing::Message() << "font " << font << " code " << (c & 0xFF));
      EXPECT_GT(TextWidth(one), 0);
      ASSERT_FALSE(PixelsOf(-1, 60, 60, 200, 200).empty());
    }
  }
}

TEST_F(Text, DistinctLettersDrawDistinctGlyphs) {
  // Catches a wrong or shifted mapping: Е and Ё, Э and э, Ъ and Ь differ; й is not и.
  for (int font = 1; font <= 4; ++font) {
    SetTextStyle(font, bgi::HorizDir, 4);
    auto draw = [](std::string_view s) {
      ClearDevice();
      OutTextXY(100, 100, s);
      return PixelsOf();
    };
    for (auto [a, b] : {std::pair{"Е"_cp, "Ё"_cp}, {"е"_cp, "ё"_cp}, {"Э"_cp, "э"_cp},
                        {"Ъ"_cp, "Ь"_cp}, {"и"_cp, "й"_cp}, {"ш"_cp, "щ"_cp}, {"Ы"_cp, "ы"_cp}})
      EXPECT_NE(draw(a), draw(b)) << font;
    // э stands on the baseline no higher than the x-height of е.
    const Box small = BoundsOf(draw("э"_cp)), e = BoundsOf(draw("е"_cp));
    EXPECT_NEAR(small.y1, e.y1, 1) << font;
    EXPECT_NEAR(small.y2, e.y2, 1) << font;
  }
}

TEST_F(Text, TopLeftJustifiedTextStartsAtThePoint) {
  for (int font = 0; font <= 4; ++font) {
    ClearDevice();
    SetTextStyle(font, bgi::HorizDir, 4);
    OutTextXY(50, 60, "HEH");
    const Box b = BoundsOf(PixelsOf());
    SCOPED_TRACE(font);
    EXPECT_GE(b.x1, 50);
    EXPECT_LE(b.x1, 50 + TextWidth("H") / 3);
    if (font == bgi::DefaultFont) {  // within the character cell
      EXPECT_GE(b.y1, 60);
      EXPECT_LT(b.y2, 60 + TextHeight("H"));
    } else {  // the capitals from the point down to the baseline
      EXPECT_NEAR(b.y1, 60, 1);
      EXPECT_NEAR(b.y2, 60 + TextHeight("H"), 1);
    }
    EXPECT_LE(b.x2, 50 + TextWidth("HEH"));
  }
  ClearDevice();
  SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 1);
  SetTextJustify(bgi::CenterText, bgi::BottomText);
  OutTextXY(320, 200, "HHHH");
  const Box b = BoundsOf(PixelsOf());
  EXPECT_GE(b.x1, 320 - 16);
  EXPECT_LE(b.x2, 320 + 15);
  EXPECT_LE(b.y2, 199);
  EXPECT_GE(b.y1, 192);
}

TEST_F(Text, VerticalTextIsTheHorizontalTextTurnedToReadUpwards) {
  for (int font : {0, 2}) {
    SetTextStyle(font, bgi::HorizDir, font == 0 ? 2 : 5);
    const int w = TextWidth("h1"), h = TextHeight("h1");
    ClearDevice();
    OutTextXY(100, 100, "h1");
    const PixelSet flat = PixelsOf();
    ClearDevice();
    SetTextStyle(font, bgi::VertDir, font == 0 ? 2 : 5);
    EXPECT_EQ(TextWidth("h1"), w);  // extents keep their meaning along the text
    OutTextXY(300, 100, "h1");
    const PixelSet upright = PixelsOf();
    PixelSet turned;
    for (auto [x, y] : flat) turned.insert({300 + (y - 100), 100 + w - 1 - (x - 100)});
    SCOPED_TRACE(font);
    if (font == 0) {
      EXPECT_EQ(upright, turned);
    } else {  // strokes are drawn after turning: the same up to a pixel
      EXPECT_NEAR(static_cast<double>(upright.size()), static_cast<double>(turned.size()),
                  static_cast<double>(turned.size()) * 0.15);
      const Box a = BoundsOf(upright), b = BoundsOf(turned);
      EXPECT_NEAR(a.x1, b.x1, 1);
      EXPECT_NEAR(a.y1, b.y1, 1);
      EXPECT_NEAR(a.y2, b.y2, 1);
    }
    const Box box = BoundsOf(upright);
    EXPECT_LE(box.y2 - box.y1 + 1, w);
    EXPECT_GE(box.x1, 300);
    EXPECT_LT(box.x1, 300 + h);
  }
}

TEST_F(Text, TextIsClippedAtTheViewport) {
  SetViewPort(0, 0, 99, 99, true);
  SetTextStyle(bgi::TriplexFont, bgi::HorizDir, 8);
  OutTextXY(60, 60, "WWWW");
  SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
  const Box b = BoundsOf(PixelsOf());
  EXPECT_LE(b.x2, 99);
  EXPECT_LE(b.y2, 99);
  EXPECT_GE(b.x2, 90);
}

// A text cut by the viewport keeps exactly the pixels of the whole text that lie inside it,
// in every font and both directions, at every corner.
TEST_F(Text, ClippedTextIsTheWholeTextCut) {
  for (int font = bgi::DefaultFont; font <= bgi::GothicFont; ++font)
    for (int direction : {bgi::HorizDir, bgi::VertDir}) {
      SetTextStyle(font, direction, font == bgi::DefaultFont ? 2 : 6);
      ClearDevice();
      OutTextXY(200, 200, "Q(g)7");
      const PixelSet whole = PixelsOf();
      const Box box = BoundsOf(whole);
      for (auto [cx, cy] : {std::pair{box.x1 + 5, box.y1 + 4}, std::pair{box.x2 - 6, box.y2 - 3}}) {
        ClearDevice();
        // The viewport's corner cuts the text; drawing relative to it puts the text where it was.
        const bool before = cx == box.x1 + 5;
        if (before) SetViewPort(cx, cy, GetMaxX(), GetMaxY(), true);
        else SetViewPort(0, 0, cx, cy, true);
        const ViewPort v = GetViewSettings();
        OutTextXY(200 - v.x1, 200 - v.y1, "Q(g)7");
        SetViewPort(0, 0, GetMaxX(), GetMaxY(), true);
        PixelSet expected;
        for (auto [x, y] : whole)
          if (before ? x >= cx && y >= cy : x <= cx && y <= cy) expected.insert({x, y});
        SCOPED_TRACE(::testing::Message() << "font " << font << " direction " << direction);
        EXPECT_EQ(PixelsOf(), expected);
      }
    }
}

TEST_F(Text, BadStyleValuesFallBackSafely) {
  SetTextStyle(7, bgi::HorizDir, 4);
  EXPECT_EQ(GraphResult(), bgi::grInvalidFontNum);
  EXPECT_EQ(TextHeight("H"), 32);  // the 8x8 font at size 4
  SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 0);
  EXPECT_EQ(TextHeight("H"), 8);
  SetTextStyle(bgi::DefaultFont, bgi::HorizDir, 99);
  EXPECT_EQ(TextHeight("H"), 160);
}

}  // namespace
}  // namespace tav
