/*
 * The tree style's settings as the definition gives them: the `tree(` block's switches
 * and the list of per-level icon settings, kept on the report heap and hung on the
 * report record (null when the definition has no tree block).
 */
#pragma once

#include <cstdint>

struct TFAttrValue;

// Whether a processing style is one of the tree styles (8 the tree, 9 the grid tree).
constexpr bool tfIsTreeStyle(int32_t processing) { return processing == 8 || processing == 9; }

enum TFTreeLevelValue : int {
    TF_TREE_EXPANDED_ICON = 0,
    TF_TREE_COLLAPSED_ICON = 1,
    TF_TREE_EXPANDED_TRANSCOLOR = 2,
    TF_TREE_COLLAPSED_TRANSCOLOR = 3,
};

struct TFTreeLevelDef {
    TFAttrValue* values[4];   // by TFTreeLevelValue; null when not given
    TFTreeLevelDef* next;
    TFTreeLevelDef* previous;
};

// The two switches that older definitions do not have.
struct TFTreeExtension {
    uint32_t selectNodeByMouse;
    uint32_t rightToLeft;
};

struct TFTreeDef {
    uint32_t levelCount;
    uint32_t showConnectLines;
    uint32_t showLeafConnectLines;
    int32_t indent;                  // per level, in report units
    uint32_t showTreeNodeIcon;       // content indented by one more level
    TFTreeLevelDef* firstLevel;
    TFTreeLevelDef* lastLevel;
    int32_t type;                    // 1: the levels are the report's group levels
    TFTreeExtension* extension;      // null until a switch of it is given
    int32_t defaultExpansion;        // defaultexpandtolevel minus 1, at least 0
    int16_t stateIconAlignMode;      // 0 centre, 1 top, 2 bottom
};
