// Swap files of the record store: a 60-byte header (row count, identification text) and
// then the rows, 96 bytes each, exactly as in memory. A file is rewritten in place and never
// shortened.
#include "shell/model/record_store.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/dos.h"
#include "platform/text_screen.h"

namespace tav {

namespace {

constexpr long kIdentificationOffset = 2;
constexpr std::size_t kIdentificationBytes = 55;
constexpr char kIdentification[] = "TAV swap file: the rows of one input table";
static_assert(sizeof kIdentification <= kIdentificationBytes);

// The top line: a row read failed.
void ShowReadError() {
  constexpr std::string_view kText = "ERROR READ";
  for (int c = 1; c <= kScreenColumns; ++c) {
    const std::size_t i = static_cast<std::size_t>(c - 1);
    PutCell(c, 1, i < kText.size() ? static_cast<unsigned char>(kText[i]) : ' ', 0x2E);
  }
}

}  // namespace

std::string_view CellText(const TableRow& row, int column) {
  const auto& cell = row.cell[static_cast<std::size_t>(column)];
  return {cell.data(), strnlen(cell.data(), kCellBytes - 1)};
}

void SetCell(TableRow& row, int column, std::string_view text) {
  // The text may lie in the cell itself (a row copied onto itself).
  std::array<char, kCellBytes> cell{};
  std::memcpy(cell.data(), text.data(), std::min<std::size_t>(text.size(), kCellBytes - 1));
  row.cell[static_cast<std::size_t>(column)] = cell;
}

void OpenTable(TableBuffer& buffer, const TableLayout& layout, int rowCount) {
  buffer.rowCount = std::clamp(rowCount, 0, kMaxTableRows);
  buffer.maxRows = layout.maxRows;
  buffer.lastColumn = layout.lastColumn;
  buffer.firstColumn = layout.firstColumn;
  buffer.normalColor = layout.normalColor;
  buffer.highlightColor = layout.highlightColor;
  buffer.columnPositions = layout.columnPositions;
  buffer.columnWidths = layout.columnWidths;
  buffer.acceptedKeys = layout.acceptedKeys;
  buffer.currentColumn = layout.firstColumn;
  buffer.cursorRow = buffer.topRow = buffer.currentRow = buffer.markedRow = 0;
  buffer.markOn = false;
  buffer.visibleRows = std::min(buffer.rowCount, buffer.maxRows);
  buffer.cellColumn = layout.windowColumn;
  buffer.cellLine = kTableWindowLine;
}

void AllocateRows(TableBuffer& buffer, RowNumbering numbering, CellFill fill) {
  buffer.rows.assign(static_cast<std::size_t>(buffer.rowCount), TableRow{});
  const std::string_view cellText = fill == CellFill::Zero ? "0" : fill == CellFill::Unknown ? "?" : "";
  for (int r = 0; r < buffer.rowCount; ++r) {
    TableRow& row = buffer.rows[static_cast<std::size_t>(r)];
    if (numbering == RowNumbering::Counted) SetCell(row, 0, std::to_string(r + 1));
    for (int c = 1; c <= buffer.lastColumn; ++c) SetCell(row, c, cellText);
  }
}

void FreeRows(TableBuffer& buffer) {
  buffer.rows.clear();
  buffer.rows.shrink_to_fit();
}

std::string SwapFileName(int table) {
  std::string name = "tav0000a.swp";
  name[7] = static_cast<char>('a' + (table - 1));
  return name;
}

bool SwapFileExists(int table) { return FileExists(SwapFileName(table)); }

void LoadRows(TableBuffer& buffer, std::string_view swapFile, int rowCount) {
  std::FILE* file = std::fopen(HostPath(swapFile).c_str(), "rb");
  if (!file) return;
  unsigned char count[2] = {0, 0};
  const bool header = std::fread(count, 1, 2, file) == 2;
  const int stored = static_cast<short>(count[0] | (count[1] << 8));
  const int wanted = std::min({header ? stored : 0, rowCount, static_cast<int>(buffer.rows.size())});
  if (wanted > 0) {
    // One block read; only whole rows are taken, the others keep their contents.
    std::vector<TableRow> block(static_cast<std::size_t>(wanted));
    std::size_t got = 0;
    if (std::fseek(file, kSwapRowsOffset, SEEK_SET) == 0)
      got = std::fread(block.data(), kRowBytes, block.size(), file);
    std::copy_n(block.begin(), got, buffer.rows.begin());
    if (got < block.size()) ShowReadError();
  } else if (!header) {
    ShowReadError();
  }
  std::fclose(file);
}

bool StoreRows(const TableBuffer& buffer, std::string_view swapFile, int rowCount) {
  const std::string path = HostPath(swapFile);
  std::FILE* file = std::fopen(path.c_str(), "r+b");
  if (!file) file = std::fopen(path.c_str(), "w+b");
  if (!file) return false;
  const int count = std::clamp(rowCount, 0, static_cast<int>(buffer.rows.size()));
  char header[2 + kIdentificationBytes] = {};
  header[0] = static_cast<char>(count & 0xFF);
  header[1] = static_cast<char>((count >> 8) & 0xFF);
  std::memcpy(header + kIdentificationOffset, kIdentification, sizeof kIdentification);
  bool ok = std::fwrite(header, 1, sizeof header, file) == sizeof header;
  if (ok && count > 0) {
    ok = std::fseek(file, kSwapRowsOffset, SEEK_SET) == 0 &&
         std::fwrite(buffer.rows.data(), kRowBytes, static_cast<std::size_t>(count), file) ==
             static_cast<std::size_t>(count);
  }
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

TableStatus TableStatusOf(const TableBuffer& buffer) {
  bool filled = false;
  const int rows = std::min(buffer.rowCount, static_cast<int>(buffer.rows.size()));
  for (int r = 0; r < rows; ++r) {
    for (int c = 1; c <= buffer.lastColumn; ++c) {
      const bool empty = CellText(buffer.rows[static_cast<std::size_t>(r)], c).empty();
      if (!empty) filled = true;
      else if (filled) return TableStatus::Partial;
    }
  }
  return filled ? TableStatus::Filled : TableStatus::Empty;
}

}  // namespace tav
