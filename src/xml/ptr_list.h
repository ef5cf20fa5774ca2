/*
 * The XML layer's name for the ordered pointer list of the engine's base
 * (base/ptr_list.h), which the text renderers' line lists share.
 */
#pragma once
#include "base/ptr_list.h"
