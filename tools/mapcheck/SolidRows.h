#pragma once
// How much a stage repeats itself, counting only which cells are solid: a block of
// rows copied up the tower shows as many rows equal to the row a few rows below.
// The stage design test and the designer's bench (mapcheck) both judge maps by it.
#include <set>
#include <string>
#include <vector>

namespace solidrows {

// For every shift of 2 to 40 rows, at most this share of the rows holding solid cells
// may equal the row that far below; and a stage has at least this many distinct ones.
constexpr int kFirstShift = 2;
constexpr int kLastShift = 40;
constexpr float kMostRepeated = 0.30f;
constexpr int kFewestDistinct = 10;

struct Summary {
    int shift = 0;      // the shift with the largest share of repeated rows
    int repeated = 0;   // solid rows equal to the row `shift` below
    int rows = 0;       // solid rows with a row `shift` below them
    int distinct = 0;   // distinct solid rows in the whole stage
    float Share() const { return rows > 0 ? static_cast<float>(repeated) / static_cast<float>(rows) : 0.0f; }
    bool Keeps() const { return Share() <= kMostRepeated && distinct >= kFewestDistinct; }
};

// `rows` top to bottom; `open` the cell characters the astronaut passes through. The
// outer walls stand in every row and are left out.
inline Summary Measure(const std::vector<std::string>& rows, const std::string& open) {
    std::vector<std::string> solid;
    for (const std::string& row : rows) {
        std::string cells;
        for (size_t c = 1; c + 1 < row.size(); ++c) cells += open.find(row[c]) == std::string::npos ? '#' : '.';
        solid.push_back(cells.find('#') == std::string::npos ? std::string() : cells);
    }
    Summary worst;
    const int count = static_cast<int>(solid.size());
    for (int shift = kFirstShift; shift <= kLastShift; ++shift) {
        Summary s;
        s.shift = shift;
        for (int r = 0; r + shift < count; ++r) {
            if (solid[r].empty()) continue;
            ++s.rows;
            s.repeated += solid[r] == solid[r + shift] ? 1 : 0;
        }
        if (worst.rows == 0 || s.Share() > worst.Share()) worst = s;
    }
    std::set<std::string> kinds(solid.begin(), solid.end());
    kinds.erase(std::string());
    worst.distinct = static_cast<int>(kinds.size());
    return worst;
}

}  // namespace solidrows
