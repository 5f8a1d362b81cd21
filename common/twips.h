#pragma once

// Layouts are measured in twips; 15 twips make one device-independent pixel.
constexpr int twips_per_pixel = 15;

constexpr int px(int twips) { return twips / twips_per_pixel; }
