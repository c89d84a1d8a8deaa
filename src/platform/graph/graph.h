// BGI-style graphics: one 640 x 480 picture of 16 colour numbers, drawn with integer
// algorithms (every machine draws the same pixels), shown in a window scaled by a whole
// factor or kept off-screen in headless runs. Coordinates are pixels relative to the
// viewport, (0,0) at the top left. Texts are code page 866.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tav {

namespace bgi {
// Drivers and modes: the one adapter is VGA in its 640 x 480 x 16 mode.
constexpr int Detect = 0, VGA = 9;
constexpr int VGAHi = 2;

// GraphResult codes.
constexpr int grOk = 0, grNoInitGraph = -1, grNotDetected = -2, grFileNotFound = -3,
              grInvalidDriver = -4, grNoLoadMem = -5, grNoScanMem = -6, grNoFloodMem = -7,
              grFontNotFound = -8, grNoFontMem = -9, grInvalidMode = -10, grError = -11,
              grIOerror = -12, grInvalidFont = -13, grInvalidFontNum = -14,
              grInvalidVersion = -18;

constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
              LightGray = 7, DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
              LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;

constexpr int SolidLn = 0, DottedLn = 1, CenterLn = 2, DashedLn = 3, UserBitLn = 4;
constexpr int NormWidth = 1, ThickWidth = 3;

constexpr int EmptyFill = 0, SolidFill = 1, LineFill = 2, LtSlashFill = 3, SlashFill = 4,
              BkSlashFill = 5, LtBkSlashFill = 6, HatchFill = 7, XHatchFill = 8,
              InterleaveFill = 9, WideDotFill = 10, CloseDotFill = 11;

constexpr int DefaultFont = 0, TriplexFont = 1, SmallFont = 2, SansSerifFont = 3,
              GothicFont = 4;
constexpr int HorizDir = 0, VertDir = 1;
constexpr int LeftText = 0, CenterText = 1, RightText = 2;
constexpr int BottomText = 0, TopText = 2;  // CenterText serves both

constexpr int CopyPut = 0, XORPut = 1, OrPut = 2, AndPut = 3, NotPut = 4;
}  // namespace bgi

constexpr int kGraphWidth = 640;
constexpr int kGraphHeight = 480;

// Registration of the built-in driver and fonts: the number registered, or a negative
// GraphResult code (a font whose compiled-in table is missing or empty).
int RegisterBGIdriver(int driver);
int RegisterBGIfont(int font);
// The driver, then the fonts small, sans-serif, triplex, gothic. Returns the failure line of
// the first registration that fails ("Ошибка при регистрации Litt_Fnt "), empty on success.
std::string_view RegisterBuiltInGraphics();

// Enters graphics mode: a window (or the off-screen picture when headless) and the defaults.
// With Detect, driver and mode become VGA and VGAHi. When no window can be opened,
// GraphResult gives grNotDetected and the program stays in text mode. While graphics mode
// is on, keys come from the window and snapshots are PNG pictures.
void InitGraph(int& driver, int& mode, std::string_view driverPath);
// The last error code, cleared by reading it.
int GraphResult();
// The library's text for an error code.
std::string_view GraphErrorMsg(int code);
// Re-enters graphics mode (after RestoreCrtMode) with the defaults and a cleared picture.
void SetGraphMode(int mode);
int GetGraphMode();
// Back to text mode, the window hidden; SetGraphMode returns.
void RestoreCrtMode();
// Leaves graphics mode and closes the window.
void CloseGraph();
// Graphics mode is on (keys come from the window).
bool InGraphicsMode();

int GetMaxX();  // 639
int GetMaxY();  // 479
int GetMaxColor();

struct ViewPort {
  int x1, y1, x2, y2;
  bool clip;
};
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
ViewPort GetViewSettings();
// Fills the viewport with the background (colour 0) and moves to its (0,0).
void ClearViewPort();
// Every pixel of the viewport is colour 0, as ClearViewPort leaves it.
bool ViewPortIsClear();
void ClearDevice();

void SetColor(int color);
int GetColor();
// The background: colour number 0 shows the palette colour of this number.
void SetBkColor(int color);
int GetBkColor();
// Palette entry colorNum (0..15) shows the EGA colour color (0..63: rgbRGB bits).
void SetPalette(int colorNum, int color);
// The colour a colour number shows now, as 0xRRGGBB.
std::uint32_t PaletteRgb(int colorNum);

void PutPixel(int x, int y, int color);
int GetPixel(int x, int y);

void SetLineStyle(int style, unsigned pattern, int thickness);
void MoveTo(int x, int y);
int GetX();
int GetY();
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void Rectangle(int x1, int y1, int x2, int y2);
void Circle(int x, int y, int radius);
// A symbol of lines drawn at many points: Line from (x + x1, y + y1) to (x + x2, y + y2) for
// each of them, in the style and colour in force. The lines must stay where they are (a
// constant table): their pixels are traced once per table and line style.
struct FigureLine {
  int x1, y1, x2, y2;
};
void DrawFigure(std::span<const FigureLine> lines, int x, int y);

void SetFillStyle(int pattern, int color);
// The rectangle in the fill pattern and colour (pattern gaps in the background), no border.
void Bar(int x1, int y1, int x2, int y2);
// Fills the area around (x, y) up to pixels of the border colour.
void FloodFill(int x, int y, int border);

// Font 0..4, direction, size 1..20 (stroked fonts: 4 is the natural size).
void SetTextStyle(int font, int direction, int size);
void SetTextJustify(int horizontal, int vertical);
int TextWidth(std::string_view text);
int TextHeight(std::string_view text);
// Justification places the text's box as it stands on the screen: left and top put its top
// left corner at the point. Vertical text is turned a quarter counter-clockwise and reads
// upwards; its box is TextHeight wide and TextWidth high.
void OutTextXY(int x, int y, std::string_view text);
// The box that a text's glyphs really cover, horizontal, relative to the point where
// OutTextXY puts its top left corner: stroked marks such as "(" reach above TextHeight and
// below the baseline. Empty (x2 < x1) for blanks alone.
struct TextBox {
  int x1, y1, x2, y2;
};
TextBox TextExtent(std::string_view text);
// The text's box from (0, 0) to (TextWidth, TextHeight), widened to take in its TextExtent:
// every pixel OutTextXY draws of the text lies in it, relative to the point.
TextBox TextCover(std::string_view text);
// Told of every text drawn: its glyphs' box on the screen and whether clipping cut it.
// An empty function stops it.
struct DrawnText {
  std::string text;
  TextBox box;
  bool cut;
};
void ObserveTexts(std::function<void(const DrawnText&)> observer);

// Bytes an image of the rectangle takes: a 6-byte head and 4 bit planes of
// ceil(width / 8) bytes per row, as a 16-colour planar screen stores it.
unsigned ImageSize(int x1, int y1, int x2, int y2);
// Saves the rectangle into image (at least ImageSize bytes, else grError and nothing saved).
void GetImage(int x1, int y1, int x2, int y2, std::span<std::uint8_t> image);
// Puts a saved image with its top left at (x, y); XORPut twice restores the picture.
void PutImage(int x, int y, std::span<const std::uint8_t> image, int op);

// The window's title (before InitGraph).
void SetGraphWindowTitle(std::string title);
// Thrown by a key read in graphics mode (ReadKey, and KeyWaiting turns true for it) once the
// user has asked to close the window; a program catches it where it ends as on its nearest
// regular exit (uncaught, RunMain ends with 1). GraphWindowCloseRequested tells the same.
struct GraphWindowClosed : std::runtime_error {
  GraphWindowClosed() : std::runtime_error("graphics window closed") {}
};
bool GraphWindowCloseRequested();
// The picture as a 640 x 480 PNG in the palette's colours.
bool WriteGraphSnapshot(const std::string& pngPath);

}  // namespace tav
