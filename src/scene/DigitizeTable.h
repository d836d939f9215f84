#pragma once
// The digitise table: per point the photo shown under the pitch, its two
// projective coefficient sets, placement, zoom and the four correspondence
// pairs. Rows 0..100 are the points, row 101 holds the pitch view at storing
// time; 51 columns of doubles each.
//
// The motion engine writes, for the rows it recomputes, column 0 (the point
// whose photo the row shows, -1 for none), columns 28 and 29 (two whole-number
// settings carried from the governing key point) and column 50 (plain points
// since that key point, a working value of the recomputation). Every other
// column belongs to the digitiser.
#include <QString>

#include <array>

namespace kv {

inline constexpr int kDigitizeRows = 103;     // 0..102
inline constexpr int kDigitizeColumns = 51;   // 0..50
inline constexpr int kDigitizePitchViewRow = 101;

using DigitizeRow = std::array<double, kDigitizeColumns>;

inline std::array<DigitizeRow, kDigitizeRows> gDigitizeTbl{};
// Photo path per row; empty or blank when the row has no photo.
inline std::array<QString, kDigitizeRows> gDigitizePicPath{};
// Digitise data file of the current scene, empty when there is none.
inline QString gDigitizeFilePath;

// Rows 0..101: every column 0 and the photo path empty, then column 0 -1
// (the row holds no mapping). Row 102 is left alone.
void DigitizeTableClear();

// True when the row's photo path names a photo (not empty, not blank).
bool DigitizeRowHasPhoto(int row);

// True when the row holds a stored photo matching: a photo path, or any of the
// values a stored matching writes (mappings, placement, pitch-size step, zoom,
// correspondence places). A row that a point names in column 0 but that was
// never stored holds none of them.
bool DigitizeRowHoldsMatching(int row);

// Back to the values at program start: every row zero, no paths, no file.
void ResetDigitizeState();

}  // namespace kv
