/*
 * Overlapping cells of one band on the text grid: a sweep from left to right keeps
 * the cells it is inside of in an interval tree by their vertical extent; a cell
 * that meets one of them is moved down or right, or leaves the table when one lies
 * inside the other, until no two cells of the band share a grid position.
 */
#pragma once
#include <vector>

struct TFGridCell;

// Resolves the overlaps among the band's cells that are still in the table; answers
// whether any cell moved or left.
bool tfResolveGridOverlaps(const std::vector<TFGridCell*>& cells);
