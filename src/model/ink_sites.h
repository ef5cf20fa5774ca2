/*
 * The live ink controls of a report's rows: for each row of the primary buffer the
 * sites that show an ink picture's column, with the refresh word the ink site
 * manager reads (-1: make the site again; 0: its picture is current). The ink site
 * manager builds the table and owns it; an ink picture's Modify passes its changes
 * to the site of the first row through the virtual machine that holds the sites.
 */
#pragma once
#include <cstdint>
#include <vector>

struct ZVVM;
struct ZVVMSite;

struct TFInkSite {
    uint16_t column = 0;          // the table column the site shows
    ZVVMSite* site = nullptr;     // the live control, or null
    int32_t refresh = 0;
};

struct TFInkSites {
    ZVVM* vm = nullptr;
    std::vector<std::vector<TFInkSite>> rows;
};
