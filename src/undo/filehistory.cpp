/*
 * Defines the exported integer, with the C linkage its header declares.
 */
#include "undo/filehistory.h"

std::int32_t _FileHistory = 0;
