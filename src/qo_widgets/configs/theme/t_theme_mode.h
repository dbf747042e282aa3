#pragma once

// Which of the two themes is in use: follow the operating system, or a fixed one.
enum class TThemeMode { system, light, dark };
