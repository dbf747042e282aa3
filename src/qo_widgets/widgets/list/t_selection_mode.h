#pragma once

// How many rows of a list can be selected at once.
enum class TSelectionMode { none, single, multiple };

// Rows are never expanded; the mode exists so that the state can carry expanded keys.
enum class TExpansionMode { none };
