/*
 * Plans a walk in three stages: Grid marks the cells covered by the boxes grown by the clearance,
 * Search runs A* over the free cells, and FindPath drops the points that a straight line can skip.
 * A direct way that is already clear ends the work before the search. The grid is built anew for
 * each call, so no state is carried between calls.
 */
#include "app/bot/path_finder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

namespace app::bot {
namespace {

constexpr float kCell = 0.5f;
constexpr int kMostCellsASide = 160;  // larger areas get larger cells
constexpr float kBorder = 4.0f;       // free ground around everything, to walk around by

// The cells over the area of a search, and which of them are blocked.
class Grid {
public:
    // With no boxes, from (0, 0) to (10, 0) gives an origin of (-4, -4) and a span of 18 by 8.
    Grid(glm::vec2 from, glm::vec2 to, const std::vector<Box>& solids, float clearance) {
        glm::vec2 low = glm::min(from, to);
        glm::vec2 high = glm::max(from, to);
        for (const Box& box : solids) {
            low = glm::min(low, box.centre - box.half);
            high = glm::max(high, box.centre + box.half);
        }
        _origin = low - glm::vec2(kBorder);
        const glm::vec2 span = high - low + glm::vec2(2.0f * kBorder);
        // Spans up to 80 units keep the half-unit cell; a span of 160 gets cells of 1 unit, which
        // bounds the work of a search.
        _cell = std::max(kCell, std::max(span.x, span.y) / kMostCellsASide);
        // Cell centres lie on the origin plus whole steps, so both edges need one: 18 units at 0.5
        // make 36 steps and 37 cells.
        _width = static_cast<int>(std::ceil(span.x / _cell)) + 1;
        _height = static_cast<int>(std::ceil(span.y / _cell)) + 1;
        _blocked.assign(static_cast<size_t>(_width) * _height, false);
        for (const Box& box : solids) {
            Block(box, clearance);
        }
    }

    int Size() const { return _width * _height; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Blocked(int cell) const { return _blocked[cell]; }
    // Outside the grid counts as blocked, so Search can ask about neighbours at the edge without a
    // range check. The overload above takes an index that must be in range.
    bool Blocked(int x, int y) const {
        return x < 0 || y < 0 || x >= _width || y >= _height || _blocked[y * _width + x];
    }
    // Rounds to the nearest centre and clamps points outside to the edge cells. With origin -4 and
    // cell 0.5, x = 0.3 gives floor(8.6 + 0.5) = 9, whose centre is 0.5.
    int CellOf(glm::vec2 point) const {
        const glm::ivec2 at = glm::clamp(glm::ivec2(glm::floor((point - _origin) / _cell + 0.5f)),
                                         glm::ivec2(0), glm::ivec2(_width - 1, _height - 1));
        return at.y * _width + at.x;
    }
    glm::vec2 Centre(int cell) const {
        return _origin + glm::vec2(cell % _width, cell / _width) * _cell;
    }
    // Whether a straight walk between two points crosses no blocked cell.
    bool Clear(glm::vec2 a, glm::vec2 b) const {
        // Samples lie less than a quarter of a cell apart. The added 1 keeps the division below
        // valid when both points are the same.
        const int steps = static_cast<int>(glm::distance(a, b) / (_cell * 0.25f)) + 1;
        for (int i = 0; i <= steps; ++i) {
            if (_blocked[CellOf(glm::mix(a, b, static_cast<float>(i) / steps))]) {
                return false;
            }
        }
        return true;
    }
    // The free cell nearest to a point, or -1 when every cell is blocked.
    int NearestFree(glm::vec2 point) const {
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int cell = 0; cell < Size(); ++cell) {
            const float distance = glm::distance(Centre(cell), point);
            if (!_blocked[cell] && distance < bestDistance) {
                best = cell;
                bestDistance = distance;
            }
        }
        return best;
    }

private:
    void Block(const Box& box, float clearance) {
        const glm::vec2 half = box.half + glm::vec2(clearance);
        // Blocks the cells whose centres lie in the grown box: an extent from 1.2 to 2.1 past the
        // origin at cell 0.5 gives ceil(2.4) = 3 to floor(4.2) = 4. The loops clamp to the grid
        // because the clearance is not part of the span and may reach past the border.
        const glm::ivec2 low = glm::ivec2(glm::ceil((box.centre - half - _origin) / _cell));
        const glm::ivec2 high = glm::ivec2(glm::floor((box.centre + half - _origin) / _cell));
        for (int y = std::max(low.y, 0); y <= std::min(high.y, _height - 1); ++y) {
            for (int x = std::max(low.x, 0); x <= std::min(high.x, _width - 1); ++x) {
                _blocked[y * _width + x] = true;
            }
        }
    }

    glm::vec2 _origin{0.0f};
    float _cell = kCell;
    int _width = 0;
    int _height = 0;
    std::vector<bool> _blocked;
};

// A* from `start` to `goal` over free cells, 8 neighbours, no corner cutting. Returns the cells
// from start to goal, or nothing.
std::vector<int> Search(const Grid& grid, int start, int goal) {
    // Costs count steps in cells, not world units.
    const float inf = std::numeric_limits<float>::max();
    std::vector<float> cost(grid.Size(), inf);
    std::vector<int> previous(grid.Size(), -1);
    const glm::vec2 target = grid.Centre(goal);
    auto estimate = [&](int cell) { return glm::distance(grid.Centre(cell), target); };
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[start] = 0.0f;
    open.push({estimate(start), start});
    while (!open.empty()) {
        const auto [priority, cell] = open.top();
        open.pop();
        if (cell == goal) {
            break;
        }
        // The queue can't lower a priority, so a cell reached more cheaply is pushed again and its
        // older entry is dropped here. The small margin absorbs rounding, so that a current entry
        // isn't taken for a stale one.
        if (priority > cost[cell] + estimate(cell) + 1e-4f) {
            continue;  // a stale entry
        }
        const int x = cell % grid.Width();
        const int y = cell / grid.Width();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                // A diagonal step needs both cells beside it free: from (3, 3) to (4, 4), cells
                // (4, 3) and (3, 4) must be open, or the walk would clip a box's corner.
                if ((dx == 0 && dy == 0) || grid.Blocked(x + dx, y + dy) ||
                    (dx != 0 && dy != 0 && (grid.Blocked(x + dx, y) || grid.Blocked(x, y + dy)))) {
                    continue;
                }
                const int next = (y + dy) * grid.Width() + (x + dx);
                const float step = (dx != 0 && dy != 0) ? 1.41421356f : 1.0f;
                if (cost[cell] + step < cost[next]) {
                    cost[next] = cost[cell] + step;
                    previous[next] = cell;
                    open.push({cost[next] + estimate(next), next});
                }
            }
        }
    }
    if (cost[goal] == inf) {
        return {};
    }
    std::vector<int> cells;
    // The start has no previous cell, so its -1 ends the walk back.
    for (int cell = goal; cell != -1; cell = previous[cell]) {
        cells.push_back(cell);
    }
    std::reverse(cells.begin(), cells.end());
    return cells;
}

}  // namespace

std::vector<glm::vec2> FindPath(glm::vec2 from, glm::vec2 to, const std::vector<Box>& solids,
                                float clearance) {
    const Grid grid(from, to, solids, clearance);
    if (grid.Clear(from, to)) {
        return {to};
    }
    int goal = grid.CellOf(to);
    glm::vec2 end = to;
    // The target lies within the clearance of a box, so the way ends at the nearest free centre
    // instead.
    if (grid.Blocked(goal)) {
        goal = grid.NearestFree(to);
        if (goal < 0) {
            return {};
        }
        end = grid.Centre(goal);
    }
    int start = grid.CellOf(from);
    // Deep inside a grown box every neighbour is blocked and a search from there would end at
    // once.
    const bool pressed = grid.Blocked(start);  // against a box: step out first
    if (pressed) {
        start = grid.NearestFree(from);
    }
    const std::vector<int> cells = start < 0 ? std::vector<int>{} : Search(grid, start, goal);
    if (cells.empty()) {
        return {};
    }
    std::vector<glm::vec2> points = {from};
    if (pressed) {
        points.push_back(grid.Centre(start));
    }
    // The first and last cells are left out because the exact start and end points stand in for
    // them. Writing i + 1 on the left avoids an unsigned wrap.
    for (size_t i = 1; i + 1 < cells.size(); ++i) {
        points.push_back(grid.Centre(cells[i]));
    }
    points.push_back(end);
    // Keep only the corners: from each kept point, the farthest point in a clear straight line.
    std::vector<glm::vec2> path;
    size_t at = 0;
    // When no farther point is in clear sight the next one is taken, so the loop always advances.
    // A blocked start sees nothing, so its step out to the free cell is kept.
    while (at + 1 < points.size()) {
        size_t next = at + 1;
        for (size_t far = points.size() - 1; far > at + 1; --far) {
            if (grid.Clear(points[at], points[far])) {
                next = far;
                break;
            }
        }
        path.push_back(points[next]);
        at = next;
    }
    return path;
}

}  // namespace app::bot
