// Angles in whole 1/4096 turns and the helpers of the shape painters.
#pragma once

// Sine of an angle in 1/4096 turn, in 16.16 fixed point (65536 = 1); angles grow clockwise on
// the screen. The cosine of a is Sin4096(a + 1024).
long Sin4096(long angle);

// Sort order of polygon crossings: compares two signed 64-bit keys, giving -1, 0 or 1.
int compare4(void const* a, void const* b);
