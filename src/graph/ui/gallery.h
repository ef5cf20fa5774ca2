/*
 * The gallery of graph types on the graph page: seventeen positions, each with
 * its name (strings 2450 to 2466), its 32 x 32 icon (module icons 1880 to 1896,
 * drawn here and registered when the engine is loaded) and its graph type.
 */
#pragma once
#include <cstdint>

constexpr int kBGRGallerySize = 17;
constexpr int kBGRGalleryFirstIcon = 1880;
constexpr int kBGRGalleryFirstName = 2450;

// The gallery position of a graph type, -1 for a type the gallery lacks.
int32_t BGRGalleryPositionOfType(int32_t type);
// The graph type of a gallery position, -1 outside 0 to 16.
int32_t BGRGraphTypeOfGalleryPosition(int32_t position);
