#pragma once

// What a processing row's background tells: the screens map it to a colour per theme.
enum class ProcessingRowTint {
    none,
    edited, // being edited, or changed locally since the last refresh
    overLong, // more than 8 hours
    unsent,
};
