/*
 * Overlap resolution of a band's grid cells (see grid_overlaps.h).
 */
#include "web/grid_overlaps.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "web/text_grid.h"

namespace {

// The active cells by their top, each node knowing the largest bottom below it; a
// treap whose priorities come from the cells' sequence numbers, so that the same
// band always gives the same tree.
class ActiveCells {
public:
    void Insert(TFGridCell* cell) { root_ = insert(std::move(root_), cell); }
    void Remove(TFGridCell* cell) { root_ = remove(std::move(root_), cell); }
    // A cell whose [top, bottom) meets the given one's, or null.
    TFGridCell* Meeting(const TFGridCell* cell) const { return meeting(root_.get(), cell->top, cell->bottom); }

private:
    struct Node {
        TFGridCell* cell;
        uint32_t priority;
        int32_t maxBottom;
        std::unique_ptr<Node> left, right;
    };
    using Link = std::unique_ptr<Node>;

    static uint32_t priorityOf(const TFGridCell* cell) { return uint32_t(cell->sequence) * 2654435761u; }
    static bool before(const TFGridCell* a, const TFGridCell* b) {
        return a->top != b->top ? a->top < b->top : a->sequence < b->sequence;
    }
    static void update(Node& n) {
        n.maxBottom = n.cell->bottom;
        if (n.left) n.maxBottom = std::max(n.maxBottom, n.left->maxBottom);
        if (n.right) n.maxBottom = std::max(n.maxBottom, n.right->maxBottom);
    }
    static Link rotateRight(Link n) {
        Link l = std::move(n->left);
        n->left = std::move(l->right);
        update(*n);
        l->right = std::move(n);
        update(*l);
        return l;
    }
    static Link rotateLeft(Link n) {
        Link r = std::move(n->right);
        n->right = std::move(r->left);
        update(*n);
        r->left = std::move(n);
        update(*r);
        return r;
    }
    static Link insert(Link n, TFGridCell* cell) {
        if (!n) {
            auto node = std::make_unique<Node>(Node{cell, priorityOf(cell), cell->bottom, nullptr, nullptr});
            return node;
        }
        if (before(cell, n->cell)) {
            n->left = insert(std::move(n->left), cell);
            update(*n);
            if (n->left->priority > n->priority) return rotateRight(std::move(n));
        } else {
            n->right = insert(std::move(n->right), cell);
            update(*n);
            if (n->right->priority > n->priority) return rotateLeft(std::move(n));
        }
        return n;
    }
    static Link remove(Link n, TFGridCell* cell) {
        if (!n) return n;
        if (n->cell == cell) {
            if (!n->left) return std::move(n->right);
            if (!n->right) return std::move(n->left);
            // Rotate the node down below its higher-priority child, then go on.
            if (n->left->priority > n->right->priority) {
                n = rotateRight(std::move(n));
                n->right = remove(std::move(n->right), cell);
            } else {
                n = rotateLeft(std::move(n));
                n->left = remove(std::move(n->left), cell);
            }
        } else if (before(cell, n->cell)) {
            n->left = remove(std::move(n->left), cell);
        } else {
            n->right = remove(std::move(n->right), cell);
        }
        update(*n);
        return n;
    }
    static TFGridCell* meeting(const Node* n, int32_t top, int32_t bottom) {
        while (n && n->maxBottom > top) {
            if (n->left && n->left->maxBottom > top) {
                // Some cell on the left reaches below the top; when none of them meets
                // the extent, no cell further right (starting lower) does either.
                n = n->left.get();
                continue;
            }
            if (n->cell->top < bottom && n->cell->bottom > top) return n->cell;
            if (n->cell->top >= bottom) return nullptr;
            n = n->right.get();
        }
        return nullptr;
    }

    Link root_;
};

bool inside(const TFGridCell& inner, const TFGridCell& outer) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// B moves right to start at A's right edge; a move of one unit only narrows a B that
// is wider than that.
void moveRight(const TFGridCell& a, TFGridCell& b) {
    const int32_t width = b.right - b.left;
    if (a.right - b.left == 1 && width > 1) {
        b.left = a.right;
        return;
    }
    b.left = a.right;
    b.right = a.right + width;
}

void moveDown(TFGridCell& moved, int32_t top) {
    const int32_t height = moved.bottom - moved.top;
    moved.top = top;
    moved.bottom = top + height;
}

// Which quarter of a span a position falls in, 0 to 3.
int32_t quarter(int32_t offset, int32_t span) { return span > 0 ? std::clamp(offset * 4 / span, 0, 3) : 0; }

// The decisions by vertical index v (rows) and horizontal index h (columns): true
// moves down, false right. The first table is for a B that starts above A.
constexpr bool kDownWhenAbove[4][4] = {
    {true, true, true, false}, {true, true, false, false}, {false, false, false, false}, {false, false, false, false}};
constexpr bool kDownWhenBelow[4][4] = {
    {false, false, false, false}, {true, false, false, false}, {true, true, false, false}, {true, true, true, false}};

// A is active, B the cell whose left edge meets it.
void resolve(TFGridCell& a, TFGridCell& b) {
    if (inside(b, a)) {
        b.inTable = false;
        return;
    }
    if (inside(a, b)) {
        const bool aLeaves = a.left == b.left && a.right - a.left < b.right - b.left;
        (aLeaves ? a : b).inTable = false;
        return;
    }
    const int32_t h = a.right == b.left + 1 ? 3 : quarter(b.left - a.left, a.right - a.left);
    if (b.top < a.top) {
        if (b.bottom >= a.bottom) return moveRight(a, b);
        const int32_t v = b.bottom == a.top + 1   ? 0
                          : a.bottom == b.bottom + 1 ? 3
                                                    : quarter(b.bottom - a.top, a.bottom - a.top);
        if (kDownWhenAbove[v][h]) return moveDown(a, b.bottom);
        return moveRight(a, b);
    }
    const bool sameRows = b.top == a.top && b.bottom == a.bottom;
    const int32_t v = b.top == a.top + 1 || sameRows ? 0
                      : a.bottom == b.top + 1         ? 3
                                                      : quarter(b.top - a.top, a.bottom - a.top);
    if (kDownWhenBelow[v][h]) return moveDown(b, a.bottom);
    moveRight(a, b);
}

}  // namespace

bool tfResolveGridOverlaps(const std::vector<TFGridCell*>& cells) {
    bool changed = false;
    for (bool again = true; again;) {
        again = false;
        ActiveCells active;
        for (const TFGridEdge& edge : tfSortedGridEdges(cells)) {
            if (edge.right) {
                active.Remove(edge.cell);
                continue;
            }
            if (TFGridCell* met = active.Meeting(edge.cell)) {
                resolve(*met, *edge.cell);
                changed = again = true;
                break;
            }
            active.Insert(edge.cell);
        }
    }
    return changed;
}
